// Stances, standing up with the jump key, the after-animation aim and the prone hand IK.

#include "PlayerScene.h"

#include "platform/engine/Transform.h"
#include "platform/input/Key.h"

namespace player_test {
namespace {

using S = Playercontrol::Playerstates;

// Puts the player through its stances and checks what each one sets in the animator, in the
// control's own fields and at the camera target. A table drives the stance operations, each row
// starting from another stance, and the remaining tests go through the toggles, the jump key, the
// aiming after the animation and the camera's height. The tests build on the PlayerScene level and
// advance it frame by frame, because jumps, bone aiming and camera movement show only after the
// engine has run.
struct StanceCase {
    const char* name;
    S state;
    S before;  // a different stance to start from
    const char* trigger;
    bool idle, crouch, prone;
    float upper, proneLayer, camHeight;
};

class StanceTable : public PlayerScene, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(StanceTable, SetsEveryListedValue) {
    const StanceCase& c = GetParam();
    // Starting from another stance makes the values change rather than merely be there already:
    // the Idle row comes from Prone, so layer 1 must go from 0 to 1 and layer 2 from 1 to 0.
    Enter(c.before);
    Frames(5);
    Enter(c.state);
    EXPECT_TRUE(anim->GetBool(c.trigger));
    EXPECT_EQ(anim->GetBool("Isprone"), c.prone);
    EXPECT_EQ(anim->GetBool("Idlemode"), c.idle);
    EXPECT_EQ(anim->GetBool("Crouchmode"), c.crouch);
    EXPECT_EQ(anim->GetBool("Pronemode"), c.prone);
    EXPECT_EQ(anim->GetLayerWeight(1), c.upper);
    EXPECT_EQ(anim->GetLayerWeight(2), c.proneLayer);
    EXPECT_EQ(pc->IsCrouching, c.crouch);
    EXPECT_EQ(pc->IsProne, c.prone);
    EXPECT_EQ(pc->Camyoffsetval, c.camHeight);
    EXPECT_EQ(pc->Previouscamyoffset, c.camHeight);
    EXPECT_EQ(pc->Currentplayerstate, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Stances, StanceTable,
    ::testing::Values(
        StanceCase{"Idle", S::Normal, S::Prone, "Idle",
                   true, false, false, 1, 0, 4},
        StanceCase{"Crouch", S::Crouch, S::Prone, "Crouch", false, true, false, 1, 0, 3},
        StanceCase{"Prone", S::Prone, S::Crouch, "Prone", false, false, true, 0, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerScene, TogglesGoBetweenTheStanceAndStanding) {
    pc->CheckCrouch();
    EXPECT_EQ(pc->Currentplayerstate, S::Crouch);
    pc->CheckCrouch();
    EXPECT_EQ(pc->Currentplayerstate, S::Normal);
    pc->CheckProne();
    EXPECT_EQ(pc->Currentplayerstate, S::Prone);
    pc->CheckProne();
    EXPECT_EQ(pc->Currentplayerstate, S::Normal);
}

class JumpToStand : public PlayerScene, public ::testing::WithParamInterface<S> {};

// One press must serve one purpose. The key stays down for 40 frames, about 0.67 s, so a jump that
// followed the standing up would have time to show in the highest point reached.
TEST_P(JumpToStand, TheJumpKeyStandsUpAndDoesNotJumpUntilPressedAgain) {
    Seconds(0.5f);  // settled on the floor
    const float ground = CharacterPos().y;
    Enter(GetParam());
    Frames(2);

    script->HoldKey(zs::Key::Space);
    float highest = ground;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, CharacterPos().y);
    }
    EXPECT_EQ(pc->Currentplayerstate, S::Normal);
    EXPECT_LT(highest, ground + 0.02f) << "stood up and jumped in one press";

    // The release gets an input frame of its own, so the second hold counts as a new press and not
    // as the old one going on.
    script->ReleaseKey(zs::Key::Space);
    script->NextFrame();
    script->HoldKey(zs::Key::Space);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        highest = std::max(highest, CharacterPos().y);
    }
    // The highest point carries over from the first press, but that was held under 0.02 above the
    // ground, so only the second press can lift it past 0.3.
    EXPECT_GT(highest, ground + 0.3f) << "a new press while standing jumps";
}

INSTANTIATE_TEST_SUITE_P(Stances, JumpToStand, ::testing::Values(S::Crouch, S::Prone),
                         [](const auto& info) {
                             return info.param == S::Crouch ? "Crouch" : "Prone";
                         });

TEST_F(PlayerScene, TheJumpButtonFlagJumpsWhileStanding) {
    Seconds(0.5f);
    const float ground = CharacterPos().y;
    links.jump = true;
    Frames(10);
    EXPECT_GT(CharacterPos().y, ground + 0.3f);
}

// After the animation: the chest (unless prone) and the head face the aim point; prone and
// not reloading, the left hand goes to its grip.
TEST_F(PlayerScene, AimsTheUpperBodyAndHoldsTheGunWithTheLeftHandWhileProne) {
    const zs::Vec3 target = pc->Target->transform().position();
    auto facing = [&](zs::GameObject* bone) {
        const zs::Transform& t = bone->transform();
        // The dot product of two unit vectors is the cosine of the angle between them: above 0.999
        // means within about 2.6 degrees of the target, below 0.5 means more than 60 degrees off.
        return glm::dot(t.forward(), glm::normalize(target - t.position()));
    };
    zs::GameObject* chest = pc->Chest.get();
    zs::GameObject* headBone = pc->head.get();
    ASSERT_TRUE(chest && headBone);

    Frames(2);
    EXPECT_GT(facing(chest), 0.999f);
    EXPECT_GT(facing(headBone), 0.999f);
    EXPECT_EQ(anim->GetIKPositionWeight(zs::IKGoal::LeftHand), 0);

    // Turns the chest well away from the target first. Otherwise it would still face the target
    // from the standing frames, and the check could not tell whether prone leaves it alone.
    chest->transform().SetLocalRotation(zs::EulerToQuat({0, 90, 0}));
    pc->Pronenow();
    Frames(2);
    EXPECT_LT(facing(chest), 0.5f) << "a prone chest is left to the animation";
    EXPECT_GT(facing(headBone), 0.999f);
    EXPECT_EQ(anim->GetIKPositionWeight(zs::IKGoal::LeftHand), 1);
    EXPECT_EQ(anim->GetIKRotationWeight(zs::IKGoal::LeftHand), 1);
    EXPECT_LT(glm::distance(anim->GetIKPosition(zs::IKGoal::LeftHand),
                            leftHand->transform().position()), 1e-4f);

    pc->Reloadnow();
    Frames(2);
    EXPECT_EQ(anim->GetIKPositionWeight(zs::IKGoal::LeftHand), 0) << "the reload needs the hand";
}

TEST_F(PlayerScene, CameraTargetFollowsTheStanceHeight) {
    Seconds(4);
    EXPECT_NEAR(cameraTarget->transform().localPosition().y, 4, 0.01f);
    pc->Pronenow();
    Seconds(0.5f);
    // Half a second into the move from 4 to 2 the height must still be above 2.1, which a jump
    // straight to the new height would fail.
    const float midway = cameraTarget->transform().localPosition().y;
    EXPECT_GT(midway, 2.1f) << "moves there gradually";
    Seconds(4);
    EXPECT_NEAR(cameraTarget->transform().localPosition().y, 2, 0.01f);
}

}  // namespace
}  // namespace player_test
