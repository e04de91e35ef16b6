/*
 * Checks the IK pass and the lookup of bones. After the frame runs, the tests read which layers
 * the receiver was called for and which goals it left on the animator. Bones are looked up on the
 * animator directly, without stepping the engine.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.h"

namespace zs::test {
namespace {

TEST_F(AnimFixture, IKPassRunsForIKLayersOnlyAndGoalsLastOneFrame) {
    Play(TestRig());  // layer 2 "Hands" has the IK pass
    // A component that overrides OnAnimatorIK on an object without an animator is not called.
    auto* loner = engine.CreateObject("Loner")->AddComponent<Receiver>();
    Frames(1);
    EXPECT_EQ(receiver->ikLayers, std::vector<int>{2});
    EXPECT_TRUE(loner->ikLayers.empty());
    const IKGoalState& hand = animator->GetIKGoal(IKGoal::LeftHand);
    EXPECT_EQ(hand.position, Vec3(1, 2, 3));
    EXPECT_EQ(hand.positionWeight, 1.0f);
    EXPECT_EQ(hand.rotationWeight, 0.5f);
    EXPECT_EQ(animator->GetIKPositionWeight(IKGoal::RightHand), 0.0f);

    // The receiver is still called but sets nothing, so a weight of zero shows that last frame's
    // goal was cleared.
    receiver->setIK = false;
    Frames(1);
    EXPECT_EQ(animator->GetIKPositionWeight(IKGoal::LeftHand), 0.0f);

    receiver->SetEnabled(false);
    Frames(1);
    // Two entries from the first two frames; the disabled receiver adds none.
    EXPECT_EQ(receiver->ikLayers.size(), 2u);
}

TEST_F(AnimFixture, NoIKPassNoCall) {
    Play(FromText(R"({"name": "Plain", "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": {"length": 1, "loop": true}}]}]})"));
    Frames(3);
    EXPECT_TRUE(receiver->ikLayers.empty());
}

TEST_F(AnimFixture, BonesBindByNameOrExplicitlyAndNeverDangle) {
    Transform* hips = &engine.CreateObject("Hips", &object->transform())->transform();
    Transform* spine = &engine.CreateObject("Spine", hips)->transform();
    Transform* chest = &engine.CreateObject("Chest", spine)->transform();
    Transform* head = &engine.CreateObject("Head", chest)->transform();
    Transform* gunHand = &engine.CreateObject("Grip", chest)->transform();
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Chest), chest);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), head);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::LeftFoot), nullptr);
    // The object's name, Grip, differs from the bone's, so it has to be bound by hand.
    animator->SetBone(HumanBone::RightHand, gunHand);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightHand), gunHand);
    engine.Destroy(&head->gameObject());
    // No frame runs in between: the lookup must give null at once after Destroy.
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), nullptr);
    EXPECT_EQ(ParseHumanBone("UpperChest"), HumanBone::UpperChest);
    EXPECT_EQ(ParseHumanBone("Tail"), std::nullopt);
}

}  // namespace
}  // namespace zs::test
