// The operators below allocate with malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

// Counts heap allocations while `g_counting` is set (steady-state frames must make none).
static std::atomic<bool> g_counting{false};
static std::atomic<int> g_allocations{0};
// Replaces the global operator new for the whole test program, so allocations made inside the
// engine and the standard library are counted too. The flag keeps the count to one chosen stretch
// of code.
void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }  // NOLINT: pairs with the malloc above
// The sized form must be replaced along with the plain one, so that whichever the compiler picks,
// the block goes back to free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zs {

// Has no behaviour of its own. It serves as a callback owner whose destruction must end a tween
// that runs on another object.
class TweenOwnerProbe : public Component {
    ZS_COMPONENT(TweenOwnerProbe)
};
ZS_REFLECT(TweenOwnerProbe) {}

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        obj = engine.CreateObject("Obj");
    }
    // Linear easing makes each expected value a plain fraction of the elapsed time, so the tests
    // can state their numbers without going through a curve.
    TweenDef Linear(float time, float delay = 0, LoopType loop = LoopType::none) {
        TweenDef d;
        d.time = time;
        d.delay = delay;
        d.ease = EaseType::linear;
        d.loop = loop;
        return d;
    }
    Engine engine;
    GameObject* obj = nullptr;
};

TEST_F(TweenTest, ValueTweenStepsEveryFrameAndCompletesOnceAtTheEndValue) {
    std::vector<float> seen;
    int done = 0;
    Tween::Value(obj, 0.0f, 10.0f, Linear(1), [&](float v) { seen.push_back(v); }, [&] { ++done; });
    engine.RunFrames(12, 0.25f);
    // Four frames of 0.25 s fill the 1 s tween, and the first value reported is the one after the
    // first frame, not the start value 0. The other eight frames must add neither a value nor a
    // second completion.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::IsRunning(obj));
}

TEST_F(TweenTest, LoopTypesOverSeveralPeriods) {
    struct Case {
        LoopType loop;
        std::vector<float> values;  // one per 0.25 s frame over three periods
    };
    // At the end of a period, loop wraps and reports 0 rather than 1, while pingPong reports 1 and
    // then runs back down. Twelve frames cover three periods, so pingPong goes up, down and up
    // again.
    const Case cases[] = {
        {LoopType::loop, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 0, .25f, .5f, .75f, 0}},
        {LoopType::pingPong, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LoopName(c.loop));
        // Each case gets its own object, so that destroying it at the end stops this case's tween
        // without touching the next.
        GameObject* o = engine.CreateObject("Looper");
        std::vector<float> seen;
        bool done = false;
        Tween::Value(o, 0.0f, 1.0f, Linear(1, 0, c.loop), [&](float v) { seen.push_back(v); },
                     [&] { done = true; });
        engine.RunFrames(12, 0.25f);
        EXPECT_EQ(seen, c.values);
        EXPECT_FALSE(done);
        EXPECT_TRUE(Tween::IsRunning(o));
        engine.Destroy(o);
        engine.Step(0.25f);
        // A looping tween has no end of its own, so an unchanged count after one more frame shows
        // that destroying the object ended it.
        EXPECT_EQ(seen.size(), c.values.size());  // died with its object
    }
}

TEST_F(TweenTest, DelayAndTimeScaleRunOnTheGameClock) {
    // Each 0.2 s frame now advances game time by only 0.1 s. The delay is measured on that same
    // clock: after two frames 0.2 s of the 0.3 s wait has passed, and after eight frames 0.8 - 0.3
    // = 0.5 s of the tween has run.
    Time::SetTimeScale(0.5f);
    std::vector<float> seen;
    Tween::Value(obj, 0.0f, 1.0f, Linear(1, 0.3f), [&](float v) { seen.push_back(v); });
    engine.RunFrames(2, 0.2f);  // 0.2 s of game time: still waiting
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Tween::IsRunning(obj));
    engine.RunFrames(6, 0.2f);  // 0.8 s game: 0.5 s past the delay
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTweensWait) {
    Time::SetTimeScale(0);
    // Both start at -1, a value neither tween can produce, so a later 0 proves that the callback
    // ran with the start value.
    float game = -1, real = -1;
    TweenDef rt = Linear(0.5f, 0.1f);
    rt.realTime = true;
    Tween::Value(obj, 0.0f, 1.0f, Linear(0.5f), [&](float v) { game = v; });
    Tween::Value(obj, 0.0f, 1.0f, rt, [&](float v) { real = v; });
    // Ten frames make 1 s of real time, more than the 0.1 s delay plus the 0.5 s duration.
    engine.RunFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(game, 0.0f);  // began, but no game time has passed
}

TEST_F(TweenTest, StopHasAndRemoveRunningActOnOneObject) {
    GameObject* other = engine.CreateObject("Other");
    int completions = 0;
    auto count = [&] { ++completions; };
    // The empty braces pass no update callback, so this tween only has a completion to report.
    TweenHandle first = Tween::Value(obj, 0.0f, 1.0f, Linear(1), {}, count);
    TweenHandle second = Tween::MoveTo(obj, {1, 0, 0}, Linear(1), count);
    TweenHandle others = Tween::ScaleTo(other, {2, 2, 2}, Linear(1), count);
    EXPECT_TRUE(Tween::IsRunning(obj));
    // Ends a single tween, the one started first, and returns whether there was one to end. The
    // move tween stays alive until Stop clears the rest, after which the same call returns false.
    EXPECT_TRUE(Tween::RemoveRunning(obj));
    EXPECT_FALSE(Tween::IsAlive(first));
    EXPECT_TRUE(Tween::IsAlive(second));
    Tween::Stop(obj);
    EXPECT_FALSE(Tween::IsRunning(obj));
    EXPECT_FALSE(Tween::RemoveRunning(obj));
    engine.RunFrames(5, 0.25f);
    EXPECT_TRUE(Tween::IsAlive(others) == false);
    // Neither RemoveRunning nor Stop runs the completion callback. If they did, the count would be
    // 2 or 3.
    EXPECT_EQ(completions, 1);  // only the other object's tween finished
    EXPECT_EQ(other->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(obj->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, TweensEndSilentlyWithTheirTargetOrCallbackOwner) {
    GameObject* owned = engine.CreateObject("Owner");
    auto* owner = owned->AddComponent<TweenOwnerProbe>();
    GameObject* hidden = engine.CreateObject("Hidden");
    GameObject* doomed = engine.CreateObject("Doomed");
    int calls = 0;
    auto count = [&](float) { ++calls; };
    // The target obj stays alive here. Only the owner goes away, and that alone must end the
    // tween, since its callback could otherwise reach into a destroyed component.
    Tween::Value(obj, 0.0f, 1.0f, Linear(1), count, {}, owner);
    TweenHandle onHidden = Tween::Value(hidden, 0.0f, 1.0f, Linear(1), count);
    TweenHandle onDoomed = Tween::Value(doomed, 0.0f, 1.0f, Linear(1), count);
    engine.Destroy(owned);
    engine.Destroy(doomed);
    // Deactivating the target ends its tween for good instead of pausing it, as the dead handle
    // below shows.
    hidden->SetActive(false);
    engine.RunFrames(8, 0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tween::IsAlive(onHidden));
    EXPECT_FALSE(Tween::IsAlive(onDoomed));
    // Checks that the tweens were really taken out of the system, not just skipped while still
    // held in its list.
    EXPECT_EQ(Tween::System().activeCount(), 0u);
}

TEST_F(TweenTest, MoveAndScaleTweensOnChosenAxesLocalOrWorld) {
    GameObject* parent = engine.CreateObject("Parent");
    parent->transform().SetPosition({100, 0, 0});
    obj->transform().SetParent(&parent->transform(), false);
    obj->transform().SetLocalPosition({1, 2, 3});
    obj->transform().SetLocalScale({1, 1, 5});

    // The object sits at world (101, 2, 3) under the parent at x = 100. Moving world x to 0 gives
    // local x = -100, and the two 99s are ignored because only the X axis is chosen.
    TweenDef world = Linear(0.5f);
    world.local = false;
    world.axes = kAxisX;
    Tween::MoveTo(obj, {0, 99, 99}, world);
    TweenDef xy = Linear(0.5f);
    xy.axes = kAxisX | kAxisY;
    // A From tween takes the current scale as its end: it jumps to 0 on X and Y and grows back to
    // 1. Z is not among the axes, so it keeps its 5 throughout.
    Tween::ScaleFrom(obj, {0, 0, 0}, xy);
    EXPECT_EQ(obj->transform().localScale(), Vec3(0, 0, 5));  // From applies at once
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(obj->transform().position(), Vec3(0, 2, 3));
    EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 5));

    TweenDef local = Linear(0.5f);
    local.axes = kAxisY;
    // Y jumps to 50 and returns to the 2 it had before the call. X stays at the -100 left by the
    // world move.
    Tween::MoveFrom(obj, {0, 50, 0}, local);
    EXPECT_EQ(obj->transform().localPosition(), Vec3(-100, 50, 3));
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(obj->transform().localPosition(), Vec3(-100, 2, 3));
}

TEST_F(TweenTest, ADelayedScaleStartsWhereTheFirstEndedAndANewOneTakesOver) {
    // Press feedback: down to 0.9, then back up after 0.1 s.
    Tween::ScaleTo(obj, Vec3(0.9f), Linear(0.1f));
    // The start scale is read when the delay runs out, not when the tween is created. By then the
    // first tween has reached 0.9, so 0.05 s later the scale is 0.9 + 1.0 * 0.05 = 0.95.
    TweenHandle back = Tween::ScaleTo(obj, Vec3(1.9f), Linear(1, 0.1f));
    engine.Step(0.1f);
    EXPECT_NEAR(obj->transform().localScale().x, 0.9f, 1e-5f);
    engine.Step(0.05f);
    EXPECT_NEAR(obj->transform().localScale().x, 0.95f, 1e-5f);
    // A new scale tween ends the begun one on the same object when it begins.
    TweenHandle fresh = Tween::ScaleTo(obj, Vec3(3), Linear(1));
    engine.Step(0.25f);
    // The older tween still advances in the frame where the new one begins: it is 0.3 s into its
    // run, at 1.2. The new one starts from there and covers a quarter of the way to 3, giving 1.2
    // + 1.8 * 0.25 = 1.65.
    const float start = 0.9f + 0.3f;  // where `back` had got to in this frame
    EXPECT_FALSE(Tween::IsAlive(back));
    EXPECT_NEAR(obj->transform().localScale().x, start + (3 - start) * 0.25f, 1e-4f);
    engine.RunFrames(4, 0.25f);
    EXPECT_FALSE(Tween::IsAlive(fresh));
    EXPECT_NEAR(obj->transform().localScale().x, 3.0f, 1e-5f);
}

TEST_F(TweenTest, PunchSwingsByTheAmountAndSettlesOnTheRestingScale) {
    obj->transform().SetLocalScale({2, 2, 2});
    Tween::PunchScale(obj, {-0.2f, -0.2f, 0}, Linear(1));
    // The punch amount is added to the resting scale, so the deepest point is 2 - 0.2 = 1.8. Z has
    // an amount of 0 and must stay exactly 2 in every frame.
    float lowest = 2;
    for (int i = 0; i < 120; ++i) {
        engine.Step(0.01f);
        lowest = std::min(lowest, obj->transform().localScale().x);
        EXPECT_EQ(obj->transform().localScale().z, 2.0f);
    }
    EXPECT_NEAR(lowest, 1.8f, 0.01f);
    EXPECT_EQ(obj->transform().localScale(), Vec3(2, 2, 2));

    // Punched again mid-swing: it still settles on 2, not on where the first swing was.
    Tween::PunchScale(obj, {-0.2f, -0.2f, 0}, Linear(1));
    // Only 0.05 s into the first swing, so the scale is away from 2 when the second punch is made.
    // Taking the current scale as the rest value would leave the object slightly shrunk after each
    // quick repeat.
    engine.RunFrames(5, 0.01f);
    Tween::PunchScale(obj, {-0.2f, -0.2f, 0}, Linear(1));
    engine.RunFrames(120, 0.01f);
    EXPECT_EQ(obj->transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, ZeroOrNegativeTimeJumpsToTheEnd) {
    // Without a positive duration the tween finishes in its first frame, reporting the end value
    // once and completing. The division by time that a normal tween needs must not leak a NaN into
    // the value.
    for (float t : {0.0f, -0.4f}) {
        float v = -1;
        int done = 0;
        Tween::Value(obj, 0.0f, 7.0f, Linear(t), [&](float x) { v = x; }, [&] { ++done; });
        engine.Step(0.02f);
        EXPECT_EQ(v, 7.0f);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    float v = 0;
    TweenDef d = Linear(0.5f);
    // The final update has to run before the completion, because the inner tween reads v as its
    // start value. In the other order it would start from 0.5 instead of 1. The completion also
    // adds a tween while the system is updating, which must not upset the running pass.
    Tween::Value(obj, 0.0f, 1.0f, d, [&](float x) { v = x; }, [&] {
        Tween::Value(obj, v, 0.0f, d, [&](float x) { v = x; });
    });
    engine.RunFrames(2, 0.25f);
    EXPECT_EQ(v, 1.0f);
    engine.RunFrames(1, 0.25f);  // the follow-up, made in the last frame, counts from its end
    EXPECT_EQ(v, 0.5f);
    engine.RunFrames(1, 0.25f);
    EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenTest, SteadyFramesAllocateNothing) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 200; ++i) objs.push_back(engine.CreateObject("T"));
    float sink = 0;
    for (GameObject* o : objs) {
        Tween::Value(o, 0.0f, 1.0f, Linear(5), [&sink](float v) { sink += v; });
        Tween::ScaleTo(o, Vec3(2), Linear(5, 0, LoopType::pingPong));
        Tween::PunchScale(o, Vec3(0.1f), Linear(1, 0, LoopType::loop));
    }
    // One frame runs before counting starts, so that work done when a tween begins falls outside
    // the measured stretch.
    engine.Step(0.016f);
    g_allocations = 0;
    g_counting = true;
    // The tween system is updated directly, not through Step, so allocations by other parts of the
    // engine don't count. Twenty frames bring the run to 21 * 0.016 = 0.336 s, before any of the
    // 600 tweens ends or starts a new period.
    for (int i = 0; i < 20; ++i) Tween::System().OnUpdate(engine, 0.016f);
    // Cleared before the checks, since the test framework may allocate while it reports.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Shows that the callbacks really ran, since an idle system would also allocate nothing.
    EXPECT_GT(sink, 0);
}

}  // namespace
}  // namespace zs
