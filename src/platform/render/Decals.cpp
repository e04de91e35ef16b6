/*
 * Stores marks in a static ring of slots and works out their fading only when asked. Add
 * overwrites the slot at the write index, Collect and Live derive each mark's opacity from its
 * birth time, and Clear empties the ring. No step expires a mark: an old slot simply yields
 * opacity 0 until it is reused.
 */
#include "platform/render/Decals.h"

#include <cmath>

namespace zs {

float Decals::HoldSeconds(DecalKind kind) { return kind == DecalKind::Blood ? 20.0f : 14.0f; }
float Decals::FadeSeconds(DecalKind kind) { return kind == DecalKind::Blood ? 6.0f : 4.0f; }

std::array<Decals::Slot, Decals::kCapacity>& Decals::slots() {
    static std::array<Slot, kCapacity> s{};
    return s;
}

std::size_t& Decals::next() {
    static std::size_t n = 0;
    return n;
}

void Decals::Add(DecalKind kind, Vec3 point, Vec3 normal, float size, double now) {
    const float len = glm::length(normal);
    // The negated comparisons also turn away NaN, which would fail a plain `<=` test and get
    // through.
    if (!(len > 1e-4f) || !(size > 0) || !std::isfinite(point.x + point.y + point.z)) return;
    Slot& s = slots()[next()];
    next() = (next() + 1) % kCapacity;
    s.born = now;
    s.data.kind = kind;
    s.data.normal = normal / len;
    // A hair off the surface so the mark wins the depth test against it.
    s.data.position = point + s.data.normal * 0.004f;
    s.data.size = size;
    // The shape's variation from where it landed: the same hit looks the same in a replay.
    s.data.rotation = std::fmod(std::abs(point.x * 12.9898f + point.y * 78.233f + point.z * 37.719f), 6.2831853f);
    s.data.opacity = 1;
}

float Decals::Opacity(const Slot& s, double now) {
    // A clock that has gone back before the birth time hides the mark too.
    if (s.born < 0 || now < s.born) return 0;
    const double age = now - s.born;
    const double hold = HoldSeconds(s.data.kind), fade = FadeSeconds(s.data.kind);
    if (age <= hold) return 1;
    // Blood aged 23 s: 1 - (23 - 20) / 6 = 0.5; from 26 s on the max holds it at 0.
    return static_cast<float>(std::max(0.0, 1.0 - (age - hold) / fade));
}

void Decals::Collect(double now, std::vector<DecalData>& out) {
    for (const Slot& s : slots()) {
        const float a = Opacity(s, now);
        if (a <= 0) continue;
        out.push_back(s.data);
        out.back().opacity = a;
    }
}

std::size_t Decals::Live(double now) {
    std::size_t n = 0;
    for (const Slot& s : slots()) n += Opacity(s, now) > 0;
    return n;
}

void Decals::Clear() {
    for (Slot& s : slots()) s.born = -1;
    next() = 0;
}

}  // namespace zs
