/*
 * Holds brief point lights in a fixed static array shared by all callers: Add fills a slot, and
 * Collect, run once per frame, copies the live ones out and frees those that are over.
 */
#include "platform/render/LightFlashes.h"

namespace zs {

std::array<LightFlashes::Flash, LightFlashes::kCapacity>& LightFlashes::flashes() {
    static std::array<Flash, kCapacity> f{};
    return f;
}

void LightFlashes::Add(Vec3 position, Vec3 colour, float intensity, float range, float seconds, double now) {
    // The slot that ends first goes to the new flash.
    Flash* slot = &flashes()[0];
    // A free slot holds -1 and so comes before any flash ending at zero or later; with ends of 5,
    // -1 and 7 the second slot is taken.
    for (Flash& f : flashes())
        if (f.until < slot->until) slot = &f;
    slot->light = LightData{};
    slot->light.kind = LightKind::Point;
    slot->light.position = position;
    slot->light.colour = colour;
    slot->light.intensity = intensity;
    slot->light.range = range;
    slot->until = now + seconds;
    slot->drawn = false;
}

void LightFlashes::Collect(double now, std::vector<LightData>& out) {
    for (Flash& f : flashes()) {
        if (f.until < 0) continue;
        // A flash added at 10.00 for 0.02 s and first collected at 10.05 is still given out once;
        // the next call after that frees it.
        if (now > f.until && f.drawn) {
            f.until = -1;
            continue;
        }
        out.push_back(f.light);
        f.drawn = true;
    }
}

void LightFlashes::Clear() {
    for (Flash& f : flashes()) f = Flash{};
}

}  // namespace zs
