// Disableit / DestroyAfter switch their object off a fixed time after each activation, so a
// pooled effect is free again; DestroyExplosion removes its object after its lifetime.
#include "GameplayTestKit.h"
#include "gameplay/DestroyAfter.h"
#include "gameplay/DestroyExplosion.h"
#include "gameplay/Disableit.h"

namespace gameplay_test {
namespace {

struct SwitchCase {
    const char* name;
    void (*add)(zs::GameObject&);
};

class SwitchOff : public GameplayFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOff, FreesTheEffectPointOneFiveSecondsAfterEachShowing) {
    zs::GameObject* fx = engine.CreateObject("BloodHit");
    GetParam().add(*fx);
    for (int showing = 0; showing < 2; ++showing) {
        Seconds(0.14f);
        ASSERT_TRUE(fx->activeSelf()) << "showing " << showing;
        Seconds(0.02f);
        ASSERT_FALSE(fx->activeSelf()) << "showing " << showing;
        Seconds(1);
        fx->SetActive(true);  // the pool hands it out again
    }
}

TEST_P(SwitchOff, EarlySwitchOffDoesNotCutTheNextShowingShort) {
    zs::GameObject* fx = engine.CreateObject("BloodHit");
    GetParam().add(*fx);
    Seconds(0.1f);
    fx->SetActive(false);
    fx->SetActive(true);
    Seconds(0.1f);  // 0.2 s after the first showing, 0.1 s into the second
    EXPECT_TRUE(fx->activeSelf());
    Seconds(0.06f);
    EXPECT_FALSE(fx->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchOff,
    ::testing::Values(SwitchCase{"Disableit", [](zs::GameObject& o) { o.AddComponent<Disableit>(); }},
                      SwitchCase{"DestroyAfter", [](zs::GameObject& o) { o.AddComponent<DestroyAfter>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayFixture, DestroyExplosionRemovesItsObjectAfterItsLifetime) {
    zs::GameObject* fx = engine.CreateObject("Blast");
    fx->AddComponent<DestroyExplosion>();
    zs::Ref<zs::GameObject> ref = fx;
    Seconds(4.9f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->destroyQueued());
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace gameplay_test
