#pragma once
// A level file (content/levels/level_NN.json):
//   {"level": 1, "map": "F_PoliceOfc", "type": "TargetBased", "start": "Lobby",
//    "waves": [{"spawns": [{"at": "CellBlock", "zombie": "Zombie_Walker_A", "delay": 2,
//                           "count": 3, "interval": 1.5, "spread": 1.2, "special": false}]}]}
// TimeBased levels give "time", "target" and "areas" instead of waves. "at", "start" and
// areas name places of the map's scene file, or give coordinates.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/ContentErrors.h"
#include "scenes/LevelPlan.h"

namespace zs {

class LevelFile {
public:
    /// `places` are the map's; `templateExists` answers for zombie template names.
    static std::optional<LevelPlan> Parse(const nlohmann::json& doc, const std::string& file,
                                          const nlohmann::json& places,
                                          const std::function<bool(const std::string&)>& templateExists,
                                          ContentErrors& errors);
};

}  // namespace zs
