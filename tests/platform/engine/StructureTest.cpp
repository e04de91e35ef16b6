/*
 * Exercises how engine objects live and die: handles, scene loads, edits made while updates run,
 * destruction from inside hooks, re-parenting and lookup. Tests build objects on an Engine, hang
 * lambdas on Scripted components to act in the middle of a frame, then step the engine and look at
 * what is left. Ref handles show whether an object is gone. The order of lifecycle hooks is read
 * as text from the journal, which is shared between tests and so is emptied before a test relies
 * on it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <stdexcept>

#include "EngineTestKit.h"
#include "platform/engine/Reflect.h"

namespace zs::test {
namespace {

class Structure : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        journal().Take();
        // Builder behind the Instantiate("Minion") calls of the update test. Each clone carries a
        // Recorder, so clones go through lifecycle hooks too.
        Templates::Register("Minion", [](Engine& e) {
            GameObject* m = e.CreateObject("Minion");
            m->AddComponent<Recorder>();
            return m;
        });
    }
    Engine engine;
};

TEST_F(Structure, HandlesReadEmptyAfterDestroyAndAfterSceneLoad) {
    GameObject* a = engine.CreateObject("A");
    Ref<GameObject> objRef = a;
    Ref<Recorder> compRef = a->AddComponent<Recorder>();
    static Ref<Recorder> classWide;  // like a class-wide instance reference
    classWide = compRef;
    engine.Step(0.01f);

    // Destroy called from an update only marks the object: the handle still reads true inside the
    // lambda and turns empty once Step returns. All three handles, the static one included, must
    // then agree.
    a->AddComponent<Scripted>()->onUpdate = [&](Scripted& s) {
        engine.Destroy(&s.gameObject());
        EXPECT_TRUE(objRef);  // still there until the end of the frame
    };
    engine.Step(0.01f);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(classWide);
    EXPECT_EQ(compRef.get(), nullptr);

    // A new object may reuse the slot; an old handle must not see it.
    GameObject* b = engine.CreateObject("B");
    EXPECT_FALSE(objRef);
    Ref<GameObject> bRef = b;
    // The load happens between steps and so takes effect at once. B belongs to the objects being
    // replaced, so its handle must empty without any Step in between.
    engine.RegisterScene("S", 1, [](Engine& e) { e.CreateObject("Fresh"); });
    engine.LoadScene("S");
    EXPECT_FALSE(bRef);
    EXPECT_NE(engine.Find("Fresh"), nullptr);
}

TEST_F(Structure, AFailedSceneBuildLeavesNothingAndWakesNothing) {
    // The builder throws after Half and its Recorder exist, so there is something to roll back.
    // The exception's text becomes lastLoadError, and the check uses FindAny because Find would
    // miss a leftover that is merely inactive.
    engine.RegisterScene("Broken", 2, [](Engine& e) {
        e.CreateObject("Half")->AddComponent<Recorder>();
        throw std::runtime_error("bad content");
    });
    engine.LoadScene("Broken");
    EXPECT_EQ(engine.lastLoadError(), "bad content");
    EXPECT_EQ(engine.FindAny("Half"), nullptr);
    EXPECT_EQ(journal().Take(), "");  // no Awake, OnEnable or OnDestroy of the half
}

TEST_F(Structure, ChangesDuringUpdateAreSafe) {
    // Each updater clones, destroys, re-parents and toggles others while the update list is
    // walked; the run must stay consistent and leak nothing.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = engine.CreateObject(fmt::format("U{}", i));
        go->AddComponent<Recorder>();
        auto* s = go->AddComponent<Scripted>();
        // Adding i to the frame count spreads the actions, so different updaters act in the same
        // frame. In frame 9, U0, U3, U6 and so on clone. U3 has 9 + 3 = 12, which 4 divides as
        // well, so it clones and then destroys the oldest clone, all in one call.
        s->onUpdate = [&, i](Scripted& self) {
            const std::uint64_t f = Time::frameCount();
            if ((f + i) % 3 == 0) made.emplace_back(engine.Instantiate("Minion", Vec3(i, 0, 0), QuatIdentity()));
            if ((f + i) % 4 == 0 && !made.empty()) {
                if (GameObject* m = made.front().get()) engine.Destroy(m);
                made.erase(made.begin());
            }
            if ((f + i) % 5 == 0 && !made.empty())
                if (GameObject* m = made.back().get()) m->transform().SetParent(&self.transform());
            // The neighbour wraps round, U19 toggling U0. FindAny is needed here: Find skips
            // inactive objects, so an updater once switched off could not be switched on again.
            if ((f + i) % 7 == 0) {
                GameObject* other = engine.FindAny("U" + std::to_string((i + 1) % 20));
                if (other) other->SetActive(!other->activeSelf());
            }
            // Only the Recorder is disabled, and nothing here enables it again. The Scripted
            // beside it keeps running, so the updater goes on changing others.
            if ((f + i) % 11 == 0) self.GetComponent<Recorder>()->SetEnabled(false);
        };
    }
    engine.RunFrames(200, 0.01f);
    for (auto& o : engine.objects()) ASSERT_TRUE(o);  // compacted at the end of each frame
    // Every Minion alive is reachable and every dead one reads empty.
    int alive = 0;
    for (auto& r : made) alive += r ? 1 : 0;
    // With every updater active, 12 frames make 240 / 3 = 80 clones and destroy at most 240 / 4 =
    // 60, so some should survive. A count of zero would mean that the churn did not happen or that
    // handles emptied too early.
    EXPECT_GT(alive, 0);
}

TEST_F(Structure, DestroyInsideOnDestroyIsProcessedTheSameFrame) {
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    Ref<GameObject> bRef = b;
    // A's update queues A, and A's onDestroy queues B while the queue is already being worked
    // through. The single Step below must therefore pick up requests added during its own cleanup,
    // not leave B for the next frame.
    a->AddComponent<Scripted>()->onDestroy = [&](Scripted&) { engine.Destroy(bRef.get()); };
    a->AddComponent<Scripted>()->onUpdate = [&](Scripted& s) { engine.Destroy(&s.gameObject()); };
    engine.Step(0.01f);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(engine.objectCount(), 0u);
}

// A hook that destroys an object of the tree being torn down, or one outside it, whichever
// way the tree dies: nothing is freed under the walk (ASan checks) and everything goes.
TEST(StructureTeardown, OnDestroyThatDestroysMoreIsSafeEveryWay) {
    enum class Way { InFrame, Immediate, EngineGone };
    for (Way way : {Way::InFrame, Way::Immediate, Way::EngineGone}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Declared outside the inner scope for two reasons: the hook below holds references to
        // them and may run from the engine's destructor, and the last checks read them after the
        // engine is gone.
        Ref<GameObject> outsideRef, laterRef;
        {
            Engine engine;
            GameObject* root = engine.CreateObject("Root");
            GameObject* first = engine.CreateObject("First", &root->transform());
            GameObject* later = engine.CreateObject("Later", &root->transform());
            GameObject* outside = engine.CreateObject("Outside");
            laterRef = later;
            outsideRef = outside;
            // Later is a sibling inside the dying tree, so it is asked to go twice, once with Root
            // and once here. Outside is not in the tree and goes only because of this hook.
            first->AddComponent<Scripted>()->onDestroy = [&](Scripted&) {
                engine.Destroy(laterRef.get());
                engine.Destroy(outsideRef.get());
            };
            later->AddComponent<Scripted>();
            engine.Step(0.01f);
            if (way == Way::InFrame) {
                root->AddComponent<Scripted>()->onUpdate = [&](Scripted& s) {
                    engine.Destroy(&s.gameObject());
                };
                engine.Step(0.01f);
            } else if (way == Way::Immediate) {
                // No Step follows, so Outside, which the hook passes to plain Destroy, must also
                // be gone by the time this call returns.
                engine.DestroyImmediate(root);
            }
            if (way != Way::EngineGone) {
                EXPECT_FALSE(laterRef);
                EXPECT_FALSE(outsideRef);
                EXPECT_EQ(engine.objectCount(), 0u);
            }
        }
        EXPECT_FALSE(laterRef);
        EXPECT_FALSE(outsideRef);
    }
}

TEST_F(Structure, ReparentKeepsWorldPoseOrLocalPose) {
    GameObject* p = engine.CreateObject("P");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    GameObject* c = engine.CreateObject("C");
    c->transform().SetPosition({10, 0, 5});
    // With true the world pose stays and the local one is derived. P is yawed by 90 degrees, so
    // its local +X points along world -Z, and C's world offset of (0, 0, 5) from P becomes (-5, 0,
    // 0) locally.
    c->transform().SetParent(&p->transform(), true);
    EXPECT_NEAR(glm::distance(c->transform().position(), Vec3(10, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(c->transform().localPosition(), Vec3(-5, 0, 0)), 0, 1e-4);
    GameObject* d = engine.CreateObject("D");
    d->transform().SetLocalPosition({0, 0, 1});
    // With false the local pose stays and the object moves in the world: P's local +Z points along
    // world +X, so (0, 0, 1) lands at (10 + 1, 0, 0).
    d->transform().SetParent(&p->transform(), false);
    EXPECT_NEAR(glm::distance(d->transform().position(), Vec3(11, 0, 0)), 0, 1e-4);
    // A cycle is refused.
    p->transform().SetParent(&c->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
    // The path still resolves, so the refused call left C under P and did not half-change the
    // tree.
    EXPECT_EQ(engine.Find("P/C"), c);
    EXPECT_EQ(engine.Find("P/Nope"), nullptr);
}

TEST_F(Structure, FindSkipsInactiveUnlessAsked) {
    GameObject* a = engine.CreateObject("Same");
    a->SetTag("Wall");
    GameObject* b = engine.CreateObject("Other");
    b->SetTag("Wall");
    a->SetActive(false);
    EXPECT_EQ(engine.Find("Same"), nullptr);
    EXPECT_EQ(engine.FindAny("Same"), a);
    EXPECT_EQ(engine.FindWithTag("Wall"), b);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Wall").size(), 1u);
}

}  // namespace
}  // namespace zs::test

namespace zs::test {
namespace {

// Destroys its own object in Awake, like a second instance of a single service.
class SelfDestroyer : public Component {
    ZS_COMPONENT(SelfDestroyer)
public:
    void Awake() override { gameObject().engine().Destroy(&gameObject()); }
};

TEST(StructureOutsideFrames, DestroyFromAHookWaitsUntilTheHooksAreDone) {
    Log::SetEcho(false);
    Engine engine;
    engine.RegisterScene("S", 0, [](Engine& e) {
        GameObject* o = e.CreateObject("Second");
        // Added ahead of the Recorder, yet the journal below still expects the Recorder's Awake
        // and OnEnable: a request made in one component's Awake must not cut short the hooks of
        // the next.
        o->AddComponent<SelfDestroyer>();
        o->AddComponent<Recorder>();
    });
    journal().Take();
    ASSERT_TRUE(engine.LoadScene("S"));  // outside a frame: built at once
    EXPECT_EQ(engine.Find("Second"), nullptr);
    EXPECT_EQ(journal().Take(), "Second.Awake Second.OnEnable Second.OnDisable Second.OnDestroy");

    GameObject* late = engine.CreateObject("Late");
    // Switched off first so that both components are in place before any Awake. Activation then
    // runs the hooks and the pending destroy without a Step, so the pointer must not be used after
    // SetActive(true).
    late->SetActive(false);
    late->AddComponent<SelfDestroyer>();
    late->AddComponent<Recorder>();
    late->SetActive(true);
    EXPECT_EQ(engine.FindAny("Late"), nullptr);
}

}  // namespace
// Has to stay in this source file, since the class lives in an unnamed namespace and cannot be
// named from another one.
ZS_REFLECT(SelfDestroyer) {}
}  // namespace zs::test
