// A limb jointed to a trunk under a kinematic root, as a zombie's ragdoll is built: the joint
// waits while the bones are animated, holds the pose they fall from, and keeps the two
// bodies from colliding unless asked.

#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"

namespace zs::test {
namespace {

class CharacterJointTest : public PhysicsFixture {
protected:
    CharacterJointTest() {
        Floor();
        root = engine.CreateObject("Zombie");
        root->transform().SetPosition({0, 1, 0});
        root->AddComponent<Rigidbody>()->SetKinematic(true);
        trunk = Box("Trunk", {0, 0.5f, 0}, {0.4f, 0.5f, 0.25f}, &root->transform());
        trunkBody = trunk->AddComponent<Rigidbody>();
        trunkBody->SetKinematic(true);
        // Touching the trunk's side, hanging from its shoulder.
        limb = Box("Arm", {0.25f, 0.5f, 0}, {0.12f, 0.5f, 0.12f}, &trunk->transform());
        limb->SetActive(false);  // set up as a scene or clone is, before it wakes
        limbBody = limb->AddComponent<Rigidbody>();
        limbBody->SetKinematic(true);
        joint = limb->AddComponent<CharacterJoint>();
        joint->connectedBody = Ref<Rigidbody>(trunkBody);
        joint->anchor = {0, 0.25f, 0};
        joint->axis = {0, 1, 0};
        joint->swingLimit = 60;
        joint->twistLimit = 10;
        limb->SetActive(true);
    }

    void Fall() {
        trunkBody->SetKinematic(false);
        limbBody->SetKinematic(false);
    }
    int InForce() const { return world->bullet()->getNumConstraints(); }
    // Where the limb's pivot is, in the trunk's space: the joint keeps it still.
    Vec3 PivotInTrunk() const {
        const Vec3 world = limb->transform().TransformPoint(joint->anchor);
        return trunk->transform().InverseTransformPoint(world);
    }

    GameObject* root;
    GameObject* trunk;
    GameObject* limb;
    Rigidbody* trunkBody;
    Rigidbody* limbBody;
    CharacterJoint* joint;
};

TEST_F(CharacterJointTest, WaitsWhileAnimatedAndHoldsWhileBothBodiesFall) {
    Seconds(0.1f);
    EXPECT_EQ(world->jointCount(), 1u);
    EXPECT_EQ(InForce(), 0);  // both bones are part of the root's kinematic body
    Fall();
    Seconds(0.02f);
    EXPECT_EQ(InForce(), 1);
    limbBody->SetKinematic(true);  // held by a kinematic limb: still a joint
    Seconds(0.02f);
    EXPECT_EQ(InForce(), 1);
    trunkBody->SetKinematic(true);  // animated again: grouped under the root once more
    Seconds(0.02f);
    EXPECT_EQ(InForce(), 0);
    Fall();
    Seconds(0.02f);
    EXPECT_EQ(InForce(), 1);
}

TEST_F(CharacterJointTest, FallsFromTheAnimatedPoseAndStaysJoined) {
    // The "animation" swings the arm forward and pulls it away before death.
    limb->transform().SetLocalPosition({0.3f, 0.45f, 0.1f});
    limb->transform().SetLocalRotation(AngleAxis(40, Vec3(1, 0, 0)));
    Seconds(0.1f);
    const Vec3 before = PivotInTrunk();
    Fall();
    limbBody->AddForce({0, 0, 4}, ForceMode::VelocityChange);  // a shot to the arm
    Seconds(2);
    EXPECT_LT(trunk->transform().position().y, 0.5f);  // fell to the floor
    EXPECT_LT(glm::length(PivotInTrunk() - before), 0.03f);
}

TEST_F(CharacterJointTest, JoinedBodiesCollideOnlyWhenAsked) {
    struct Case {
        bool enableCollision;
        bool collide;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.enableCollision);
        joint->SetEnabled(false);
        joint->enableCollision = c.enableCollision;
        joint->SetEnabled(true);
        Fall();
        Seconds(0.02f);
        ASSERT_EQ(InForce(), 1);
        EXPECT_EQ(world->bullet()->getDispatcher()->needsCollision(trunkBody->bulletBody(), limbBody->bulletBody()),
                  c.collide);
    }
}

TEST_F(CharacterJointTest, DisablingOrDestroyingLetsGo) {
    Fall();
    Seconds(0.02f);
    limb->SetActive(false);
    EXPECT_EQ(world->jointCount(), 0u);
    EXPECT_EQ(InForce(), 0);
    limb->SetActive(true);
    Seconds(0.02f);
    EXPECT_EQ(InForce(), 1);
    engine.Destroy(root);
    Seconds(0.1f);  // and the world steps on
    EXPECT_EQ(world->jointCount(), 0u);
    EXPECT_EQ(InForce(), 0);
}

TEST_F(CharacterJointTest, BadSetUpIsNamedAndInert) {
    struct Case {
        const char* name;
        bool withBody;
        bool connectToSelf;
        const char* problem;
    };
    for (const Case c : {Case{"NoTarget", true, false, "no connectedBody"},
                         Case{"Self", true, true, "connectedBody is its own body"},
                         Case{"NoBody", false, false, "no Rigidbody on its object"}}) {
        SCOPED_TRACE(c.name);
        Log::Drain();
        GameObject* go = engine.CreateObject(c.name);
        go->SetActive(false);
        Rigidbody* own = c.withBody ? go->AddComponent<Rigidbody>() : nullptr;
        auto* j = go->AddComponent<CharacterJoint>();
        if (c.connectToSelf) j->connectedBody = Ref<Rigidbody>(own);
        if (!c.withBody) j->connectedBody = Ref<Rigidbody>(trunkBody);
        go->SetActive(true);
        EXPECT_EQ(j->constraint(), nullptr);
        EXPECT_EQ(world->jointCount(), 1u);  // the fixture's own
        bool named = false;
        for (const LogLine& line : Log::Drain())
            named |= line.level == LogLevel::Error && line.text.find(std::string("'") + c.name + "'") != std::string::npos &&
                     line.text.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named);
        engine.Destroy(go);
    }
}

}  // namespace
}  // namespace zs::test
