// Throwing grenades and placing time bombs.

#include "PlayerScene.h"

#include "platform/physics/Rigidbody.h"
#include "state/StaticVariables.h"

namespace player_test {
namespace {

using zs::StaticVariables;

zs::GameObject* Named(zs::Engine& e, std::string_view name) {
    for (const auto& o : e.objects())
        if (o && o->name() == name && !o->destroyQueued()) return o.get();
    return nullptr;
}

TEST_F(PlayerScene, AGrenadeLeavesTheHandHalfASecondAfterTheThrowAndEndsTheZoom) {
    StaticVariables::_iGrenadeCount = 2;
    pc->Zoombuttonclicked();
    Seconds(0.5f);
    pc->Throwgrenade();
    EXPECT_FALSE(pc->IsZoom);
    EXPECT_TRUE(links.crosshair);
    EXPECT_TRUE(anim->GetBool("Idlethrowgrenade"));

    Seconds(0.4f);
    EXPECT_EQ(CountNamed("TestGrenade"), 0);
    EXPECT_EQ(StaticVariables::_iGrenadeCount.Get(), 2);

    const zs::Vec3 hand = pc->Granadepos->transform().position();
    const zs::Vec3 aim = camera->transform().forward();
    Frames(6);
    zs::GameObject* grenade = Named(engine, "TestGrenade");
    ASSERT_NE(grenade, nullptr);
    EXPECT_LT(glm::distance(grenade->transform().position(), hand), 2.0f);
    const zs::Vec3 v = grenade->GetComponent<zs::Rigidbody>()->velocity();
    EXPECT_GT(glm::dot(glm::normalize(v), aim), 0.98f);
    EXPECT_NEAR(glm::length(v), 15, 1.0f);
    EXPECT_EQ(StaticVariables::_iGrenadeCount.Get(), 1);
    EXPECT_EQ(links.calls, std::vector<std::string>{"GrenadesChanged"});
}

TEST_F(PlayerScene, TwoQuickThrowsWithOneGrenadeLeftThrowOne) {
    StaticVariables::_iGrenadeCount = 1;
    pc->Throwgrenade();
    Frames(3);
    pc->Throwgrenade();  // the count still reads 1: the first has not left the hand
    Seconds(1);
    EXPECT_EQ(CountNamed("TestGrenade"), 1);
    EXPECT_EQ(StaticVariables::_iGrenadeCount.Get(), 0);
}

// The wall test casts from the camera's home toward the character (the character's own
// layer is skipped), 5 units.
TEST_F(PlayerScene, TimeBombsGoOnAWallAheadOrFourUnitsInFrontOfTheCharacter) {
    const zs::Template* bombTemplate = pc->TimeBombprefab;
    ASSERT_NE(bombTemplate, nullptr);
    auto lastBomb = [&] { return pc->mlist_TimeBombs.back().get(); };
    InfoLines();

    // No wall within 5: 4 units ahead, with the template's own rotation.
    pc->SetTimeBomb();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"No hit..."});
    EXPECT_FALSE(pc->_isHit);
    ASSERT_EQ(pc->mlist_TimeBombs.size(), 1u);
    const zs::Vec3 ahead = CharacterPos() + character->transform().forward() * 4.0f;
    EXPECT_LT(glm::distance(lastBomb()->transform().position(), ahead), 1e-3f);
    EXPECT_NEAR(lastBomb()->transform().eulerAngles().y, 90, 0.01f);

    // A wall between the camera and the character.
    zs::GameObject* wall = Box("Wall", {0, 4, -2}, {6, 6, 0.2f}, "Wall");
    Frames(1);
    pc->SetTimeBomb();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"Wall hit..."});
    EXPECT_TRUE(pc->_isHit);
    ASSERT_EQ(pc->mlist_TimeBombs.size(), 2u);
    const zs::RaycastHit& h = rig->_hit;
    EXPECT_NEAR(h.point.z, -2.1f, 1e-3f);
    EXPECT_LT(glm::distance(lastBomb()->transform().position(), h.point), 1e-4f);
    const zs::Quat fromNormal = zs::EulerToQuat(h.normal);
    EXPECT_GT(std::fabs(glm::dot(lastBomb()->transform().rotation(), fromNormal)), 0.9999f);

    // Something else there: the last result stands.
    wall->SetTag("Untagged");
    pc->SetTimeBomb();
    EXPECT_TRUE(InfoLines().empty());
    EXPECT_TRUE(pc->_isHit);
}

}  // namespace
}  // namespace player_test
