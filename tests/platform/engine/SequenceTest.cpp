/*
 * Checks when coroutine sequences resume, how they end and who may stop them. A component starts a
 * sequence, which runs at once up to its first wait; the engine's frames then resume it when that
 * wait is over. Tests record progress in local variables passed by reference and step the engine
 * by hand. Many end by asking the scheduler for its running count, since a stopped or failed
 * sequence must also be released.
 */
#include <gtest/gtest.h>

#include "EngineTestKit.h"

namespace zs::test {
namespace {

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        journal().Take();
        go = engine.CreateObject("A");
        rec = go->AddComponent<Recorder>();
        journal().Take();
    }
    Engine engine;
    // The engine owns both objects; these pointers are valid only while it and the object live.
    GameObject* go = nullptr;
    Recorder* rec = nullptr;
};

// The reference is kept across every wait, so the list must outlive the sequence.
Sequence Marks(std::vector<std::string>& out) {
    out.push_back("start:" + std::to_string(Time::frameCount()));
    co_await next_frame();
    out.push_back("next:" + std::to_string(Time::frameCount()));
    co_await seconds(4.0f / 64);
    out.push_back("secs:" + std::to_string(Time::frameCount()));
    co_await fixed_step();
    out.push_back("fixed:" + std::to_string(Time::frameCount()));
    co_await end_of_frame();
    out.push_back("eof:" + std::to_string(Time::frameCount()));
}

TEST_F(Sequences, EachWaitResumesWhereItShould) {
    // Binary fractions keep the clock exact: frames of 1/64 s, fixed steps of 1/32 s.
    std::vector<std::string> out;
    engine.clock().fixedDeltaTime = 1.0f / 32;
    engine.Step(1.0f / 64);  // frame 1
    // The body runs to its first wait inside this call, so "start" carries the number of the frame
    // already done.
    rec->StartCoroutine(Marks(out));
    engine.RunFrames(12, 1.0f / 64);
    // Next frame is 2; 4/64 s from frame 2 is frame 6; fixed steps run in even frames before
    // the sequence phase, so the next one after frame 6 is in frame 8; end of that frame.
    std::vector<std::string> expected{"start:1", "next:2", "secs:6", "fixed:8", "eof:8"};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

// Has no end of its own, so its tick count stops growing only when something cancels it.
Sequence Forever(int& ticks) {
    while (true) {
        co_await seconds(0.1f);
        ++ticks;
    }
}

TEST_F(Sequences, CancelledByHandleDeactivationOrDestruction) {
    int byHandle = 0, byDeactivate = 0, byDestroy = 0;
    SequenceHandle h = rec->StartCoroutine(Forever(byHandle));
    GameObject* b = engine.CreateObject("B");
    auto* rb = b->AddComponent<Recorder>();
    rb->StartCoroutine(Forever(byDeactivate));
    GameObject* c = engine.CreateObject("C");
    c->AddComponent<Recorder>()->StartCoroutine(Forever(byDestroy));
    // 25 frames of 0.01 s make 0.25 s: ticks fall near 0.1 and 0.2, and the end lies midway to the
    // next, clear of rounding.
    engine.RunFrames(25, 0.01f);
    EXPECT_EQ(byHandle, 2);
    rec->StopCoroutine(h);
    b->SetActive(false);
    engine.Destroy(c);
    // Half a second more would add several ticks to any sequence still alive.
    engine.RunFrames(50, 0.01f);
    EXPECT_EQ(byHandle, 2);
    EXPECT_EQ(byDeactivate, 2);
    EXPECT_EQ(byDestroy, 2);
    b->SetActive(true);  // not resumed by reactivation
    engine.RunFrames(50, 0.01f);
    EXPECT_EQ(byDeactivate, 2);
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

Sequence Child(std::vector<std::string>& out) {
    out.push_back("child-begin");
    co_await seconds(0.02f);
    out.push_back("child-end");
}

Sequence Parent(std::vector<std::string>& out) {
    out.push_back("parent-begin");
    // The parent stays suspended until the child has finished, not merely until its first wait.
    co_await Child(out);
    out.push_back("parent-end");
}

TEST_F(Sequences, AwaitingASequenceRunsItAsAChild) {
    std::vector<std::string> out;
    rec->StartCoroutine(Parent(out));
    EXPECT_EQ(out.size(), 2u);  // ran up to the child's first wait
    engine.RunFrames(5, 0.01f);
    std::vector<std::string> expected{"parent-begin", "child-begin", "child-end", "parent-end"};
    EXPECT_EQ(out, expected);
}

TEST_F(Sequences, StoppingParentWhileChildWaitsFreesBoth) {
    std::vector<std::string> out;
    SequenceHandle h = rec->StartCoroutine(Parent(out));
    // At this point the parent waits on the child and the child on the clock, so stopping the
    // parent must release both.
    rec->StopCoroutine(h);
    engine.RunFrames(5, 0.01f);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

Sequence StopsItself(Recorder& r, int& after) {
    r.StopAllCoroutines();
    ++after;  // runs on to the next wait, then ends
    co_await next_frame();
    ++after;
}

TEST_F(Sequences, StopFromInsideEndsAtTheNextWait) {
    int after = 0;
    rec->StartCoroutine(StopsItself(*rec, after));
    // Enough frames for the second increment to run if the sequence outlived its wait.
    engine.RunFrames(3, 0.01f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

Sequence UntilFlag(bool& flag, int& done) {
    // The flag is captured by reference, so each check sees its current value.
    co_await until([&] { return flag; });
    ++done;
}

TEST_F(Sequences, UntilChecksOncePerFrameAndAsyncLoadsCanBeAwaited) {
    bool flag = false;
    int done = 0;
    rec->StartCoroutine(UntilFlag(flag, done));
    engine.RunFrames(3, 0.01f);
    EXPECT_EQ(done, 0);
    flag = true;
    engine.Step(0.01f);
    EXPECT_EQ(done, 1);

    engine.RegisterScene("Next", 1, [](Engine& e) { e.CreateObject("N"); });
    std::vector<float> progress;
    auto op = engine.LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    // Progress is sampled before each step: 0 at the start, 0 after one step, 0.5 after two, and
    // the third step finishes the load. The bound of four keeps a stuck load from looping forever.
    for (int i = 0; i < 4 && !op->isDone(); ++i) {
        progress.push_back(op->progress());
        engine.Step(0.01f);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty());
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.5f}));
    EXPECT_NE(engine.Find("N"), nullptr);
}

TEST_F(Sequences, StartOnInactiveObjectIsRefused) {
    int ticks = 0;
    go->SetActive(false);
    // The refusal shows as an empty handle, and nothing may be left in the scheduler.
    EXPECT_FALSE(rec->StartCoroutine(Forever(ticks)));
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

Sequence Throws() {
    // Waiting first makes the exception surface while the engine runs a frame, not inside
    // StartCoroutine.
    co_await next_frame();
    throw std::runtime_error("boom");
}

TEST_F(Sequences, ExceptionEndsTheSequenceWithALogLine) {
    Log::Drain();
    rec->StartCoroutine(Throws());
    engine.RunFrames(2, 0.01f);
    EXPECT_EQ(engine.scheduler().running(), 0u);
    auto lines = Log::Drain();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("boom"), std::string::npos);
}

}  // namespace
}  // namespace zs::test
