// Grenade fuse, barrel and mine explosions: their timing, re-tagging and effects.
#include "GameplayTestKit.h"
#include "gameplay/BarrelManager.h"
#include "gameplay/Grenade.h"
#include "gameplay/LandMineManager.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace gameplay_test {
namespace {

class Explosives : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        zs::Templates::Register("TestBlast", [this](zs::Engine& e) {
            ++effects;
            return e.CreateObject("TestBlast");
        });
    }
    void TearDown() override {
        zs::Templates::Clear();
        GameplayFixture::TearDown();
    }
    int effects = 0;
};

// Rides on a grenade and notes what became of it: when it was switched off (and whether by
// its own switch), and when it was removed.
struct GrenadeFate {
    std::uint64_t offAt = 0, removedAt = 0;
    bool switchedOff = false;
};
class GrenadeWatch : public zs::Component {
    ZS_COMPONENT(GrenadeWatch)
public:
    GrenadeFate* fate = nullptr;
    void OnDisable() override {
        fate->offAt = zs::Time::frameCount();
        fate->switchedOff = !gameObject().activeSelf();
    }
    void OnDestroy() override { fate->removedAt = zs::Time::frameCount(); }
};
ZS_REFLECT(GrenadeWatch) {}

TEST_F(Explosives, GrenadeGoesOffOnceAfterItsFuseThenSwitchesOffAndGoes) {
    zs::GameObject* g = engine.CreateObject("Grenade");
    auto* grenade = g->AddComponent<Grenade>();
    GrenadeFate fate;
    g->AddComponent<GrenadeWatch>()->fate = &fate;
    g->transform().SetPosition({0, 0, 0});
    const zs::Ref<zs::GameObject> ref = g;
    Seconds(2.96f);
    ASSERT_TRUE(g->activeSelf());
    EXPECT_FALSE(grenade->hasExploded);
    EXPECT_EQ(fate.offAt, 0u);
    g->transform().SetPosition({4, 0, 1});  // still rolling
    Seconds(0.06f);
    // Spent for good: switched off in the frame it went off and gone at that frame's end, so
    // it can neither go off again nor linger, one more for every throw of a level.
    EXPECT_TRUE(fate.switchedOff);
    EXPECT_GT(fate.offAt, 0u);
    EXPECT_EQ(fate.removedAt, fate.offAt);
    EXPECT_FALSE(ref);
}

TEST_F(Explosives, BarrelRetagsShowsOneEffectAndIsRemovedAfterOnePointFiveSeconds) {
    zs::GameObject* b = engine.CreateObject("Barrel");
    b->SetTag("Barrel_Exp");
    b->transform().SetPosition({2, 0, 3});
    auto* barrel = b->AddComponent<BarrelManager>();
    barrel->BarrelExpParticle = "TestBlast";
    zs::Ref<zs::GameObject> ref = b;
    Frames(1);
    barrel->Call_Explosion();
    EXPECT_EQ(b->tag(), "Untagged");
    ASSERT_EQ(effects, 1);
    zs::GameObject* fx = engine.Find("TestBlast");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().position(), zs::Vec3(2, 0, 3));
    zs::Ref<zs::GameObject> fxRef = fx;
    Seconds(1.4f);
    ASSERT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
    Seconds(3.3f);
    ASSERT_TRUE(fxRef);
    Seconds(0.2f);
    EXPECT_FALSE(fxRef);
}

TEST_F(Explosives, MineExplodesHalfASecondAfterItsTriggerAndOnlyOnce) {
    zs::GameObject* m = engine.CreateObject("Mine");
    m->SetTag("LandMine_Exp");
    auto* mine = m->AddComponent<LandMineManager>();
    mine->LandMineExpParticle = "TestBlast";
    Frames(1);
    mine->Explosion_Call();
    Seconds(0.1f);
    mine->Explosion_Call();  // a second trigger while armed
    Seconds(0.36f);
    EXPECT_EQ(m->tag(), "LandMine_Exp");
    EXPECT_EQ(effects, 0);
    Seconds(0.06f);
    EXPECT_EQ(m->tag(), "None");
    EXPECT_EQ(effects, 1);
    Seconds(1);
    EXPECT_EQ(effects, 1);
}

TEST_F(Explosives, UnknownEffectTemplateIsSkipped) {
    zs::GameObject* b = engine.CreateObject("Barrel");
    auto* barrel = b->AddComponent<BarrelManager>();
    barrel->BarrelExpParticle = "NoSuchBlast";
    Frames(1);
    barrel->Call_Explosion();
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(b->tag(), "Untagged");
}

}  // namespace
}  // namespace gameplay_test
