#pragma once
// Surface kinds: the procedural texture a material wears over its colour (SurfaceTextures
// makes them, the mesh shader maps them triplanar, so meshes need no UVs). The colour stays
// the material's; the texture modulates it around 1 and bends its normal.
//
// Floors and walls are mapped in world space, so neighbouring pieces line up; things that
// move (bodies, crates, cars) in their own scaled object space, so the texture stays on them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zs {

enum class SurfaceKind : std::uint8_t {
    None,      // flat colour
    Concrete,  // rough grey noise, pits
    Tiles,     // 0.5 m floor tiles with grout
    Asphalt,   // fine dark grain with cracks
    Wood,      // planks with grain
    Metal,     // brushed, faint panels
    Skin,      // soft blotches and pores
    Cloth,     // woven
    Plaster,   // painted wall, faint trowel marks
    Count
};

struct SurfaceInfo {
    std::string_view name;
    float metresPerRepeat;  // one texture across, in metres
    bool worldSpace;        // else the object's scaled space
    float bump;             // normal strength, 0..1
    float gloss;            // specular scale
};

class Surfaces {
public:
    static constexpr int kCount = static_cast<int>(SurfaceKind::Count);
    static const SurfaceInfo& Info(SurfaceKind kind);
    /// Empty for an unknown name; "" and "none" are None.
    static std::optional<SurfaceKind> Parse(std::string_view name);
    /// "concrete, tiles, ..." for messages.
    static std::string NameList();
};

}  // namespace zs
