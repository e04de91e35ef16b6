// The character controller: walking, walls, steps, falling and landing, hit reports.

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"

namespace zs::test {
namespace {

// Puts a player with a controller and a contact log on the floor, then drives it as game code
// would: the tests call Walk and check where the feet end up.
class ControllerTest : public PhysicsFixture {
protected:
    ControllerTest() {
        Floor();
        player = engine.CreateObject("Player");
        player->transform().SetPosition({0, 0.05f, 0});
        cc = player->AddComponent<CharacterController>();
        // The centre sits 1 m above the origin, so the object's position is the feet.
        cc->SetCenter({0, 1, 0});
        log = player->AddComponent<ContactLog>();
    }

    /// Walks at `speed` (m/s, horizontal) with gravity for `seconds`, one Move per frame.
    void Walk(Vec3 speed, float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under 50 still gives 50
        // frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            engine.Step(0.02f);
            // Grounded is the result of the previous Move. The steady -1 m/s presses the capsule
            // 0.02 m down each frame to keep contact; in the air gravity accumulates, and vy
            // carries over between calls.
            vy = cc->isGrounded() ? -1.0f : vy - 9.81f * 0.02f;
            cc->Move((speed + Vec3(0, vy, 0)) * 0.02f);
        }
    }
    Vec3 feet() const { return player->transform().position(); }

    GameObject* player;
    CharacterController* cc;
    ContactLog* log;
    float vy = 0;
};

TEST_F(ControllerTest, WalksAFloorAndStaysGrounded) {
    Walk({2, 0, 0}, 1);
    EXPECT_NEAR(feet().x, 2, 0.05f);
    EXPECT_NEAR(feet().y, 0, cc->skinWidth + 0.01f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().x, 2, 0.05f);
    EXPECT_GE(log->Count("hit:Floor"), 1);
}

TEST_F(ControllerTest, StopsAtAWallAndSlidesAlongIt) {
    Box("Wall", {3, 1, 0}, {1, 4, 20});  // face at x = 2.5
    Walk({2, 0, 0}, 3);
    EXPECT_NEAR(feet().x, 2.5f - cc->radius, cc->skinWidth + 0.01f);
    EXPECT_TRUE(cc->collisionFlags() & kCollidedSides);
    EXPECT_GE(log->Count("hit:Wall"), 1);
    const float x = feet().x;
    // Only the Z part survives the wall: 2 m/s for 1 s gives 2 m.
    Walk({2, 0, 2}, 1);  // into the wall at 45 degrees: slides along +Z
    EXPECT_NEAR(feet().x, x, 0.01f);
    EXPECT_NEAR(feet().z, 2, 0.1f);
}

TEST_F(ControllerTest, ClimbsAStepButNotAWallTallerThanStepOffset) {
    Box("Step", {3, 0.1f, 0}, {2, 0.2f, 4});   // 0.2 tall, from x = 2 to 4
    Box("Ledge", {6, 0.3f, 0}, {2, 0.6f, 4});  // 0.6 tall, from x = 5 to 7
    Walk({2, 0, 0}, 1.5f);
    EXPECT_GT(feet().x, 2.2f);
    EXPECT_NEAR(feet().y, 0.2f, cc->skinWidth + 0.01f);
    EXPECT_TRUE(cc->isGrounded());
    // Unblocked, this would end near x = 7. The ledge still rises 0.4 m above the step's top.
    Walk({2, 0, 0}, 2);
    EXPECT_NEAR(feet().x, 5 - cc->radius, cc->skinWidth + 0.01f);  // blocked by the ledge
}

TEST_F(ControllerTest, FallsAndLands) {
    player->transform().SetPosition({0, 3, 0});
    // Five frames fall only about 0.06 m, so the player is still in the air.
    Walk({0, 0, 0}, 0.1f);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, 0);
    EXPECT_LT(feet().y, 3);
    Walk({0, 0, 0}, 1.5f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 0, cc->skinWidth + 0.01f);
}

TEST_F(ControllerTest, DisabledControllerDoesNotMoveAndIsNotHitByRays) {
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({1, 0, 0}), kCollidedNone);
    EXPECT_EQ(feet(), Vec3(0, 0.05f, 0));
    RaycastHit hit;
    // The ray passes through the capsule's middle and above the floor, so a disabled controller
    // leaves nothing to hit.
    ASSERT_TRUE(world->Raycast({0, 1, -5}, {0, 0, 1}, hit, 10, ~0u, true) == false);
    cc->SetEnabled(true);
    ASSERT_TRUE(world->Raycast({0, 1, -5}, {0, 0, 1}, hit, 10, ~0u, true));
    EXPECT_EQ(hit.gameObject(), player);
}

TEST_F(ControllerTest, IsPushedOutOfGeometryItWasPlacedIn) {
    // Its near face is at x = 0.05, just beside the capsule's axis.
    Box("Pillar", {0.3f, 1, 0}, {0.5f, 2, 0.5f});  // overlaps the capsule
    Walk({0, 0, 0}, 0.1f);
    std::vector<Collider*> touching;
    // The probe is 0.05 m slimmer than the capsule, so merely touching the pillar does not count
    // as overlap.
    world->OverlapSphere(feet() + Vec3(0, 1, 0), cc->radius - 0.05f, touching, ~0u, false);
    EXPECT_EQ(std::count_if(touching.begin(), touching.end(),
                            [](Collider* c) { return c->gameObject().name() == "Pillar"; }),
              0);
}

}  // namespace
}  // namespace zs::test
