// Trigger and collision notifications after the physics step.

#include "PhysicsFixture.h"
#include "platform/engine/Reflect.h"

namespace zs::test {
namespace {

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, FallingBallReportsOneCollisionToBothSides) {
    auto* floorLog = Floor()->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 2, 0}, 0.5f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(2);  // falls, bounces a little, rests
    EXPECT_EQ(ballLog->lines, std::vector<std::string>{"collision:Floor"});
    EXPECT_EQ(floorLog->lines, std::vector<std::string>{"collision:Ball"});
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const CollisionEvent& e = ballLog->collisions[0];
    EXPECT_NEAR(e.normal.y, 1, 1e-3f);           // from the floor toward the ball
    EXPECT_NEAR(e.point.y, 0, 0.05f);
    EXPECT_GT(e.relativeVelocity.y, 4);          // the floor "approaches" at impact speed
    EXPECT_EQ(e.rigidbody, nullptr);             // the floor is static
    EXPECT_EQ(floorLog->collisions[0].rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

// Bullet skips the pairs of sleeping bodies; their contact must still count as begun.
TEST_F(ContactTest, RestingPairStaysEnteredThroughSleepAndWaking) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 1, 0}, 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    Seconds(5);
    auto* rb = ball->GetComponent<Rigidbody>();
    ASSERT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    Seconds(0.5f);
    EXPECT_EQ(log->lines, std::vector<std::string>{"collision:Floor"});
    // A new pair with a sleeper still reports (again after each bounce off it).
    Seconds(3);
    ASSERT_TRUE(rb->IsSleeping());
    Ball("Other", {0, 3, 0}, 0.25f);
    Seconds(2);
    EXPECT_GE(log->Count("collision:Other"), 1);
}

TEST_F(ContactTest, TriggerReportsEnterOnceAndDoesNotBlock) {
    Floor();
    GameObject* zone = Box("Zone", {0, 3, 0}, {3, 1, 3});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 6, 0}, 0.25f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(2);
    EXPECT_EQ(zoneLog->lines, std::vector<std::string>{"trigger:Ball"});
    EXPECT_EQ(ballLog->lines, (std::vector<std::string>{"trigger:Zone", "collision:Floor"}));
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f);  // fell through to the floor
}

TEST_F(ContactTest, KinematicAndStaticNeverReportToEachOther) {
    auto* floorLog = Floor()->AddComponent<ContactLog>();
    GameObject* mover = Box("Mover", {0, 2, 0}, {1, 1, 1});
    mover->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* moverLog = mover->AddComponent<ContactLog>();
    for (int i = 0; i < 50; ++i) {
        mover->transform().SetPosition({0, 2 - i * 0.05f, 0});  // sinks into the floor
        engine.Step(0.02f);
    }
    EXPECT_TRUE(floorLog->lines.empty());
    EXPECT_TRUE(moverLog->lines.empty());
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    Floor();
    GameObject* cart = engine.CreateObject("Cart");
    cart->transform().SetPosition({0, 2, 0});
    cart->AddComponent<Rigidbody>();
    auto* cartLog = cart->AddComponent<ContactLog>();
    GameObject* wheel = Box("Wheel", {0, -0.5f, 0}, {0.5f, 0.5f, 0.5f}, &cart->transform());
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    Seconds(2);
    EXPECT_EQ(wheelLog->Count("collision:Floor"), 1);
    EXPECT_EQ(cartLog->Count("collision:Floor"), 1);
    // The body rests on its child: cart origin 0.5 above the wheel centre, wheel 0.25 tall halves.
    EXPECT_NEAR(cart->transform().position().y, 0.75f, 0.05f);
}

// A handler that gives the other object a body (the obstacle push) is safe mid-delivery.
class GiveBody : public Component {
    ZS_COMPONENT(GiveBody)
public:
    void OnCollisionEnter(const CollisionEvent& e) override {
        if (e.gameObject->CompareTag("Obstacle") && !e.gameObject->GetComponent<Rigidbody>()) {
            auto* rb = e.gameObject->AddComponent<Rigidbody>();
            rb->SetMass(30);
            rb->AddForce({0, 0, 60}, ForceMode::Impulse);
        }
    }
};

TEST_F(ContactTest, HandlerMayTurnAStaticObstacleIntoABody) {
    Floor();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->SetTag("Obstacle");
    GameObject* ball = Ball("Ball", {0, 2, 0}, 0.25f);
    ball->AddComponent<GiveBody>();
    Seconds(1);
    Rigidbody* rb = crate->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_GT(crate->transform().position().z, 0.5f);  // pushed along +Z at about 2 m/s
}

}  // namespace

ZS_REFLECT(GiveBody) {}

}  // namespace zs::test
