#pragma once
// Particles simulated on the CPU (the renderer draws them as camera-facing quads; tests
// read them). Particles are emitted at the transform's world position into a cone of
// shapeAngle degrees about its forward, at emissionRate per second plus `burst` at the
// start of each cycle, and live startLifetime seconds in world space under
// gravityModifier × 9.81 m/s² of gravity. A cycle lasts `duration` seconds and repeats
// when `loop` is set.
//
// Storage for as many particles as it can have alive at once (its emission over a lifetime
// and a burst per cycle, at most maxParticles) is reserved when playing starts: a running
// system does not allocate. Emission beyond maxParticles is dropped. Simulation follows the game clock
// (a paused game freezes the particles).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/EnabledSet.h"
#include "platform/engine/Math.h"

namespace zs {

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Color color{1, 1, 1, 1};
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component, public EnabledSetMember {
    ZS_COMPONENT(ParticleSystem)
public:
    float duration = 5;
    bool loop = true;
    /// Play whenever the object becomes active (pooled effects rely on it).
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    /// Particles per second.
    float emissionRate = 10;
    /// Particles emitted at once at the start of every cycle.
    int burst = 0;
    int maxParticles = 1000;
    float gravityModifier = 0;
    /// Half-angle of the emission cone in degrees; 0 emits straight along forward.
    float shapeAngle = 25;

    /// Starts (or restarts after Stop) a cycle from time 0; keeps live particles.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Room for the particles it can have alive now, as Play makes it: a system first shown
    /// late in a level then allocates nothing.
    void ReserveParticles();
    /// Emits `count` particles now (also when stopped).
    void Emit(int count);

    /// Emitting, or a finished non-looping cycle whose particles still live.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    std::size_t particleCount() const { return particles_.size(); }
    std::span<const Particle> particles() const { return particles_; }

    /// Advances by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    /// Enabled systems on active objects, for the renderer.
    static const std::vector<ParticleSystem*>& AllEnabled();
    ~ParticleSystem() override;

    void OnEnable() override;
    void OnDisable() override;
    void TradeBuffers(SpareBuffers& spares) override;
    void Update() override;

private:
    void EmitOne();
    float NextUnit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace zs
