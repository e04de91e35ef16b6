// A three-bone chain: kinematic bones follow their transforms; dynamic ones fall, joined.

#include "PhysicsFixture.h"
#include "platform/physics/Ragdoll.h"

namespace zs::test {
namespace {

class RagdollTest : public PhysicsFixture {
protected:
    // Stacks the bones 0.4 m apart, at world heights 1, 1.4 and 1.8. The index i is shared by
    // bones, defs and the ragdoll's bodies, and parent = i - 1 makes a chain: -1 for the hips,
    // which have no parent, then 0 and 1. That gives two joints for three bones.
    RagdollTest() {
        Floor();
        root = engine.CreateObject("Zombie");
        root->transform().SetPosition({0, 1, 0});
        Transform* hips = &engine.CreateObject("Hips", &root->transform())->transform();
        Transform* spine = &engine.CreateObject("Spine", hips)->transform();
        spine->SetLocalPosition({0, 0.4f, 0});
        Transform* head = &engine.CreateObject("Head", spine)->transform();
        head->SetLocalPosition({0, 0.4f, 0});
        bones = {hips, spine, head};
        ragdoll = root->AddComponent<Ragdoll>();
        std::vector<RagdollBone> defs(3);
        for (int i = 0; i < 3; ++i) {
            defs[i].bone = bones[i];
            defs[i].parent = i - 1;
            defs[i].length = 0.3f;
        }
        defs[2].joint = RagdollJoint::Hinge;
        // An ASSERT can't be used here, because it returns a value-less statement that
        // constructors don't allow in gtest.
        EXPECT_TRUE(ragdoll->Build(defs));
    }
    GameObject* root;
    std::vector<Transform*> bones;
    Ragdoll* ragdoll;
};

TEST_F(RagdollTest, KinematicUntilSwitchedThenFallsAndStaysJoined) {
    EXPECT_EQ(world->jointCount(), 2u);
    for (auto& b : ragdoll->bodies()) EXPECT_TRUE(b->isKinematic());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bones[2]->position().y, 1.8f);  // held by the "animation"
    root->transform().SetPosition({2, 1, 0});
    Seconds(0.1f);
    EXPECT_NEAR(bones[2]->position().x, 2, 1e-4f);

    ragdoll->SetDynamic(true);
    // Has to follow SetDynamic, since a kinematic body ignores forces.
    ragdoll->bodies()[2]->AddForce({3, 0, 0}, ForceMode::VelocityChange);  // a shot to the head
    Seconds(3);
    for (Transform* b : bones) EXPECT_LT(b->position().y, 0.5f);  // collapsed to the floor
    // The joints must keep the 0.4 m spacing the bones were built with, give or take 5 cm.
    EXPECT_NEAR(glm::length(bones[1]->position() - bones[0]->position()), 0.4f, 0.05f);
    EXPECT_NEAR(glm::length(bones[2]->position() - bones[1]->position()), 0.4f, 0.05f);
}

TEST_F(RagdollTest, DestroyingTheZombieDropsItsJoints) {
    engine.Destroy(root);
    // Read before any frame runs, so the joints must go together with the object.
    EXPECT_EQ(world->jointCount(), 0u);
    Seconds(0.1f);  // and the world steps on
}

// The second entry names its own index as parent. Build must refuse the list before it leaves a
// body behind on the bone.
TEST_F(RagdollTest, BadBoneListIsRefused) {
    GameObject* other = engine.CreateObject("Other");
    std::vector<RagdollBone> defs(2);
    defs[0].bone = &other->transform();
    defs[1].bone = &other->transform();
    defs[1].parent = 1;  // itself
    EXPECT_FALSE(other->AddComponent<Ragdoll>()->Build(defs));
    EXPECT_EQ(other->GetComponent<Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace zs::test
