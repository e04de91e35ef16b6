#pragma once
// The explosion effect of a barrel or a mine: a clone of its template at the blast, with
// no rotation, removed 5 s later.

#include <string_view>

#include "platform/engine/Math.h"

namespace zs {
class Engine;
class GameObject;
}

class ExplosionEffect {
public:
    static constexpr float kLifetime = 5;
    /// Null (and nothing shown) when the template name is empty or unknown.
    static zs::GameObject* Show(zs::Engine& engine, std::string_view templateName, zs::Vec3 at);
    /// One more effect's storage made ready: each explosive asks as it wakes with its level,
    /// so the first blast, or all of a level's explosives going off together, allocate
    /// nothing. Nothing for an empty or unknown name (Show reports it).
    static void Reserve(zs::Engine& engine, std::string_view templateName);
};
