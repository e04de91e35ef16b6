/*
 * Drives a particle system through engine frames and checks how many particles live, where they
 * are and whether the system counts as playing or emitting. The fixture hands each test an empty,
 * stopped system with a rate of 10 per second and a lifetime of 2 seconds, and the expected counts
 * follow from those two numbers. Tests change the settings first and then call Play, Emit or
 * Simulate.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace zs::test {
namespace {

class Particles : public ::testing::Test {
protected:
    Particles() {
        Log::SetEcho(false);
        fx = engine.CreateObject("BloodHit")->AddComponent<ParticleSystem>();
        fx->emissionRate = 10;
        fx->startLifetime = 2;
        // Together with Stop this gives an idle start, whatever the component did when it was
        // added.
        fx->Clear();
        fx->Stop();
    }
    Engine engine;
    ParticleSystem* fx;
};

TEST_F(Particles, LoopingEmissionReachesRateTimesLifetime) {
    fx->Play();
    engine.RunFrames(100, 0.05f);  // 5 s, longer than a lifetime
    EXPECT_TRUE(fx->isPlaying());
    // 10 per second times 2 seconds is 20; one either way allows for a birth or death falling on a
    // frame boundary.
    EXPECT_NEAR(static_cast<double>(fx->particleCount()), 20, 1);
    // Storage stays where it was: the running system does not reallocate.
    const Particle* storage = fx->particles().data();
    engine.RunFrames(200, 0.05f);  // past several cycles
    EXPECT_NEAR(static_cast<double>(fx->particleCount()), 20, 1);
    EXPECT_EQ(fx->particles().data(), storage);
}

TEST_F(Particles, StopLetsParticlesDieAndClearRemovesThem) {
    fx->Play();
    engine.RunFrames(20, 0.05f);
    ASSERT_EQ(fx->particleCount(), 10u);
    fx->Stop();
    // Stopped counts as not playing at once, although ten particles are still alive.
    EXPECT_FALSE(fx->isPlaying());
    engine.RunFrames(30, 0.05f);  // 1.5 s: those born in the first half second are gone
    EXPECT_NEAR(static_cast<double>(fx->particleCount()), 5, 1);
    engine.RunFrames(20, 0.05f);
    EXPECT_EQ(fx->particleCount(), 0u);
    fx->Play();
    engine.RunFrames(10, 0.05f);
    EXPECT_GT(fx->particleCount(), 0u);
    fx->Clear();
    EXPECT_EQ(fx->particleCount(), 0u);
    // Clear removes the particles without stopping the system.
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(Particles, OneShotBurstEndsItsCycleAndReplaysOnActivation) {
    fx->loop = false;
    fx->duration = 0.5f;
    fx->emissionRate = 0;
    fx->burst = 12;
    fx->startSpeed = 4;
    fx->shapeAngle = 0;
    fx->Play();
    // The burst comes out inside Play itself, before a frame has run.
    EXPECT_EQ(fx->particleCount(), 12u);
    engine.RunFrames(10, 0.05f);  // 0.5 s: the cycle is over, particles still fly
    EXPECT_FALSE(fx->isEmitting());
    // Emitting ends with the cycle, playing lasts until the last particle has died.
    EXPECT_TRUE(fx->isPlaying());
    for (const Particle& p : fx->particles()) EXPECT_NEAR(p.position.z, 4 * 0.5f, 1e-4);
    engine.RunFrames(40, 0.05f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0u);
    // A pooled effect plays again when its object is activated.
    fx->playOnAwake = true;
    fx->gameObject().SetActive(false);
    fx->gameObject().SetActive(true);
    EXPECT_EQ(fx->particleCount(), 12u);
}

TEST_F(Particles, CapAndConeAndGravity) {
    fx->maxParticles = 5;
    fx->emissionRate = 1000;
    fx->shapeAngle = 30;
    fx->startSpeed = 1;
    fx->gravityModifier = 1;
    fx->transform().SetPosition({1, 2, 3});
    fx->Play();
    engine.Step(0.02f);
    // 1000 per second over 0.02 s would be 20 births; the cap holds them at 5.
    EXPECT_EQ(fx->particleCount(), 5u);
    fx->Clear();
    fx->gravityModifier = 0;
    fx->maxParticles = 200;
    fx->Emit(200);
    for (const Particle& p : fx->particles()) {
        const float cosAngle = glm::normalize(p.velocity).z;
        // The angle is measured from the +Z axis to the side of the cone, so 30 means a cone 60°
        // wide.
        EXPECT_GE(cosAngle, std::cos(glm::radians(30.0f)) - 1e-5f);
        EXPECT_EQ(p.position, Vec3(1, 2, 3));
    }
    fx->Clear();
    fx->Stop();
    fx->gravityModifier = 1;
    fx->shapeAngle = 0;
    fx->startSpeed = 0;
    fx->Emit(1);
    fx->Simulate(0.5f);
    // One step of 0.5 s updates the speed first: 9.81 * 0.5 = 4.905, then moves by 4.905 * 0.5 =
    // 2.4525. The exact fall would be half that, so splitting the step or moving first changes the
    // result.
    EXPECT_NEAR(fx->particles()[0].position.y, 2 - 9.81f * 0.25f, 1e-4);
}

}  // namespace
}  // namespace zs::test
