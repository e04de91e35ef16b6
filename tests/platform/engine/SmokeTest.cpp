/*
 * Runs one object for ten frames to check that hooks, delayed calls, sequences and fixed steps
 * work together.
 */
#include <gtest/gtest.h>

#include "EngineTestKit.h"

namespace zs::test {
namespace {

Sequence CountTo(int& counter, int n) {
    for (int i = 0; i < n; ++i) {
        co_await seconds(0.1f);
        ++counter;
    }
}

TEST(EngineSmoke, FrameRunsHooksInvokesAndSequences) {
    Log::SetEcho(false);
    Engine engine;
    journal().Take();
    GameObject* a = engine.CreateObject("A");
    auto* r = a->AddComponent<Recorder>();
    EXPECT_EQ(journal().Take(), "A.Awake A.OnEnable");
    r->Invoke("Ping", 0.05f);
    int counter = 0;
    r->StartCoroutine(CountTo(counter, 3));
    engine.RunFrames(10, 0.05f);
    EXPECT_EQ(journal().Take(), "A.Start A.Ping");
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(r->updates, 10);
    // Ten frames of 0.05 s make 0.5 s, which is 25 fixed steps of 0.02 s.
    EXPECT_EQ(r->fixedUpdates, 25);
}

}  // namespace
}  // namespace zs::test
