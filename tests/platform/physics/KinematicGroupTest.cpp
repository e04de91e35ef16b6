// Kinematic bodies below a kinematic body (an animated zombie's bones) share its Bullet body;
// each leaves the group when it or the body above turns dynamic. What the game sees must not
// change: rays find the bone, blows are reported, a released bone falls on its own.

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

namespace zs::test {
namespace {

class KinematicGroupTest : public PhysicsFixture {
protected:
    KinematicGroupTest() {
        Floor();
        root = engine.CreateObject("Zombie");
        root->transform().SetPosition({0, 0, 0});
        rootBody = root->AddComponent<Rigidbody>();
        rootBody->SetKinematic(true);
        torso = Bone("Torso", {0, 1.3f, 0}, &root->transform());
        head = Bone("Head", {0, 0.5f, 0}, &torso->transform());
        leg = Bone("Leg", {0, 0.5f, 0}, &root->transform());
        world->Sync();
    }
    GameObject* Bone(const char* name, Vec3 local, Transform* parent) {
        GameObject* go = Box(name, local, {0.3f, 0.3f, 0.3f}, parent);
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        return go;
    }
    int BulletObjects() const { return world->bullet()->getNumCollisionObjects(); }
    std::string RayHit(Vec3 from) {
        RaycastHit hit;
        return Physics::Raycast(from, Vec3(1, 0, 0), hit, 20) ? hit.gameObject()->name() : "";
    }
    Rigidbody* body(GameObject* go) { return go->GetComponent<Rigidbody>(); }

    GameObject* root;
    Rigidbody* rootBody;
    GameObject *torso, *head, *leg;
};

TEST_F(KinematicGroupTest, BonesShareTheRootsBodyAndRaysStillFindEachBone) {
    EXPECT_EQ(BulletObjects(), 2);  // the floor and the zombie
    for (GameObject* b : {torso, head, leg}) {
        EXPECT_TRUE(body(b)->grouped()) << b->name();
        EXPECT_EQ(b->GetComponent<Collider>()->attachedRigidbody(), rootBody) << b->name();
    }
    EXPECT_EQ(RayHit({-3, 1.8f, 0}), "Head");
    EXPECT_EQ(RayHit({-3, 1.3f, 0}), "Torso");
    // The zombie walks and bends: the rays follow this frame's pose.
    root->transform().SetPosition({2, 0, 0});
    head->transform().SetLocalPosition({0, 0.2f, 0});
    EXPECT_EQ(RayHit({-3, 1.5f, 0}), "Head");
    EXPECT_EQ(RayHit({-3, 1.8f, 0}), "");
    // Walking alone carries the bones along; a skeleton posed in one go moves them too.
    root->transform().SetPosition({1, 0, 0});
    EXPECT_EQ(RayHit({-3, 1.5f, 0}), "Head");
    head->transform().SetLocalPose({0, 0.6f, 0}, Quat(1, 0, 0, 0));
    EXPECT_EQ(RayHit({-3, 1.9f, 0}), "Head");
    EXPECT_EQ(RayHit({-3, 1.5f, 0}), "");
}

TEST_F(KinematicGroupTest, RaysMeasureTheNearestBoneOfTheLayersAsked) {
    // From above, straight down: the head (top at 1.95), then the torso (top at 1.45).
    auto down = [](std::uint32_t mask) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, mask)) return std::string("-");
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        return hit.gameObject()->name() + "@" + std::to_string(static_cast<int>(std::lround(hit.point.y * 100)));
    };
    head->SetLayer(9);
    EXPECT_EQ(down(Physics::kAllLayers), "Head@195");
    EXPECT_EQ(down(Physics::AllLayersExcept(9)), "Torso@145");
    // A bone whose shape has no closed form: the whole body is left to Bullet, same answers.
    GameObject* arm = engine.CreateObject("Arm");
    arm->transform().SetParent(&torso->transform(), false);
    arm->transform().SetLocalPosition({1, 0, 0});
    arm->AddComponent<CapsuleCollider>();
    arm->AddComponent<Rigidbody>()->SetKinematic(true);
    world->Sync();
    EXPECT_EQ(down(Physics::kAllLayers), "Head@195");
    EXPECT_EQ(down(Physics::AllLayersExcept(9)), "Torso@145");
}

TEST_F(KinematicGroupTest, ABoneOrTheRootTurningDynamicLeavesTheGroup) {
    // One bone falls: it gets its own body, the rest stay grouped.
    body(leg)->SetKinematic(false);
    EXPECT_FALSE(body(leg)->grouped());
    EXPECT_TRUE(body(head)->grouped());
    Seconds(1);
    EXPECT_LT(leg->transform().position().y, 0.3f) << "the released bone fell";
    EXPECT_NEAR(torso->transform().position().y, 1.3f, 1e-4f) << "the grouped ones kept their pose";
    // The root turns dynamic: nothing is grouped under a dynamic body; the head stays with
    // the torso, kinematic above it.
    rootBody->SetKinematic(false);
    EXPECT_FALSE(body(torso)->grouped());
    EXPECT_TRUE(body(head)->grouped());
    world->Sync();
    EXPECT_EQ(head->GetComponent<Collider>()->attachedRigidbody(), body(torso));
    EXPECT_EQ(BulletObjects(), 4);  // floor, root, torso, leg
    // And back: kinematic again, the kinematic bones rejoin.
    rootBody->SetKinematic(true);
    world->Sync();
    EXPECT_TRUE(body(torso)->grouped());
    EXPECT_EQ(body(torso)->GetComponent<Collider>()->attachedRigidbody(), rootBody);
}

TEST_F(KinematicGroupTest, DisablingOrDestroyingTheRootReleasesItsBones) {
    rootBody->SetEnabled(false);
    EXPECT_FALSE(body(torso)->grouped());   // its own body now, hosting the head
    EXPECT_TRUE(body(head)->grouped());
    world->Sync();
    EXPECT_EQ(head->GetComponent<Collider>()->attachedRigidbody(), body(torso));
    EXPECT_EQ(RayHit({-3, 1.8f, 0}), "Head");
    engine.DestroyImmediate(root);
    world->Sync();
    EXPECT_EQ(BulletObjects(), 1);
}

TEST_F(KinematicGroupTest, ABlowOnAGroupedBoneReachesTheBoneAndTheRoot) {
    auto* boneLog = head->AddComponent<ContactLog>();
    auto* rootLog = root->AddComponent<ContactLog>();
    Ball("Stone", {0, 3, 0}, 0.1f);
    Seconds(1);
    EXPECT_EQ(boneLog->Count("collision:Stone"), 1);
    EXPECT_EQ(rootLog->Count("collision:Stone"), 1);
}

}  // namespace
}  // namespace zs::test
