/*
 * Runs the scenery effects (lights, spinning and bobbing objects, a blinking diode) in an engine
 * without a level. The tests build an object, attach the effect, step time in 0.01 s frames and
 * then read the light, transform or material that the effect drives. Random timing is covered by
 * checking ranges and counts instead of exact moments. Several tests set a starting value the
 * effect must change or leave alone, so the order of setting up and stepping matters.
 */
#include <gtest/gtest.h>

#include "gameplay/LightEffect.h"
#include "gameplay/LightFlicker.h"
#include "gameplay/LightOptimize.h"
#include "gameplay/Oscillator.h"
#include "gameplay/Rotateobject.h"
#include "gameplay/SmokeSensorAnim.h"
#include "platform/engine/Engine.h"

namespace {

class Ambient : public ::testing::Test {
protected:
    // The fixed seed is set anew for each test, so random delays and targets do not depend on
    // which tests ran before.
    void SetUp() override {
        zs::Log::SetEcho(false);
        zs::Random::Seed(3);
    }
    zs::Engine engine;
    // Adding 0.5 rounds to the nearest frame count, since the cast alone would drop a frame when
    // the quotient falls just short: 0.5 s is 50 frames.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.01f + 0.5f), 0.01f); }
};

TEST_F(Ambient, BurstsAlternateTheLightsFinalStateWithSixOrEightSwitches) {
    zs::GameObject* go = engine.CreateObject("Lamp");
    auto* light = go->AddComponent<zs::Light>();
    auto* fx = go->AddComponent<LightEffect>();
    EXPECT_GE(fx->f_delayTargetTime, 6);
    EXPECT_LE(fx->f_delayTargetTime, 10);
    std::vector<bool> afterBurst;
    std::vector<int> switches;
    for (int burst = 0; burst < 6; ++burst) {
        // Setting the elapsed time to the target starts the burst without waiting the 6 to 10 s.
        fx->f_DelayTime = fx->f_delayTargetTime;  // due now
        int count = 0;
        bool last = light->enabled();
        for (int f = 0; f < 120; ++f) {  // 1.2 s covers the longest burst
            engine.Step(0.01f);
            if (light->enabled() != last) ++count, last = light->enabled();
        }
        switches.push_back(count);
        afterBurst.push_back(light->enabled());
    }
    for (std::size_t i = 0; i < afterBurst.size(); ++i) EXPECT_EQ(afterBurst[i], i % 2 == 0) << i;
    // The bounds leave one switch of slack: 6 - 1 = 5 and 8 + 1 = 9.
    for (int n : switches) EXPECT_TRUE(n >= 5 && n <= 9) << n;  // 6 or 8 steps, plus the final set
    // A count of 6 would mean that all six bursts had the same number of switches as the first.
    EXPECT_NE(std::count(switches.begin(), switches.end(), switches[0]), 6);  // both kinds seen
}

TEST_F(Ambient, FlickerBlendsTowardTargetsInRange) {
    zs::GameObject* go = engine.CreateObject("Lamp");
    auto* light = go->AddComponent<zs::Light>();
    // The targets checked below lie within 0.2 of this starting intensity, 0.6 to 1.0.
    light->intensity = 0.8f;
    auto* fl = go->AddComponent<LightFlicker>();
    float lo = 2, hi = -1;
    for (int i = 0; i < 500; ++i) {
        engine.Step(0.01f);
        lo = std::min(lo, light->intensity);
        hi = std::max(hi, light->intensity);
        EXPECT_GE(fl->_targetIntensity, 0.6f);
        EXPECT_LE(fl->_targetIntensity, 1.0f);
    }
    EXPECT_GE(lo, 0.6f - 1e-4f);
    EXPECT_LE(hi, 1.0f + 1e-4f);
    EXPECT_GT(hi - lo, 0.1f);  // it really wavers
}

TEST_F(Ambient, DistanceSwitchFollowsThePlayerOrLeavesTheLightAlone) {
    zs::GameObject* lamp = engine.CreateObject("Lamp");
    auto* light = lamp->AddComponent<zs::Light>();
    light->SetEnabled(false);
    lamp->AddComponent<LightOptimize>()->availableDistance = 5;
    engine.Step(0.01f);
    EXPECT_EQ(lamp->GetComponent<LightOptimize>(), nullptr);  // removed itself: no player
    EXPECT_FALSE(light->enabled());

    zs::GameObject* player = engine.CreateObject("Hero");
    player->SetTag("Player");
    auto* opt = lamp->AddComponent<LightOptimize>();
    opt->availableDistance = 5;
    struct Step { float x; bool on; };
    // The two visits to exactly 5 show that the limit itself changes nothing: after 8 the light
    // stays off, after 4.9 it stays on. Switching on takes a smaller distance and switching off a
    // larger one.
    for (Step s : {Step{3, true}, Step{8, false}, Step{5, false}, Step{4.9f, true}, Step{5, true}}) {
        player->transform().SetPosition({s.x, 0, 0});
        engine.Step(0.01f);
        EXPECT_EQ(light->enabled(), s.on) << s.x;
    }
}

TEST_F(Ambient, SpinnersAndBobbers) {
    struct Case { float speed; Rotateobject::Direction dir; float expectedZ; };
    for (Case c : {Case{0, Rotateobject::Direction::clockwise, 0},
                   Case{90, Rotateobject::Direction::clockwise, 45},
                   Case{90, Rotateobject::Direction::anticlockwise, -45}}) {
        zs::GameObject* fan = engine.CreateObject("Fan");
        auto* r = fan->AddComponent<Rotateobject>();
        r->speed = c.speed;
        r->direction = c.dir;
        fan->SetActive(false);
        fan->SetActive(true);  // the direction is read on activation
        Run(0.5f);
        // 90 degrees per second for 0.5 s is 45. DeltaAngle gives the signed turn, so an angle
        // read back as 315 counts as -45. The tolerance of 0.5 is less than one frame's turn of
        // 0.9.
        EXPECT_NEAR(zs::DeltaAngle(0, fan->transform().localEulerAngles().z), c.expectedZ, 0.5f);
    }
    zs::GameObject* sign = engine.CreateObject("Sign");
    sign->transform().SetPosition({0, 2, 0});
    auto* osc = sign->AddComponent<Oscillator>();
    osc->m_Amplitude = 0.5f;
    osc->m_Period = 2;
    const double t0 = zs::Time::time();
    Run(0.5f);
    const double t = zs::Time::time();
    // The phase comes from the engine's clock, not from when the sign was made, so the time the
    // fans ran counts as well. The check that t passed t0 rules out a clock that stood still.
    EXPECT_NEAR(sign->transform().position().y, 2 + 0.5 * std::sin(2 * M_PI * t / 2), 1e-4);
    EXPECT_GT(t, t0);
}

TEST_F(Ambient, DiodeBlinksItsGlow) {
    zs::GameObject* sensor = engine.CreateObject("Sensor");
    auto* mesh = sensor->AddComponent<zs::MeshRenderer>();
    // Starting dark means that a reading of 4 must have come from the effect.
    mesh->material().SetFloat("_EmissionIntensity", 0);
    sensor->AddComponent<SmokeSensorAnim>();
    std::vector<float> seen;
    // The half second keeps the samples, one second apart, away from the switching moments, where
    // a rounding error in the frame times could decide the reading.
    Run(0.5f);  // sample between switches
    for (int s = 0; s < 3; ++s) {
        Run(1.0f);
        seen.push_back(mesh->material().GetFloat("_EmissionIntensity"));
    }
    EXPECT_EQ(seen, (std::vector<float>{4, 0, 4}));
}

}  // namespace
