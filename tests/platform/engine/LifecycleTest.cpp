/*
 * Runs short scripts against a fresh engine and compares the hooks they trigger, in order, with
 * one expected line of text. Each table row pairs an action with the journal it must leave; the
 * shared test body empties the journal, runs the action and takes the result. Rows may empty the
 * journal midway to drop setup hooks, or add marks such as "|" to show which hooks ran before a
 * given call returned. A separate test counts active children from inside a parent's own hooks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestKit.h"
#include "platform/engine/Reflect.h"

namespace zs::test {
namespace {

struct LifecycleCase {
    const char* name;
    std::function<void(Engine&)> act;  // what happens; journal lines are compared after
    const char* expected;
};

GameObject* Make(Engine& e, const char* name, Transform* parent = nullptr) {
    GameObject* go = e.CreateObject(name, parent);
    go->AddComponent<Recorder>();
    return go;
}

void RegisterPair() {
    Templates::Register("Pair", [](Engine& e) {
        GameObject* p = Make(e, "P");
        Make(e, "C", &p->transform());
        return p;
    });
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksRunInContractOrder) {
    Log::SetEcho(false);
    RegisterPair();
    Engine engine;
    // The journal is one static shared by the whole process, so lines left by an earlier case
    // would otherwise be compared here.
    journal().Take();
    GetParam().act(engine);
    EXPECT_EQ(journal().Take(), GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"CreatedActive",
     [](Engine& e) {
         Make(e, "A");
         e.Step(0.02f);
         // A second frame would expose a repeated Start; updates stay out of the journal because
         // logUpdates is off.
         e.Step(0.02f);
     },
     "A.Awake A.OnEnable A.Start"},
    {"CreatedUnderInactiveParent",
     [](Engine& e) {
         GameObject* p = e.CreateObject("P");
         // The parent goes inactive before the child exists, so even Awake has to wait for the
         // activation after the bar.
         p->SetActive(false);
         Make(e, "A", &p->transform());
         e.Step(0.02f);
         journal().Add("|");
         p->SetActive(true);
         e.Step(0.02f);
     },
     "| A.Awake A.OnEnable A.Start"},
    {"DeactivatedAndReactivated",
     [](Engine& e) {
         GameObject* a = Make(e, "A");
         e.Step(0.02f);
         // Both switches happen between two frames, yet each runs its hook; Awake and Start do not
         // repeat.
         a->SetActive(false);
         a->SetActive(true);
         e.Step(0.02f);
     },
     "A.Awake A.OnEnable A.Start A.OnDisable A.OnEnable"},
    {"DisabledComponentWakesButIsNotEnabled",
     [](Engine& e) {
         GameObject* a = e.CreateObject("A");
         a->SetActive(false);
         // Disabled before the object is first active: activation then runs Awake alone, and
         // OnEnable and Start wait for SetEnabled(true).
         a->AddComponent<Recorder>()->SetEnabled(false);
         a->SetActive(true);
         e.Step(0.02f);
         journal().Add("|");
         a->GetComponent<Recorder>()->SetEnabled(true);
         e.Step(0.02f);
     },
     "A.Awake | A.OnEnable A.Start"},
    {"ParentDeactivationReachesChildren",
     [](Engine& e) {
         GameObject* p = Make(e, "P");
         Make(e, "C", &p->transform());
         // Drops the creation hooks. No frame has run, so this also shows that OnDisable does not
         // depend on Start.
         journal().Take();
         p->SetActive(false);
     },
     "P.OnDisable C.OnDisable"},
    {"ClonedIsAwakeWhenInstantiateReturns",
     [](Engine& e) {
         e.Instantiate("Pair", Vec3(1, 2, 3), QuatIdentity());
         // Hooks left of the bar ran inside Instantiate. P finishes Awake and OnEnable before C
         // gets its Awake, while both Starts wait for the step.
         journal().Add("|");
         e.Step(0.02f);
     },
     "P.Awake P.OnEnable C.Awake C.OnEnable | P.Start C.Start"},
    {"DestroyedAtEndOfFrameChildrenIncluded",
     [](Engine& e) {
         GameObject* p = e.Instantiate("Pair", Vec3(0), QuatIdentity());
         e.Step(0.02f);
         journal().Take();
         // The whole tree gets OnDisable, parent first, before any object in it gets OnDestroy.
         e.Destroy(p);  // outside a frame: at once
     },
     "P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy"},
    {"NeverActiveObjectIsDestroyedWithoutHooks",
     [](Engine& e) {
         GameObject* a = e.CreateObject("A");
         a->SetActive(false);
         a->AddComponent<Recorder>();
         // The Recorder was added to an inactive object and never woke, so not even OnDestroy may
         // be logged.
         e.Destroy(a);
     },
     ""},
    {"SceneLoadDestroysBuildsNotifiesThenStarts",
     [](Engine& e) {
         Make(e, "Old");
         GameObject* keep = Make(e, "Keep");
         // Keep survives the load, so none of its hooks may appear between those of Old and New.
         e.DontDestroyOnLoad(keep);
         e.Step(0.02f);
         journal().Take();
         e.RegisterScene("S", 1, [](Engine& en) { Make(en, "New"); });
         e.OnSceneLoaded([](const SceneInfo& s) { journal().Add("loaded:" + s.name); });
         // With no frame running the load completes inside this call; only New.Start comes from
         // the step after it.
         e.LoadScene("S");
         e.Step(0.02f);
     },
     "Old.OnDisable Old.OnDestroy New.Awake New.OnEnable loaded:S New.Start"},
    {"LoadRequestedInsideFrameHappensAtItsEnd",
     [](Engine& e) {
         e.RegisterScene("S", 1, [](Engine& en) { Make(en, "New"); });
         GameObject* a = Make(e, "A");
         a->AddComponent<Scripted>()->onUpdate = [](Scripted&) {
             // Only queues the load: "asked" is logged before A is torn down. New has no Start in
             // the result because its first frame has not come yet.
             SceneManager::LoadScene("S");
             journal().Add("asked");
         };
         e.OnSceneLoaded([](const SceneInfo&) { journal().Add("loaded"); });
         journal().Take();
         e.Step(0.02f);
     },
     "A.Start asked A.OnDisable A.OnDestroy New.Awake New.OnEnable loaded"},
    {"UnknownSceneLoadsNothing",
     [](Engine& e) {
         Make(e, "A");
         journal().Take();
         // Neither refused call may touch the current scene, so no hook of A appears beside the
         // two marks.
         journal().Add(e.LoadScene("0_Menu") ? "loaded" : "refused");
         journal().Add(e.LoadSceneAsync("0_Menu") ? "async" : "no-async");
     },
     "refused no-async"},
};

INSTANTIATE_TEST_SUITE_P(Engine, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zs::test

namespace zs::test {
namespace {

// Counts, in its Awake and OnEnable, the Recorders on active objects below it.
class ChildCounter : public Component {
    ZS_COMPONENT(ChildCounter)
public:
    std::size_t atAwake = 0, atEnable = 0;
    // Relies on the search skipping inactive objects. The page carries no Recorder itself, so the
    // count covers its children alone.
    std::size_t Count() const {
        std::vector<Recorder*> found;
        gameObject().GetComponentsInChildren(found);
        return found.size();
    }
    void Awake() override { atAwake = Count(); }
    void OnEnable() override { atEnable = Count(); }
};
}  // namespace
ZS_REFLECT(ChildCounter) {}
namespace {

TEST(LifecycleActivation, ParentHooksSeeTheirActiveChildrenAsActive) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* page = engine.CreateObject("Page");
    page->SetActive(false);
    auto* counter = page->AddComponent<ChildCounter>();
    Make(engine, "Shown", &page->transform());
    // Switched off by its own flag while the page is already inactive, so activating the page must
    // not bring it back. That leaves Shown as the one child counted.
    Make(engine, "Hidden", &page->transform())->SetActive(false);
    page->SetActive(true);
    EXPECT_EQ(counter->atAwake, 1u);
    EXPECT_EQ(counter->atEnable, 1u);
}

}  // namespace
}  // namespace zs::test
