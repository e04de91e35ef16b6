#pragma once
// Turns the levels of a map into scene objects, the way the level run expects them:
//   Levels/Level_NN           LevelInfo (inactive until its level is chosen)
//     Start                   start point and facing
//     Wave_k (inactive)       activated to start the wave
//       Spawns                the wave object: one CreateZombie child per zombie
//     Areas/Area_k            spawn areas of a TimeBased level (layer 8, trigger box)
// and points the map's GameManager at them: one entry per level number (holes for the
// levels of other maps) in mlist_Levels and mlist_LevelPos.

#include <vector>

#include "scenes/ContentErrors.h"
#include "scenes/LevelPlan.h"
#include "scenes/SceneDocument.h"

namespace zs {

class LevelNodes {
public:
    static constexpr int kLevelCount = 20;
    static constexpr int kIgnoredByRays = 8;  // gameplay rays skip this layer

    static void Add(SceneDocument& doc, const std::vector<LevelPlan>& levels, ContentErrors& errors);
    static std::string LevelName(int number);  // "Level_07"
};

}  // namespace zs
