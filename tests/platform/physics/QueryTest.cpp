// Ray and sphere queries against a small known scene.

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace zs::test {
namespace {

class QueryTest : public PhysicsFixture {
protected:
    QueryTest() {
        Floor();
        Box("WallFar", {0, 1, 5}, {4, 4, 1});                       // front face z = 4.5
        Box("WallNear", {0, 1, 3}, {4, 4, 0.2f})->SetLayer(9);       // front face z = 2.9
        crate = Box("Crate", {5, 0.5f, 0}, {1, 1, 1});               // top y = 1
        crateBody = crate->AddComponent<Rigidbody>();
        crateBody->SetKinematic(true);
        lid = Box("Lid", {0, 1, 0}, {1, 1, 1}, &crate->transform());  // top y = 2
        lid->SetLayer(9);
    }
    GameObject* crate;
    GameObject* lid;
    Rigidbody* crateBody;
};

struct RayCase {
    const char* what;
    Vec3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    const char* expected;  // hit object, or "" for no hit
    float distance;
};

TEST_F(QueryTest, RaysFindTheNearestHitOnAllowedLayersWithinRange) {
    const RayCase cases[] = {
        {"nearest of two walls", {0, 1, 0}, {0, 0, 1}, 100, Physics::kAllLayers, "WallNear", 2.9f},
        {"layer 9 masked out", {0, 1, 0}, {0, 0, 1}, 100, Physics::AllLayersExcept(9), "WallFar", 4.5f},
        {"out of range", {0, 1, 0}, {0, 0, 1}, 2.5f, Physics::kAllLayers, "", 0},
        {"unnormalised direction", {0, 1, 0}, {0, 0, 7}, 100, Physics::kAllLayers, "WallNear", 2.9f},
        {"child collider of a body", {5, 5, 0}, {0, -1, 0}, 100, Physics::kAllLayers, "Lid", 3},
        {"child masked: the body's own", {5, 5, 0}, {0, -1, 0}, 100, Physics::AllLayersExcept(9), "Crate", 4},
        {"floor", {-5, 5, -5}, {0, -1, 0}, 1000, Physics::kAllLayers, "Floor", 5},
        {"nothing above", {0, 1, 0}, {0, 1, 0}, 1000, Physics::kAllLayers, "", 0},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, 1000, Physics::kAllLayers, "", 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        ASSERT_EQ(got, c.expected[0] != 0);
        if (!got) continue;
        ASSERT_NE(hit.gameObject(), nullptr);
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 1e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1, 1e-3f);
    }
}

TEST_F(QueryTest, ChildColliderHitReportsItsBody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Lid");
    EXPECT_EQ(hit.rigidbody(), crateBody);
}

TEST_F(QueryTest, QueriesSeeObjectsMovedAndRemovedThisFrame) {
    engine.Find("WallNear")->transform().SetPosition({20, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "WallFar");

    // A hit kept in a field reads empty once its collider is destroyed.
    engine.Destroy(engine.Find("WallFar"));
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 30));
}

TEST_F(QueryTest, SphereOverlapReturnsTouchedCollidersOnAllowedLayers) {
    std::vector<Collider*> found;
    auto names = [&] {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->gameObject().name());
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 3.8f}, 0.8f, found), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{"WallFar", "WallNear"}));
    Physics::OverlapSphere({0, 1, 3.8f}, 0.8f, found, Physics::AllLayersExcept(9));
    EXPECT_EQ(names(), (std::vector<std::string>{"WallFar"}));
    Physics::OverlapSphere({0, 1, 3.8f}, 0.3f, found);
    EXPECT_TRUE(found.empty());

    // Both colliders of the compound crate, each reporting the body.
    Physics::OverlapSphere({5, 1, 0}, 0.2f, found);
    EXPECT_EQ(names(), (std::vector<std::string>{"Crate", "Lid"}));
    for (Collider* c : found) EXPECT_EQ(c->attachedRigidbody(), crateBody);

    auto fresh = Physics::OverlapSphere({5, 2, 0}, 0.2f);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->gameObject().name(), "Lid");
}

TEST_F(QueryTest, TriggersCanBeLeftOutOfQueries) {
    GameObject* zone = Box("Zone", {0, 1, 1}, {2, 2, 0.5f});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers, TriggerQuery::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "WallNear");
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 1}, 0.1f, Physics::kAllLayers, TriggerQuery::Ignore).empty());
}

}  // namespace
}  // namespace zs::test
