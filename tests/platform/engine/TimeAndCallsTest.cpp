/*
 * Checks how the engine's clock drives frames, fixed steps, coroutine waits, delayed calls and
 * delayed destruction. The fixture gives each test an engine holding one object with a Recorder. A
 * test schedules work, runs frames of a chosen length and then compares the Recorder's counters
 * with arithmetic on frame count and length. Work must be scheduled before the frames that should
 * reach it.
 */
#include <gtest/gtest.h>

#include "EngineTestKit.h"

namespace zs::test {
namespace {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so lines left by earlier ones are drained here; the test
        // that counts exactly two lines depends on this.
        Log::SetEcho(false);
        Log::Drain();
        journal().Take();
        go = engine.CreateObject("A");
        rec = go->AddComponent<Recorder>();
    }
    Engine engine;
    GameObject* go = nullptr;
    Recorder* rec = nullptr;
};

// The wait function is passed in so one coroutine body serves both clocks. The counter is held by
// reference across the suspension, so it must outlive the coroutine's last resume.
Sequence Waits(WaitAwaiter (*wait)(float), float t, int& resumed) {
    co_await wait(t);
    ++resumed;
}

TEST_F(EngineTest, TimeScaleZeroFreezesGameClockButNotRealTime) {
    int game = 0, real = 0;
    rec->StartCoroutine(Waits(&seconds, 0.1f, game));
    rec->StartCoroutine(Waits(&realtime, 0.1f, real));
    rec->Invoke("Ping", 0.1f);
    // Everything is already pending when the clock stops. The 30 frames add 0.6 s of real time,
    // well past the 0.1 s wait, but no game time.
    Time::SetTimeScale(0);
    engine.RunFrames(30, 0.02f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(rec->calls, 0);
    EXPECT_EQ(rec->fixedUpdates, 0);
    EXPECT_EQ(rec->updates, 30);  // frames go on
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    Time::SetTimeScale(1);
    // Six frames add 0.12 s of game time, enough for both 0.1 s waits and for six fixed steps of
    // 0.02 s.
    engine.RunFrames(6, 0.02f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(rec->calls, 1);
    EXPECT_EQ(rec->fixedUpdates, 6);
}

// 100 frames of 0.02 s make 2 s unscaled and, at half speed, 1 s of game time, which holds 50
// fixed steps.
TEST_F(EngineTest, TimeScaleStretchesGameClockAndFixedSteps) {
    Time::SetTimeScale(0.5f);
    engine.RunFrames(100, 0.02f);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
    EXPECT_EQ(rec->fixedUpdates, 50);
}

TEST_F(EngineTest, FixedStepFractionIsTheLeftoverShareOfAFixedStep) {
    // 0.03 s frames against 0.02 s steps: leftovers 0.01, 0.0 (two steps), 0.01, ...
    engine.Step(0.03f);
    EXPECT_EQ(rec->fixedUpdates, 1);
    EXPECT_NEAR(engine.clock().fixedStepFraction, 0.5f, 1e-3f);
    engine.Step(0.03f);
    EXPECT_EQ(rec->fixedUpdates, 3);
    EXPECT_NEAR(engine.clock().fixedStepFraction, 0.0f, 1e-3f);
    engine.Step(0.005f);
    EXPECT_NEAR(engine.clock().fixedStepFraction, 0.25f, 1e-3f);
    Time::SetTimeScale(0);  // frozen: the blend stays where it was
    engine.Step(0.01f);
    EXPECT_NEAR(engine.clock().fixedStepFraction, 0.25f, 1e-3f);
    Time::SetTimeScale(1);
}

struct CallCase {
    const char* name;
    float delay, rate;
    bool repeating;
    float runFor;
    int expected;
};

class DelayedCalls : public EngineTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(DelayedCalls, FireOnTheGameClock) {
    const CallCase& c = GetParam();
    if (c.repeating) rec->InvokeRepeating("Ping", c.delay, c.rate);
    else rec->Invoke("Ping", c.delay);
    // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when the
    // float quotient lands just under a whole number.
    engine.RunFrames(static_cast<int>(c.runFor / 0.01f + 0.5f), 0.01f);
    EXPECT_EQ(rec->calls, c.expected);
}

// The repeating case fires at 0.2, 0.7 and 1.2 s, hence three calls by 1.25 s. A repeat rate of
// zero refuses the whole request, so not even the first call happens.
INSTANTIATE_TEST_SUITE_P(Engine, DelayedCalls,
                         ::testing::Values(CallCase{"OnceBeforeDue", 0.5f, 0, false, 0.45f, 0},
                                           CallCase{"OnceAfterDue", 0.5f, 0, false, 0.55f, 1},
                                           CallCase{"OnceLongAfter", 0.5f, 0, false, 3.0f, 1},
                                           CallCase{"ZeroDelayThisFrame", 0, 0, false, 0.01f, 1},
                                           CallCase{"Repeating", 0.2f, 0.5f, true, 1.25f, 3},
                                           CallCase{"RepeatingBadRate", 0.2f, 0, true, 1.0f, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EngineTest, DelayedCallsCancelByNameAndKeepRunningWhileInactive) {
    rec->InvokeRepeating("Ping", 0.1f, 0.1f);
    EXPECT_TRUE(rec->IsInvoking("Ping"));
    EXPECT_FALSE(rec->IsInvoking("Add"));
    go->SetActive(false);
    engine.RunFrames(35, 0.01f);
    EXPECT_EQ(rec->calls, 3);  // inactive objects still get their delayed calls
    rec->CancelInvoke("Ping");
    EXPECT_FALSE(rec->IsInvoking("Ping"));
    // Without the cancel, this half second would have brought five more calls, at 0.4 to 0.8 s.
    engine.RunFrames(50, 0.01f);
    EXPECT_EQ(rec->calls, 3);
}

TEST_F(EngineTest, DelayedCallsDieWithTheirComponent) {
    rec->Invoke("Ping", 0.1f);
    rec->InvokeRepeating("Ping", 0.1f, 0.1f);
    engine.Destroy(rec);
    engine.RunFrames(50, 0.01f);
    // An empty queue shows that both entries were removed, not merely skipped when due. The rec
    // pointer is not used after the destroy.
    EXPECT_EQ(engine.invoker().pending(), 0u);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(EngineTest, UnknownOrParameterisedOperationIsLoggedNotCalled) {
    rec->Invoke("Nope", 0);
    rec->Invoke("Add", 0);  // takes arguments
    engine.Step(0.01f);
    auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("'Nope'"), std::string::npos);
    EXPECT_NE(lines[1].text.find("'Add'"), std::string::npos);
}

TEST_F(EngineTest, DelayedDestroyUsesTheGameClock) {
    GameObject* b = engine.CreateObject("B");
    // The Ref turns false once its object is destroyed, which the raw pointer cannot show. The
    // checks fall at 0.45 s and 0.55 s, either side of the 0.5 s delay.
    Ref<GameObject> ref = b;
    engine.Destroy(b, 0.5f);
    engine.RunFrames(45, 0.01f);
    EXPECT_TRUE(ref);
    engine.RunFrames(10, 0.01f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace zs::test
