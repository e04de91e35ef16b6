// Clones made in the storage of destroyed clones of the same template: whatever the old
// clone went through, the new one is new in every way, and the old one's handles stay dead.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineTestKit.h"
#include "platform/engine/Reflect.h"

namespace zs::test {
namespace {

// Lists of every sort a component has: reflected ones that content fills or links, one with
// contents of its own from the start, and a private one it trades by hand.
class Packer : public Component {
    ZS_COMPONENT(Packer)
public:
    static constexpr std::size_t kNotes = 8;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> mates;
    std::vector<float> preset{1, 2};
    std::vector<std::string> notes;
    void TradeBuffers(SpareBuffers& spares) override {
        if (spares.sizing()) notes.reserve(kNotes);
        spares.Trade(notes);
    }
};
ZS_REFLECT(Packer) {
    t.field("numbers", &Packer::numbers);
    t.field("mates", &Packer::mates);
    t.field("preset", &Packer::preset);
}

/// Adds a Packer as a content build does: fields from data, then links once objects exist.
Packer* AddPacker(GameObject& go, GameObject& mate) {
    auto* p = go.AddComponent<Packer>();
    const TypeInfo& t = p->Type();
    t.FindField("numbers")->set(p, nlohmann::json::array({7, 8}));
    const FieldInfo& mates = *t.FindField("mates");
    mates.clear(p);
    mates.reserve(p, 1);
    mates.link(p, &mate);
    return p;
}

class CloneStorage : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        journal().Take();
        // A squad: a root and two children, one of them with a tag, a layer and a pose.
        Templates::Register("Squad", [](Engine& e) {
            GameObject* squad = e.CreateObject("Squad");
            squad->AddComponent<Recorder>();
            GameObject* lead = e.CreateObject("Lead", &squad->transform());
            lead->SetTag("Leader");
            lead->SetLayer(3);
            lead->transform().SetLocalPosition({1, 2, 3});
            lead->AddComponent<Recorder>();
            e.CreateObject("Tail", &squad->transform());
            return squad;
        });
        Templates::Register("Single", [](Engine& e) { return e.CreateObject("Single"); });
        Templates::Register("Packed", [](Engine& e) {
            GameObject* root = e.CreateObject("Packed");
            root->AddComponent<Recorder>();
            AddPacker(*root, *e.CreateObject("Mate", &root->transform()));
            return root;
        });
    }
    Engine engine;
};

TEST_F(CloneStorage, ACloneInAnOldClonesStorageIsNewInEveryWay) {
    GameObject* first = engine.Instantiate("Squad", Vec3(5, 0, 0), QuatIdentity());
    GameObject* lead = &first->transform().Find("Lead")->gameObject();
    Recorder* rec = first->GetComponent<Recorder>();
    const Ref<GameObject> oldSquad = first, oldLead = lead;
    const Ref<Recorder> oldRec = rec;
    const std::uint64_t oldId = first->instanceId();

    // Everything a clone's life can change.
    first->SetName("Renamed");
    first->SetTag("Enemy");
    first->SetLayer(7);
    first->transform().SetLocalScale(Vec3(2));
    lead->SetActive(false);
    first->AddComponent<Scripted>();
    engine.CreateObject("Extra", &first->transform());  // not the template's: freed, not kept
    engine.DontDestroyOnLoad(first);
    rec->buddy = lead;
    rec->team.emplace_back(rec);
    rec->logUpdates = true;
    rec->Invoke("Ping", 5);
    engine.RunFrames(3, 0.01f);
    ASSERT_EQ(rec->updates, 3);

    engine.Destroy(first);
    engine.Step(0.01f);
    EXPECT_EQ(engine.parkedObjectCount(), 3u);  // Squad, Lead, Tail
    EXPECT_FALSE(oldSquad);  // already while only kept, not just once reused
    EXPECT_FALSE(oldLead);
    EXPECT_FALSE(oldRec);
    journal().Take();

    GameObject* second = engine.Instantiate("Squad", Vec3(0, 0, 0), QuatIdentity());
    ASSERT_EQ(second, first);  // the same storage, or this test shows nothing
    EXPECT_EQ(engine.parkedObjectCount(), 0u);

    EXPECT_FALSE(oldSquad);
    EXPECT_FALSE(oldLead);
    EXPECT_NE(second->instanceId(), oldId);
    EXPECT_EQ(Ref<GameObject>(second).get(), second);

    EXPECT_EQ(second->name(), "Squad");
    EXPECT_EQ(second->tag(), "Untagged");
    EXPECT_EQ(second->layer(), 0);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_FALSE(second->destroyQueued());
    EXPECT_FALSE(second->survivesLoads());
    EXPECT_EQ(second->transform().localScale(), Vec3(1));
    EXPECT_EQ(second->transform().position(), Vec3(0));
    ASSERT_EQ(second->components().size(), 1u);
    Recorder* fresh = second->GetComponent<Recorder>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->updates, 0);
    EXPECT_FALSE(fresh->logUpdates);
    EXPECT_FALSE(fresh->buddy);
    EXPECT_TRUE(fresh->team.empty());
    EXPECT_FALSE(fresh->IsInvoking());

    ASSERT_EQ(second->transform().childCount(), 2u);
    GameObject& newLead = second->transform().GetChild(0)->gameObject();
    GameObject& newTail = second->transform().GetChild(1)->gameObject();
    EXPECT_EQ(newLead.name(), "Lead");
    EXPECT_EQ(newTail.name(), "Tail");
    EXPECT_EQ(newLead.transform().parent(), &second->transform());
    EXPECT_EQ(newLead.tag(), "Leader");
    EXPECT_EQ(newLead.layer(), 3);
    EXPECT_TRUE(newLead.activeInHierarchy());
    EXPECT_EQ(newLead.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(newLead.transform().childCount(), 0u);
    EXPECT_TRUE(newTail.components().empty());
    EXPECT_EQ(engine.FindAny("Renamed"), nullptr);
    EXPECT_EQ(engine.Find("Squad/Lead"), &newLead);
    EXPECT_EQ(engine.objectCount(), 3u);

    // Woken as any clone, and the old clone's delayed call died with it.
    EXPECT_EQ(journal().Take(), "Squad.Awake Squad.OnEnable Lead.Awake Lead.OnEnable");
    engine.RunFrames(600, 0.01f);
    EXPECT_EQ(journal().Take().find("Ping"), std::string::npos);
    EXPECT_EQ(fresh->updates, 600);
}

TEST_F(CloneStorage, StorageGoesOnlyToItsTemplateAndOnlyOnceItsObjectIsGone) {
    GameObject* squad = engine.Instantiate("Squad", Vec3(0), QuatIdentity());
    GameObject* single = engine.Instantiate("Single", Vec3(0), QuatIdentity());
    // Lead leaves the squad before it goes: it lives on and its storage stays its own.
    GameObject* lead = &squad->transform().Find("Lead")->gameObject();
    const Ref<GameObject> leadRef = lead;
    lead->transform().SetParent(nullptr);
    engine.Destroy(squad);
    engine.Destroy(single);
    EXPECT_EQ(engine.parkedObjectCount(), 3u);  // Squad, Tail, Single

    GameObject* again = engine.Instantiate("Single", Vec3(0), QuatIdentity());
    EXPECT_EQ(again, single);
    GameObject* squad2 = engine.Instantiate("Squad", Vec3(0), QuatIdentity());
    EXPECT_EQ(squad2, squad);
    EXPECT_EQ(leadRef.get(), lead);
    EXPECT_NE(squad2->transform().Find("Lead"), &lead->transform());
    EXPECT_NE(lead->GetComponent<Recorder>(), nullptr);

    // A scene load keeps nothing for later clones.
    engine.Destroy(squad2);
    EXPECT_GT(engine.parkedObjectCount(), 0u);
    engine.RegisterScene("Next", 1, [](Engine&) {});
    ASSERT_TRUE(engine.LoadScene("Next"));
    EXPECT_EQ(engine.parkedObjectCount(), 0u);
}

TEST_F(CloneStorage, AComponentInAnOldComponentsPlaceGetsItsRoomButNothingElse) {
    GameObject* first = engine.Instantiate("Packed", Vec3(0), QuatIdentity());
    auto* old = first->GetComponent<Packer>();
    for (int i = 0; i < 100; ++i) old->numbers.push_back(i);  // a life's worth of growth
    old->mates.emplace_back(first);
    old->preset.push_back(3);
    old->notes.assign(20, std::string(40, 'x'));
    const int* numbers = old->numbers.data();
    const std::size_t numbersRoom = old->numbers.capacity();
    const std::string* notes = old->notes.data();
    const Ref<GameObject> oldMate = &first->transform().GetChild(0)->gameObject();
    engine.Destroy(first);
    engine.Step(0.01f);

    GameObject* second = engine.Instantiate("Packed", Vec3(0), QuatIdentity());
    ASSERT_EQ(second, first);
    auto* fresh = second->GetComponent<Packer>();
    // The content's values only, in the old room.
    EXPECT_EQ(fresh->numbers, (std::vector<int>{7, 8}));
    EXPECT_EQ(fresh->numbers.data(), numbers);
    EXPECT_EQ(fresh->numbers.capacity(), numbersRoom);
    ASSERT_EQ(fresh->mates.size(), 1u);
    EXPECT_EQ(fresh->mates[0].get(), &second->transform().GetChild(0)->gameObject());
    EXPECT_FALSE(oldMate);
    EXPECT_TRUE(fresh->notes.empty());
    EXPECT_EQ(fresh->notes.data(), notes);
    EXPECT_EQ(fresh->preset, (std::vector<float>{1, 2}));  // contents of its own are kept

    // Room goes only to the same type in the same place: a build that adds the two in the
    // other order gets none.
    engine.Destroy(second);
    engine.Step(0.01f);
    Templates::Register("Packed", [](Engine& e) {
        GameObject* root = e.CreateObject("Packed");
        AddPacker(*root, *e.CreateObject("Mate", &root->transform()));
        root->AddComponent<Recorder>();
        return root;
    });
    GameObject* third = engine.Instantiate("Packed", Vec3(0), QuatIdentity());
    ASSERT_EQ(third, first);
    auto* moved = third->GetComponent<Packer>();
    EXPECT_EQ(moved->numbers, (std::vector<int>{7, 8}));
    EXPECT_NE(moved->numbers.data(), numbers);
    EXPECT_TRUE(moved->notes.empty());
    EXPECT_EQ(moved->notes.capacity(), 0u);
    EXPECT_EQ(third->GetComponent<Recorder>()->scores.capacity(), 0u);
}

TEST_F(CloneStorage, WarmedStorageWakesNothingAndServesTheNextClones) {
    const Template* squad = Templates::Find("Squad");
    engine.WarmClones(squad, 2);
    engine.WarmClones(Templates::Find("Packed"), 1);
    EXPECT_EQ(journal().Take(), "");  // built and parked, never woken
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(engine.parkedObjectCount(), 2 * 3 + 2u);
    engine.WarmClones(squad, 2);  // there already
    EXPECT_EQ(engine.parkedObjectCount(), 8u);
    engine.WarmClones(squad, 3);  // one more
    EXPECT_EQ(engine.parkedObjectCount(), 11u);
    EXPECT_EQ(journal().Take(), "");

    GameObject* a = engine.Instantiate("Squad", Vec3(0), QuatIdentity());
    GameObject* b = engine.Instantiate("Squad", Vec3(0), QuatIdentity());
    GameObject* p = engine.Instantiate("Packed", Vec3(0), QuatIdentity());
    EXPECT_EQ(engine.parkedObjectCount(), 3u);  // all three from it; one squad still waits
    EXPECT_NE(a, b);
    EXPECT_EQ(journal().Take(),
              "Squad.Awake Squad.OnEnable Lead.Awake Lead.OnEnable "
              "Squad.Awake Squad.OnEnable Lead.Awake Lead.OnEnable Packed.Awake Packed.OnEnable");
    EXPECT_EQ(engine.objectCount(), 8u);
    // A list the component only fills once it runs got its room when the storage was made.
    auto* packer = p->GetComponent<Packer>();
    EXPECT_TRUE(packer->notes.empty());
    EXPECT_GE(packer->notes.capacity(), Packer::kNotes);
    EXPECT_EQ(packer->numbers, (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace zs::test
