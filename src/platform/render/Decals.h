#pragma once
// Bullet holes and blood on the surfaces of the world: a fixed ring of marks, the oldest
// given up for a new one when it is full, each fading out at the end of its life. Nothing
// is allocated after start; gameplay adds a mark where its ray hit, the scene walk lists the
// live ones each frame. Ages run on the game clock, so a pause holds them.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/render/RenderList.h"

namespace zs {

class Decals {
public:
    static constexpr std::size_t kCapacity = 256;

    /// Seconds a mark stays at full strength, then fades over its fade time.
    static float HoldSeconds(DecalKind kind);
    static float FadeSeconds(DecalKind kind);

    /// Lays a mark at `point` (a hit point) facing `normal`, `size` metres across; `now` is
    /// the game clock.
    static void Add(DecalKind kind, Vec3 point, Vec3 normal, float size, double now);
    /// The live marks at `now`, their opacity from their age, appended to `out`.
    static void Collect(double now, std::vector<DecalData>& out);
    /// Marks alive at `now`.
    static std::size_t Live(double now);
    /// All gone (a new scene).
    static void Clear();

private:
    struct Slot {
        DecalData data;
        double born = -1;  // < 0: empty
    };
    static std::array<Slot, kCapacity>& slots();
    static std::size_t& next();
    static float Opacity(const Slot& s, double now);
};

}  // namespace zs
