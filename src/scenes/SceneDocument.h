#pragma once
// A scene as read from content: its object tree and the named places (start points, spawn
// points, spawn areas) that level files refer to.

#include <string>

#include <nlohmann/json.hpp>

#include "scenes/SceneNode.h"

namespace zs {

struct SceneDocument {
    std::string name;
    std::string file;
    /// {"starts": {name: {position, yaw}}, "spawns": {name: [x,y,z]}, "areas": {name: {center, size}}}
    nlohmann::json places = nlohmann::json::object();
    SceneNodes roots;
};

}  // namespace zs
