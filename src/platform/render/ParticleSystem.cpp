#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SpareBuffers.h"
#include "platform/engine/Time.h"
#include "platform/render/EnabledSet.h"

namespace zs {
namespace {
EnabledSet<ParticleSystem>& systems() {
    static EnabledSet<ParticleSystem> list;
    return list;
}
}  // namespace

ZS_REFLECT(ParticleSystem) {
    t.field("duration", &ParticleSystem::duration);
    t.field("loop", &ParticleSystem::loop);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("startLifetime", &ParticleSystem::startLifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("burst", &ParticleSystem::burst);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("gravityModifier", &ParticleSystem::gravityModifier);
    t.field("shapeAngle", &ParticleSystem::shapeAngle);
    t.op("Play", &ParticleSystem::Play);
    t.op("Stop", &ParticleSystem::Stop);
    t.op("Clear", &ParticleSystem::Clear);
    t.op("Emit", &ParticleSystem::Emit);
    t.property<bool>("isPlaying", &ParticleSystem::isPlaying, nullptr);
}

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() { return systems().items(); }
ParticleSystem::~ParticleSystem() { systems().Remove(this); }

void ParticleSystem::OnEnable() {
    systems().Add(this);
    // Each system draws its own sequence: effects look the same on every run and never
    // use up the game's random numbers.
    rng_ = static_cast<std::uint32_t>(instanceId() * 2654435761u) | 1u;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    systems().Remove(this);
    Stop();
    Clear();
}

void ParticleSystem::ReserveParticles() {
    // Alive at once: what a lifetime's emission adds (and a frame's rounding), and a burst
    // for each cycle a particle outlives plus the one under way. A Play again within a lifetime may go past it and
    // grow the list; maxParticles caps it all.
    const double life = std::max(startLifetime, 1e-4f);
    const double cycles = loop ? std::floor(life / std::max(duration, 1e-3f)) + 2 : 1;
    const double most = std::ceil(std::max(emissionRate, 0.0f) * life) + 2 + std::max(burst, 0) * cycles;
    particles_.reserve(static_cast<std::size_t>(std::min(most, static_cast<double>(std::max(maxParticles, 0)))));
}

void ParticleSystem::TradeBuffers(SpareBuffers& spares) {
    if (spares.sizing()) ReserveParticles();
    spares.Trade(particles_);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    ReserveParticles();
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    Emit(burst);
}

void ParticleSystem::Stop() {
    playing_ = emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::NextUnit() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Uniform direction within the cone: cos θ uniform in [cos a, 1].
    const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    const float cosT = 1 - NextUnit() * (1 - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float phi = NextUnit() * 6.28318531f;
    const Vec3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    Particle p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-4f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move; swap-remove the dead (order does not matter to billboards).
    const Vec3 gravity{0, -9.81f * gravityModifier, 0};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) {
        if (playing_ && particles_.empty()) playing_ = false;
        return;
    }
    // Emit for the part of this step inside the cycle; a looping system starts the next
    // cycle (and its burst) in the same step.
    float left = dt;
    while (left > 0 && emitting_) {
        const float step = std::min(left, std::max(duration, 1e-3f) - time_);
        emitDebt_ += std::max(emissionRate, 0.0f) * step;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        time_ += step;
        left -= step;
        if (time_ >= std::max(duration, 1e-3f)) {
            if (loop) {
                time_ = 0;
                Emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace zs
