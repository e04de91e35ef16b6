// Forces, explosion falloff and the kinematic switch.

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace zs::test {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // Without gravity or angular drag, a ball's velocity shows just what the test applied to it.
    Rigidbody* FloatingBall(Vec3 pos, float mass = 2) {
        Rigidbody* rb = Ball("B", pos, 0.25f, mass)->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        return rb;
    }
};

// For 10 units on 2 kg, the expected speeds are 0.1 for Force, 0.2 for Acceleration, 5 for Impulse
// and 10 for VelocityChange. Only the first two depend on the step length, and only the first and
// third on the mass.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndTimeAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, for 10 units on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = FloatingBall({0, 5, 0});
        rb->AddForce({10, 0, 0}, c.mode);
        engine.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
        // Continuous forces last one step only.
        engine.Step(0.02f);
        // A force that carried over would show here as twice the speed, such as 0.2 in place of
        // 0.1.
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
        // Each case puts its ball at the same spot, so the last one has to go first.
        engine.Destroy(&rb->gameObject());
    }
}

// The speed is 100 / 2 × (1 − distance / 4): at 1 m that is 50 × 0.75 = 37.5, and beyond the 4 m
// radius it is zero.
TEST_F(RigidbodyTest, ExplosionPushFallsOffLinearlyWithDistance) {
    struct Case {
        float distance;
        float expectedSpeed;  // impulse 100 on 2 kg, radius 4
    } cases[] = {{1, 37.5f}, {2, 25}, {3, 12.5f}, {5, 0}};
    const Vec3 centre{0, 5, 0};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) bodies.push_back(FloatingBall(centre + Vec3(c.distance, 0, 0)));
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(100, centre, 4, 0, ForceMode::Impulse);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        // Read without a step in between, as an impulse changes the velocity at once.
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expectedSpeed, 1e-3f);
        EXPECT_NEAR(bodies[i]->velocity().y, 0, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ExplosionUpwardModifierLiftsAndZeroRadiusHasNoFalloff) {
    Rigidbody* lifted = FloatingBall({2, 5, 0});
    // The modifier of 2 lowers the centre for the direction only; the falloff still uses the true
    // distance of 2 m. Half of 100 on 2 kg gives a speed of 25, shared equally between x and y.
    lifted->AddExplosionForce(100, {0, 5, 0}, 4, 2, ForceMode::Impulse);
    // Direction from (0, 3, 0) to (2, 5, 0): 45 degrees up; strength 100 × (1 − 2/4).
    EXPECT_NEAR(lifted->velocity().x, 25 * 0.70710678f, 1e-3f);
    EXPECT_NEAR(lifted->velocity().y, 25 * 0.70710678f, 1e-3f);

    // With radius 0 the full 100 / 2 = 50 arrives even at 50 m.
    Rigidbody* far = FloatingBall({50, 5, 0});
    far->AddExplosionForce(100, {0, 5, 0}, 0, 0, ForceMode::Impulse);
    EXPECT_NEAR(far->velocity().x, 50, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicFollowsTransformAndFallsOnceSwitchedOff) {
    Floor();
    GameObject* go = Ball("B", {0, 3, 0}, 0.5f);
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(go->transform().position().y, 3);  // gravity ignored
    go->transform().SetPosition({1, 4, 0});
    Seconds(0.1f);
    EXPECT_EQ(go->transform().position(), Vec3(1, 4, 0));
    // The impulse must be dropped, not saved up: on 1 kg it would give 100 m/s along x, while the
    // last check expects x to stay at 1.
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);  // ignored while kinematic
    rb->SetKinematic(false);
    Seconds(2);
    EXPECT_NEAR(go->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(go->transform().position().x, 1, 0.05f);
}

TEST_F(RigidbodyTest, DestroyedBodyLeavesItsCollidersStatic) {
    Floor();
    GameObject* go = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    Seconds(0.2f);
    EXPECT_LT(go->transform().position().y, 3);
    // Destroys the component alone; the object and its BoxCollider live on.
    engine.Destroy(rb);
    const float y = go->transform().position().y;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(go->transform().position().y, y);  // stays where it was
    RaycastHit hit;
    // The crate hangs above the floor, so the ray would report the floor if the collider had gone
    // with the body.
    ASSERT_TRUE(world->Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~0u, true));
    EXPECT_EQ(hit.gameObject(), go);
}

TEST_F(RigidbodyTest, ChildColliderMovedOnASleepingBodyIsFoundAtItsNewPlace) {
    Floor();
    GameObject* cart = engine.CreateObject("Cart");
    cart->transform().SetPosition({0, 0.5f, 0});
    cart->AddComponent<Rigidbody>();
    Box("Base", {0, 0, 0}, {1, 1, 1}, &cart->transform());
    GameObject* flag = Box("Flag", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, &cart->transform());
    Seconds(5);
    // The test means something only if the body is asleep when its child moves.
    ASSERT_TRUE(cart->GetComponent<Rigidbody>()->IsSleeping());
    flag->transform().SetLocalPosition({3, 1, 0});
    RaycastHit hit;
    // A query still using the old place would miss the flag at x = 3 and hit the floor below.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), flag);
}

}  // namespace
}  // namespace zs::test
