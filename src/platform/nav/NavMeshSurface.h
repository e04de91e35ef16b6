#pragma once
// Marks a scene as wanting a navigation mesh and carries its build parameters. The mesh is
// built when the scene has loaded, from every enabled, solid, static collider (no body, not
// a trigger) on a layer of `layerMask`; walkable areas are found by slope and clearance. A
// scene with a surface but no walkable area fails to load.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/nav/NavBuildSettings.h"

namespace zs {

/// The build parameters are its own fields (NavBuildSettings), by the same names.
class NavMeshSurface : public Component, public NavBuildSettings {
    ZS_COMPONENT(NavMeshSurface)
public:
    const NavBuildSettings& settings() const { return *this; }
    std::uint32_t layerMask = 0xFFFFFFFFu;  ///< layers whose colliders feed the build
};

}  // namespace zs
