#pragma once
// Short-lived point lights: a gun's muzzle flash lighting the room for a frame, an
// explosion's glare. A small fixed ring, each flash drawn in at least one frame even when
// its time is up before the frame comes, then gone. Game clock.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/render/RenderList.h"

namespace zs {

class LightFlashes {
public:
    static constexpr std::size_t kCapacity = 8;

    /// `colour` sRGB; lit for `seconds` of game time from `now`.
    static void Add(Vec3 position, Vec3 colour, float intensity, float range, float seconds, double now);
    /// Appends the flashes alive at `now` (and those not yet drawn) as point lights.
    static void Collect(double now, std::vector<LightData>& out);
    static void Clear();

private:
    struct Flash {
        LightData light;
        double until = -1;
        bool drawn = true;
    };
    static std::array<Flash, kCapacity>& flashes();
};

}  // namespace zs
