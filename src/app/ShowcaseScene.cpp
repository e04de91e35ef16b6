/*
 * Lays out a fixed yard once, registers a scene whose Build creates the walking figures, and fills
 * the render list on each Collect with the camera, yard, figures, lights, fire and a mock HUD.
 * Most of the motion is computed from the engine's clock; the particles and their random seed are
 * carried over from one Collect to the next. walkers_ and looks_ are matched by index. The
 * renderer may be null: then no disc or ring texture is made, no pose is tracked and the
 * statistics line is left out.
 */
#include "app/ShowcaseScene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/ShowcaseWalker.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"

namespace zs {
namespace {

constexpr float kHalf = 12;  // the yard is 24 × 24 m
// Just inside the top of the fourth barrel in AppendRoom, which repeats this x and z, so move both
// together.
const Vec3 kFirePosition{3.5f, 1.05f, -9.0f};
// The order matters: AddLights makes lamp 0 flicker and lamp 3 fail.
const Vec3 kLampPositions[6] = {{-9, 3.6f, -9}, {9, 3.6f, -9}, {-9, 3.6f, 9}, {9, 3.6f, 9}, {0, 3.6f, -4}, {-3, 3.6f, 5}};
const Vec3 kLampColour{1.0f, 0.78f, 0.52f};
const Vec4 kClear{0.05f, 0.07f, 0.11f, 1};

// Scales along the object's own axes first, then rotates, then moves.
Mat4 Trs(Vec3 p, Vec3 euler, Vec3 s) {
    return glm::scale(glm::translate(Mat4(1.0f), p) * glm::mat4_cast(EulerToQuat(euler)), s);
}

void Add(std::vector<MeshInstance>& out, MeshKind mesh, Vec3 p, Vec3 s, Vec4 colour, Vec3 euler = {0, 0, 0},
         Vec3 emission = {0, 0, 0}) {
    out.push_back({mesh, MaterialKind::Lit, Trs(p, euler, s), colour, emission});
}

// Soft flicker in [0, 1] from a few incommensurate waves.
float Flicker(double t) {
    // The three amplitudes add up to 0.5, the same as the offset, which keeps the result from
    // leaving the range.
    return static_cast<float>(0.5 + 0.22 * std::sin(t * 13.1) + 0.17 * std::sin(t * 29.7 + 1.3) +
                              0.11 * std::sin(t * 57.3 + 0.4));
}

// Repeats every 4 seconds: on until 2.9, stuttering until 3.2, then off. The stutter swaps every
// 0.05 s: at 3.02, 60.4 mod 2 is 0.4, so the lamp is off; at 3.07, 61.4 mod 2 is 1.4, so it is on.
bool FailingLampOn(double t) { return std::fmod(t, 4.0) < 3.2 && !(std::fmod(t, 4.0) > 2.9 && std::fmod(t * 20, 2) < 1); }

// Makes a white RGBA image whose alpha alone carries the shape, so the quad's colour tints it. An
// innerShare of 0 gives a full disc; above 0 it is the share of the radius left empty, giving a
// ring.
std::vector<std::uint8_t> DiscPixels(int size, float innerShare) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 255);
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // 0 at the centre and 1 at the middle of each edge. The corners exceed 1, and the
            // clamp below makes them transparent.
            const float r = std::hypot(x - c, y - c) / c;
            float a = std::clamp((1.0f - r) * c * 0.5f, 0.0f, 1.0f);  // 2-pixel soft edge
            // For size 128, c is 63.5, so a share of 0.82 starts the ring about 52 pixels from the
            // centre and fades it in over two pixels.
            if (innerShare > 0) a *= std::clamp((r - innerShare) * c * 0.5f, 0.0f, 1.0f);
            px[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255);
        }
    return px;
}

}  // namespace

ShowcaseScene::ShowcaseScene(Engine& engine, GlRenderer* renderer) : renderer_(renderer) {
    // The yard does not change, so it is built once here and copied into the list by each Collect.
    AppendRoom(room_);
    if (renderer_) {
        auto disc = DiscPixels(128, 0);
        auto ring = DiscPixels(128, 0.82f);
        disc_ = renderer_->textures().Create(128, 128, disc.data());
        ring_ = renderer_->textures().Create(128, 128, ring.data());
    }
    // The callback holds this object's address, so the object must stay in place for as long as
    // the engine can build the scene.
    engine.RegisterScene(kSceneName, kBuildIndex, [this](Engine& e) { Build(e); });
}

void ShowcaseScene::AppendRoom(std::vector<MeshInstance>& out) {
    // Floor: 2 m concrete slabs in two tones (one instanced draw for all of them).
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            // A checkerboard of two tones with 0, 0.02 or 0.04 added to break it up: slab (1, 0)
            // gets 0.34 + 0.02 * 1 = 0.36.
            const float tone = ((i + j) % 2 ? 0.34f : 0.29f) + 0.02f * static_cast<float>((i * 7 + j * 3) % 3);
            // Slabs are 1.97 wide on a 2 m grid, which leaves a 3 cm joint. The centre at -0.05
            // with a height of 0.1 puts the top at 0.
            Add(out, MeshKind::Box, {-11 + 2 * i, -0.05f, -11 + 2 * j}, {1.97f, 0.1f, 1.97f},
                {tone, tone * 0.98f, tone * 0.95f, 1});
        }
    const Vec4 wall{0.52f, 0.47f, 0.43f, 1}, band{0.30f, 0.28f, 0.27f, 1}, stripe{0.85f, 0.65f, 0.12f, 1};
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        // Sides 0 and 1 run along X, sides 2 and 3 along Z. The walls are 0.4 thick, so the extra
        // 0.2 puts their inner faces exactly at kHalf, and the length of 24.8 closes the corners.
        const float at = (side % 2 ? -1.0f : 1.0f) * (kHalf + 0.2f);
        const Vec3 p = alongX ? Vec3(0, 2, at) : Vec3(at, 2, 0);
        const Vec3 s = alongX ? Vec3(24.8f, 4, 0.4f) : Vec3(0.4f, 4, 24.8f);
        Add(out, MeshKind::Box, p, s, wall);
        // The band and stripe are as thick as the wall; moving them 6 cm into the yard keeps their
        // faces from coinciding with the wall's and flickering.
        const Vec3 inward = alongX ? Vec3(0, 0, -0.06f * (at > 0 ? 1.0f : -1.0f)) : Vec3(-0.06f * (at > 0 ? 1.0f : -1.0f), 0, 0);
        Add(out, MeshKind::Box, Vec3(p.x, 0.35f, p.z) + inward, {s.x, 0.7f, s.z}, band);
        Add(out, MeshKind::Box, Vec3(p.x, 0.78f, p.z) + inward, {s.x, 0.12f, s.z}, stripe);
    }
    // The far wall's door, with the exit sign above it (its glow is added per frame).
    Add(out, MeshKind::Box, {0, 1.25f, 11.93f}, {2.0f, 2.5f, 0.12f}, {0.22f, 0.27f, 0.31f, 1});
    Add(out, MeshKind::Box, {0, 2.6f, 11.9f}, {2.3f, 0.2f, 0.16f}, {0.15f, 0.15f, 0.16f, 1});
    Add(out, MeshKind::Box, {2.6f, 1.5f, 11.93f}, {0.7f, 0.9f, 0.1f}, {0.2f, 0.21f, 0.23f, 1});
    for (float x : {-6.0f, 6.0f})
        for (float z : {-6.0f, 6.0f}) {
            // Standing cylinders have their centre at a height equal to their Y scale, here 2,
            // while boxes have it at half of theirs. Keep this when resizing, or they leave the
            // floor.
            Add(out, MeshKind::Cylinder, {x, 2, z}, {0.7f, 2, 0.7f}, {0.58f, 0.58f, 0.6f, 1});
            Add(out, MeshKind::Cylinder, {x, 0.6f, z}, {0.74f, 0.05f, 0.74f}, stripe);
        }
    const Vec4 crate{0.56f, 0.38f, 0.2f, 1}, crateDark{0.45f, 0.3f, 0.16f, 1};
    Add(out, MeshKind::Box, {8.2f, 0.5f, -8.0f}, Vec3(1), crate, {0, 8, 0});
    Add(out, MeshKind::Box, {9.4f, 0.5f, -7.6f}, Vec3(1), crateDark, {0, -12, 0});
    Add(out, MeshKind::Box, {8.8f, 1.5f, -7.8f}, Vec3(0.95f), crate, {0, 30, 0});
    Add(out, MeshKind::Box, {-9.0f, 0.6f, 4.0f}, Vec3(1.2f), crateDark, {0, 20, 0});
    Add(out, MeshKind::Box, {-7.7f, 0.45f, 5.0f}, Vec3(0.9f), crate, {0, -5, 0});
    Add(out, MeshKind::Box, {6.0f, 0.4f, 8.5f}, {2.2f, 0.8f, 1.0f}, {0.25f, 0.32f, 0.22f, 1}, {0, 5, 0});
    const Vec4 red{0.62f, 0.12f, 0.09f, 1}, blue{0.14f, 0.26f, 0.5f, 1};
    for (const auto& [p, c] : {std::pair{Vec3(-8.2f, 0.55f, -8.4f), red}, {Vec3(-7.2f, 0.55f, -8.9f), red},
                               {Vec3(-8.0f, 0.55f, -7.3f), blue}, {Vec3(3.5f, 0.55f, -9.0f), red}}) {
        Add(out, MeshKind::Cylinder, p, {0.75f, 0.55f, 0.75f}, c);
        Add(out, MeshKind::Cylinder, p + Vec3(0, 0.2f, 0), {0.78f, 0.04f, 0.78f}, {0.2f, 0.2f, 0.2f, 1});
    }
    // The embers: a thin glowing disc at height 1.11, a little above the barrel.
    Add(out, MeshKind::Cylinder, kFirePosition + Vec3(0, 0.06f, 0), {0.66f, 0.01f, 0.66f}, {0.05f, 0.03f, 0.02f, 1},
        {0, 0, 0}, {1.6f, 0.5f, 0.1f});
    // Only posts and caps belong to the fixed yard; the bulbs are added by AddLights because their
    // glow changes with time.
    for (const Vec3& l : kLampPositions) {
        Add(out, MeshKind::Cylinder, {l.x, 1.8f, l.z}, {0.14f, 1.8f, 0.14f}, {0.18f, 0.18f, 0.2f, 1});
        Add(out, MeshKind::Box, {l.x, 3.75f, l.z}, {0.6f, 0.08f, 0.6f}, {0.18f, 0.18f, 0.2f, 1});
    }
}

void ShowcaseScene::Build(Engine& engine) {
    // Build can run again for a new load of the scene, so the previous walkers and looks are
    // dropped together.
    walkers_.clear();
    looks_.clear();
    const float radii[kFigures] = {3.5f, 5.0f, 7.5f, 4.2f, 8.8f};
    const Vec3 centres[kFigures] = {{1, 0, 0}, {-2, 0, 1}, {0, 0, 0}, {3, 0, 4}, {0, 0, -1}};
    const Vec4 shirts[kFigures] = {{0.36f, 0.30f, 0.26f, 1}, {0.55f, 0.52f, 0.45f, 1}, {0.22f, 0.3f, 0.42f, 1},
                                   {0.42f, 0.18f, 0.15f, 1}, {0.3f, 0.34f, 0.22f, 1}};
    for (int i = 0; i < kFigures; ++i) {
        GameObject* o = engine.CreateObject(fmt::format("ShowcaseZombie{}", i + 1));
        auto* w = o->AddComponent<ShowcaseWalker>();
        w->centre = centres[i];
        w->radius = radii[i];
        // Neighbours walk in opposite directions and each is faster than the one before: 0.9,
        // -1.05, 1.2, -1.35, 1.5.
        w->speed = (i % 2 ? -1.0f : 1.0f) * (0.9f + 0.15f * static_cast<float>(i));
        // 72 degrees is a fifth of a circle, one share for each of the five figures.
        w->angle = 72.0f * static_cast<float>(i);
        w->phase = static_cast<float>(i);
        w->FixedUpdate();  // on its circle from the first frame
        walkers_.push_back(w);
        FigureLook look;
        look.shirt = shirts[i];
        look.skin = Vec4(0.46f + 0.03f * static_cast<float>(i % 3), 0.56f, 0.42f - 0.02f * static_cast<float>(i), 1);
        // Pushed once per walker, since Collect uses the walker's index to find its look.
        looks_.push_back(look);
        // Collect asks the pose store for this object's pose at a fraction of a fixed step.
        if (renderer_) renderer_->poses().Track(o);
    }
}

// Adds the lights and the glowing meshes that go with them, all as a function of t, so the same
// time gives the same lighting.
void ShowcaseScene::AddLights(double t, RenderList& out) const {
    out.lights.push_back({LightKind::Directional, {}, glm::normalize(Vec3(0.35f, -1, 0.5f)), {0.55f, 0.65f, 0.9f}, 0.5f});
    for (int i = 0; i < 6; ++i) {
        float k = 1;
        // Dims to 0.55 at the lowest, so this lamp does not go out.
        if (i == 0) k = 0.55f + 0.45f * Flicker(t);  // a flickering lamp
        if (i == 3 && !FailingLampOn(t)) k = 0;      // a failing one: off means no light at all
        const Vec3 bulb = kLampPositions[i];
        // The bulb is drawn even when its lamp is off, with a faint glow of 0.2 that rises to 3.4
        // at full strength.
        out.meshes.push_back({MeshKind::Sphere, MaterialKind::Lit, Trs(bulb, {}, Vec3(0.34f)), {1, 0.9f, 0.7f, 1},
                              kLampColour * (0.2f + 3.2f * k)});
        // The light sits 0.3 below the bulb's centre, outside the sphere. With lamp 3 off the
        // frame has nine lights instead of ten.
        if (k > 0) out.lights.push_back({LightKind::Point, bulb - Vec3(0, 0.3f, 0), {}, kLampColour, 2.6f * k, 12});
    }
    // Exit sign and its green spill.
    out.meshes.push_back({MeshKind::Box, MaterialKind::Lit, Trs({0, 3.15f, 11.93f}, {}, {1.3f, 0.42f, 0.1f}),
                          {0.2f, 0.9f, 0.35f, 1}, {0.25f, 2.4f, 0.6f}});
    out.lights.push_back({LightKind::Point, {0, 3.0f, 11.2f}, {}, {0.3f, 1.0f, 0.45f}, 1.6f, 4.5f});
    // Diodes on the panel by the door: they blink at their own rates.
    const Vec3 diode[3] = {{3.0f, 0.2f, 0.1f}, {0.2f, 3.0f, 0.3f}, {3.0f, 1.8f, 0.1f}};
    for (int i = 0; i < 3; ++i) {
        // The diodes blink 0.8, 1.3 and 1.8 times a second and are lit for 55% of each cycle; the
        // 0.3 offsets keep them from starting together.
        const bool on = std::fmod(t * (0.8 + 0.5 * i) + i * 0.3, 1.0) < 0.55;
        out.meshes.push_back({MeshKind::Sphere, MaterialKind::Lit,
                              Trs({2.4f + 0.2f * static_cast<float>(i), 1.75f, 11.86f}, {}, Vec3(0.09f)),
                              {0.3f, 0.3f, 0.3f, 1}, on ? diode[i] : Vec3(0.02f)});
    }
    // Barrel fire and the turning alarm spot over the door.
    out.lights.push_back({LightKind::Point, kFirePosition + Vec3(0, 0.6f, 0), {}, {1.0f, 0.55f, 0.2f},
                          1.8f + 1.2f * Flicker(t * 1.7 + 3), 7});
    // 1.6 radians a second, so one full sweep takes about 3.9 seconds.
    const float a = static_cast<float>(t) * 1.6f;
    // The negated absolute cosine less 0.2 keeps z below 0, so the beam swings from side to side
    // across the yard and does not turn into the wall behind it.
    out.lights.push_back({LightKind::Spot, {0, 3.9f, 11.3f}, glm::normalize(Vec3(std::sin(a) * 0.9f, -0.55f, -std::abs(std::cos(a)) - 0.2f)),
                          {1.0f, 0.15f, 0.1f}, 3.5f, 18, 38});
    out.meshes.push_back({MeshKind::Sphere, MaterialKind::Lit, Trs({0, 3.9f, 11.6f}, {}, Vec3(0.25f)),
                          {0.6f, 0.05f, 0.05f, 1}, {2.5f, 0.2f, 0.15f}});
}

// Tops up, ages, removes and then draws the fire's particles, in that order. New particles are
// also moved in the call that creates them.
void ShowcaseScene::AddParticles(float dt, RenderList& out) {
    auto rnd = [this] {
        // A small generator of its own, so drawing the fire takes nothing from the engine's
        // Random. Dropping the low 8 bits and dividing by 2^24 gives a value from 0 up to, but not
        // including, 1.
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / 16777216.0f;
    };
    // Keep the fire fed: about 60 sparks and 36 smoke puffs alive.
    int sparks = 0, smoke = 0;
    for (const Particle& p : particles_) (p.spark ? sparks : smoke)++;
    // The first call creates all 60 at once; random starting ages and lifetimes keep them from
    // dying together.
    for (; sparks < 60; ++sparks)
        particles_.push_back({kFirePosition + Vec3(rnd() - 0.5f, 0.1f, rnd() - 0.5f) * 0.4f,
                              {(rnd() - 0.5f) * 0.8f, 1.5f + rnd() * 1.5f, (rnd() - 0.5f) * 0.8f}, rnd() * 0.2f,
                              0.5f + rnd() * 0.7f, 0.06f + rnd() * 0.06f, true});
    // Smoke has a fixed life of 3 seconds, so starting ages of up to 2.5 do the spreading.
    for (; smoke < 36; ++smoke)
        particles_.push_back({kFirePosition + Vec3(rnd() - 0.5f, 0.3f, rnd() - 0.5f) * 0.5f,
                              {(rnd() - 0.5f) * 0.3f + 0.25f, 0.8f + rnd() * 0.5f, (rnd() - 0.5f) * 0.3f}, rnd() * 2.5f,
                              3.0f, 0.5f, false});
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        // Only sparks are pulled down; smoke keeps its upward drift.
        if (p.spark) p.velocity.y -= 1.2f * dt;
    }
    // Removing the expired ones before drawing keeps k below 1, so the fade factor 1 - k stays
    // positive. The gaps are refilled by the next call.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    for (const Particle& p : particles_) {
        // Share of life used. Sparks redden and fade as it grows. Smoke fades in over the first
        // sixth, then thins while it spreads: at age 1.5 of 3, k is 0.5, its size is 0.5 + 0.7 =
        // 1.2 and its alpha 0.225.
        const float k = p.age / p.life;
        if (p.spark)
            out.billboards.push_back({p.position, p.size, {1.0f, 0.55f + 0.4f * (1 - k), 0.15f, 1 - k}, 0, true});
        else
            out.billboards.push_back({p.position, p.size + k * 1.4f, {0.22f, 0.21f, 0.2f, 0.45f * (1 - k) * std::min(1.0f, k * 6)},
                                      p.age * 20, false});
    }
}

PixelRect ShowcaseScene::LabelRect(int width, int height) {
    (void)width;
    // Sizes are given for a frame 720 high and follow the height alone: at 1080 the label is at
    // (24, 24) and measures 660 by 69.
    const float s = static_cast<float>(height) / 720.0f;
    return {16 * s, 16 * s, 440 * s, 46 * s};
}

void ShowcaseScene::AddHud(const FrameContext& f, double t, RenderList& out) const {
    // Layout numbers are in 720-high units times s; items on the right or at the bottom are
    // measured back from w and h.
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height), s = h / 720.0f;
    auto quad = [&](PixelRect r, Vec4 c, TextureId tex = 0) { out.ui.push_back(UiQuad{r, c, tex}); };
    auto text = [&](std::string str, PixelRect r, float size, Vec4 c, TextAlign a = TextAlign::Left,
                    TextVAlign v = TextVAlign::Middle) {
        out.ui.push_back(UiText{std::move(str), r, size * s, c, a, v, {0, 0, 0, 0.75f}});
    };
    const Vec4 white{1, 1, 1, 1}, panel{0, 0, 0, 0.5f};

    const PixelRect label = LabelRect(f.width, f.height);
    quad(label, panel);
    quad({label.x, label.y, 6 * s, label.h}, {0.85f, 0.65f, 0.12f, 1});
    text("SHOWCASE \u00b7 renderer test scene", {label.x + 18 * s, label.y, label.w - 24 * s, label.h}, 24, white);

    // Health bar, top centre.
    const PixelRect bar{w * 0.5f - 170 * s, 20 * s, 340 * s, 24 * s};
    quad({bar.x - 3 * s, bar.y - 3 * s, bar.w + 6 * s, bar.h + 6 * s}, panel);
    UiQuad fill{bar, {0.85f, 0.18f, 0.14f, 1}};
    fill.fill = FillMethod::Horizontal;
    // A fixed sample value that matches the "HEALTH 72" text below; change both together.
    fill.fillAmount = 0.72f;
    out.ui.push_back(fill);
    text("HEALTH 72", bar, 16, white, TextAlign::Center);

    text("KILLS 12\nWAVE 2 / 5", {w - 260 * s, 16 * s, 240 * s, 60 * s}, 22, white, TextAlign::Right, TextVAlign::Top);

    // Mini-map under the label: walls, the figures as red dots.
    const PixelRect map{label.x, label.y + label.h + 10 * s, 150 * s, 150 * s};
    quad(map, {0, 0, 0, 0.45f});
    // A walker whose object is gone gives null and gets no dot.
    for (const auto& walker : walkers_)
        if (const ShowcaseWalker* wk = walker.get()) {
            const Vec3 p = wk->transform().position();
            // Maps the yard's -12 to 12 onto the square, with +Z up. A figure at x 6, z 6 lands
            // three quarters across and one quarter down. This map does not turn with the camera.
            const float mx = map.x + (p.x / (2 * kHalf) + 0.5f) * map.w, my = map.y + (0.5f - p.z / (2 * kHalf)) * map.h;
            quad({mx - 4 * s, my - 4 * s, 8 * s, 8 * s}, {0.95f, 0.2f, 0.15f, 1}, disc_);
        }
    quad({map.x + map.w * 0.5f - 5 * s, map.y + map.h * 0.5f - 5 * s, 10 * s, 10 * s}, white, disc_);

    // Crosshair.
    const float cx = w * 0.5f, cy = h * 0.5f;
    // Each bar is an offset from the centre and a size; the bars span 6 to 16 units, leaving a gap
    // in the middle.
    for (const auto& [dx, dy, rw, rh] : {std::tuple{-16.f, -1.f, 10.f, 2.f}, {6.f, -1.f, 10.f, 2.f},
                                         {-1.f, -16.f, 2.f, 10.f}, {-1.f, 6.f, 2.f, 10.f}})
        quad({cx + dx * s, cy + dy * s, rw * s, rh * s}, {1, 1, 1, 0.85f});

    // Joystick, bottom left; fire button with a reload ring, bottom right.
    const float knob = static_cast<float>(std::sin(t * 1.3)) * 22 * s;
    // Both discs are centred 135 units from the left and the bottom; the knob then slides up to 22
    // units to either side.
    quad({40 * s, h - 230 * s, 190 * s, 190 * s}, {1, 1, 1, 0.18f}, disc_);
    quad({95 * s + knob, h - 175 * s, 80 * s, 80 * s}, {1, 1, 1, 0.5f}, disc_);
    const PixelRect fire{w - 200 * s, h - 210 * s, 150 * s, 150 * s};
    quad(fire, {0.85f, 0.2f, 0.15f, 0.55f}, disc_);
    UiQuad ring{{fire.x - 12 * s, fire.y - 12 * s, fire.w + 24 * s, fire.h + 24 * s}, {1, 0.85f, 0.3f, 0.9f}, ring_};
    ring.fill = FillMethod::Radial360;
    ring.fillOrigin = 2;
    // Fills once every 3 seconds and starts over: at t = 4 it is a third full.
    ring.fillAmount = static_cast<float>(std::fmod(t / 3.0, 1.0));
    out.ui.push_back(ring);
    text("FIRE", fire, 24, white, TextAlign::Center);
    text("24 / 120", {w - 330 * s, h - 100 * s, 110 * s, 40 * s}, 26, white, TextAlign::Right);

    if (renderer_) {
        const RenderStats& st = renderer_->stats();
        text(fmt::format("{} draw calls \u00b7 {} instances \u00b7 {} lights \u00b7 {:.1f} ms", st.drawCalls,
                         st.meshInstances, st.lights, st.frameMs),
             {0, h - 34 * s, w, 24 * s}, 14, {0.85f, 0.85f, 0.85f, 0.9f}, TextAlign::Center);
    }
}

void ShowcaseScene::Collect(Engine& engine, const FrameContext& frame, RenderList& out) {
    const double t = engine.clock().time;
    // Starts at 200 degrees and turns 5 degrees a second, a full round in 72 seconds.
    const float orbit = glm::radians(static_cast<float>(t) * 5.0f + 200.0f);
    const Vec3 target{0, 1.2f, 0};
    // The 13 m circle passes outside the walls in places, but at 1.2 + 5.2 = 6.4 m the eye is
    // above their 4 m tops.
    const Vec3 eye = target + Vec3(std::sin(orbit) * 13.0f, 5.2f, std::cos(orbit) * 13.0f);
    out.camera.cameraToWorld = glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(LookRotation(target - eye));
    out.camera.fieldOfView = 50;
    out.camera.clearColour = kClear;
    // The same colour as the background, so distant surfaces fade into it.
    out.environment.fogColour = Vec3(kClear);
    out.environment.fogStart = 16;
    out.environment.fogEnd = 55;
    out.environment.ambientSky = {0.30f, 0.33f, 0.42f};
    out.environment.ambientGround = {0.14f, 0.12f, 0.11f};

    out.meshes.insert(out.meshes.end(), room_.begin(), room_.end());
    for (std::size_t i = 0; i < walkers_.size(); ++i)
        if (const ShowcaseWalker* w = walkers_[i].get()) {
            // With a pose store the figure is placed between fixed steps, which smooths its walk;
            // without one, its current transform is used.
            const Mat4 root = frame.poses ? frame.poses->Pose(w->transform(), frame.fixedStepFraction)
                                          : w->transform().localToWorld();
            ShowcaseFigure::Append(root, w->phase, looks_[i], out.meshes);
        }
    AddLights(t, out);
    // Advances the particles by the frame's time, so call Collect once per frame: a second call
    // would move the fire twice.
    AddParticles(engine.clock().deltaTime, out);
    AddHud(frame, t, out);
}

}  // namespace zs
