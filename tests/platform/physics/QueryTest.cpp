// Ray, sphere and sweep queries against a small known scene.

#include <btBulletDynamicsCommon.h>

#include <random>

#include "PhysicsFixture.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayShapes.h"
#include "platform/physics/SphereCollider.h"

namespace zs::test {
namespace {

class QueryTest : public PhysicsFixture {
protected:
    // The lid is a child at local y = 1 of a crate centred at y = 0.5, so it spans y = 1 to 2 and
    // sits flush on the crate. It gets no Rigidbody of its own, which makes the two boxes one
    // compound under crateBody. The body is kinematic so that gravity can't move the scene. Layer
    // 9 holds WallNear and the lid, so masking it out uncovers WallFar and the crate behind them.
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

// One ray and its expected answer. The distance is in metres along the normalised direction and is
// not looked at when no hit is expected.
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
        // A non-empty expected name means a hit is due. This is an ASSERT because the checks below
        // read the hit.
        ASSERT_EQ(got, c.expected[0] != 0);
        // Leaving here on a miss also keeps the zero direction case away from glm::normalize
        // below, which would divide by zero.
        if (!got) continue;
        ASSERT_NE(hit.gameObject(), nullptr);
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 1e-3f);
        // The rays that hit in this table meet an axis-aligned face square on, so the outward
        // normal is exactly opposite to the direction.
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1, 1e-3f);
    }
}

// The collider in a hit is the child that was struck, while the body is the one on its parent.
TEST_F(QueryTest, ChildColliderHitReportsItsBody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Lid");
    EXPECT_EQ(hit.rigidbody(), crateBody);
}

TEST_F(QueryTest, QueriesSeeObjectsMovedAndRemovedThisFrame) {
    // No frame runs between these changes and the queries, so a query has to pick up the new
    // position by itself. At x = 20 the 4 m wide wall covers x = 18 to 22 and no longer blocks the
    // ray along x = 0.
    engine.Find("WallNear")->transform().SetPosition({20, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "WallFar");

    // A hit kept in a field reads empty once its collider is destroyed.
    engine.Destroy(engine.Find("WallFar"));
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.gameObject(), nullptr);
    // With one wall moved aside and the other destroyed, nothing is left along this line.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 30));
}

// Static-only queries sync just the static side, yet see what changed earlier in the frame;
// what they leave (bodies, their new bones) the next full query still sees.
TEST_F(QueryTest, StaticQueriesSeeStaticChangesOfThisFrame) {
    world->Sync();
    Box("NewPost", {-8, 1, 0}, {1, 2, 1});                                   // made this frame
    engine.Find("WallNear")->transform().SetPosition({0, 1, -3});            // moved this frame
    Box("Arm", {0, 1, -2}, {0.5f, 0.5f, 0.5f}, &crate->transform());         // a body's new bone
    crate->transform().SetPosition({5, 0.5f, 8});                            // the body walks
    struct Case {
        const char* what;
        Vec3 origin, direction;
        const char* expected;
    } cases[] = {
        {"a static box made this frame", {0, 1, 0}, {-1, 0, 0}, "NewPost"},
        {"a static box moved this frame", {0, 1, 0}, {0, 0, -1}, "WallNear"},
        {"not a body's bones", {5, 1.5f, 4}, {0, 0, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = Physics::SphereCastStatic(c.origin, 0.1f, c.direction, hit, 20);
        ASSERT_EQ(got, c.expected[0] != 0);
        if (got) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected);
        }
    }
    std::vector<Collider*> found;
    ASSERT_EQ(Physics::OverlapSphereStatic({-8, 1, 0}, 0.2f, found), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "NewPost");
    RaycastHit hit;  // a query of everything takes in the body's move and its new bone
    ASSERT_TRUE(Physics::Raycast({5, 1.5f, 4}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.gameObject()->name(), "Arm");
    EXPECT_NEAR(hit.distance, 1.75f, 1e-3f);  // the arm, at z 6 since the walk
}

// A zombie's bones are one compound; a ray is tested only against the bones it passes near.
TEST_F(QueryTest, RaysThroughABodyOfBonesHitTheBoneTheyMeetFirst) {
    GameObject* body = engine.CreateObject("Body");
    body->transform().SetPosition({-6, 6, -6});  // clear of the scene's floor and walls
    body->transform().SetRotation(EulerToQuat({10, 35, 0}));
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    std::vector<Collider*> bones;
    for (int i = 0; i < 6; ++i) {
        GameObject* bone = Box("Bone" + std::to_string(i), {0.3f * (i % 3) - 0.3f, 0.4f * i - 1, 0.1f * i},
                               {0.2f + 0.05f * i, 0.4f, 0.15f}, &body->transform());
        bone->transform().SetLocalRotation(EulerToQuat({15.0f * i, 40.0f * i, 0}));
        bones.push_back(bone->GetComponent<Collider>());
    }
    GameObject* head = engine.CreateObject("Head", &body->transform());
    head->transform().SetLocalPosition({0, 1.6f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.13f);
    bones.push_back(head->GetComponent<Collider>());

    // The fixed seed repeats the same rays on each run, so the ray number in a failure message can
    // be followed up.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1);
    const btVector3 centre = ToBt(body->transform().position());
    for (int i = 0; i < 2000; ++i) {
        const btVector3 from = centre + 2.5f * btVector3(u(rng), u(rng), u(rng));
        const btVector3 to = centre + 2.5f * btVector3(u(rng), u(rng), u(rng));
        // Every bone by itself, in closed form: the nearest hit decides.
        const Collider* nearest = nullptr;
        // Fractions run from 0 at from to 1 at to. Starting at 1 with a strict comparison accepts
        // only hits before the end of the segment.
        btScalar best = 1;
        for (const Collider* c : bones) {
            const Vec3 scale = c->transform().lossyScale();
            std::unique_ptr<btCollisionShape> shape;
            // btBoxShape takes half extents, hence the 0.5. The scale matters for boxes only here,
            // as the head is left unscaled.
            if (auto* box = dynamic_cast<const BoxCollider*>(c)) shape = std::make_unique<btBoxShape>(ToBt(box->size() * scale * 0.5f));
            else shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider*>(c)->radius());
            bool hits = false;
            RayShapeHit h;
            // The return value says whether this kind of shape is handled at all; whether the ray
            // met it comes back in hits.
            ASSERT_TRUE(RayAgainstSimpleShape(from, to, *shape, ToBt(c->worldCenter(), c->transform().rotation()), hits, h));
            if (hits && h.fraction < best) best = h.fraction, nearest = c;
        }
        RaycastHit hit;
        const float length = (to - from).length();
        const bool got = world->Raycast(ToGlm(from), ToGlm(to - from), hit, length, Physics::kAllLayers, true);
        ASSERT_EQ(got, nearest != nullptr) << "ray " << i;
        if (!got) continue;
        EXPECT_EQ(hit.collider.get(), nearest) << "ray " << i;
        // The closed form yields a fraction of the segment and the world a distance, so the
        // fraction is multiplied by the segment's length.
        EXPECT_NEAR(hit.distance, best * length, 1e-4f) << "ray " << i;
    }
}

TEST_F(QueryTest, SphereOverlapReturnsTouchedCollidersOnAllowedLayers) {
    std::vector<Collider*> found;
    // Reads found by reference, so each call lists the latest query's result. Sorting keeps the
    // expectations independent of the order in which colliders are returned.
    auto names = [&] {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->gameObject().name());
        std::sort(n.begin(), n.end());
        return n;
    };
    // The centre is 0.7 m from both the back of WallNear (z = 3.1) and the front of WallFar (z =
    // 4.5): a radius of 0.8 touches both, and 0.3 below touches neither. The same vector is passed
    // again each time, so old results must not remain in it.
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

    // The sphere reaches down to y = 1.8, into the lid but well clear of the crate's top at y = 1.
    auto fresh = Physics::OverlapSphere({5, 2, 0}, 0.2f);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->gameObject().name(), "Lid");
}

// The zone's front face is at z = 0.75, ahead of WallNear at 2.9, so it is the first hit unless
// triggers are ignored.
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

// One capsule sweep. The fraction is the part of the way from from to to covered before contact,
// and a zero normal means the normal is not checked.
struct SweepCase {
    const char* what;
    Vec3 from, to;
    const char* self;      // object whose own Bullet object the sweep skips, or ""
    const char* expected;  // hit object, or "" for no hit
    float fraction;
    Vec3 normal;
};

// Expected fractions come from where the capsule's centre must stop. Against WallNear, 2.9 less
// the 0.3 radius is 2.6, out of a path of 2.8; onto the lid, the bottom is 0.6 below the centre,
// so it stops at y = 2.6 after 0.4 of 1.5 m. The cases starting at z = 2.65 already overlap the
// wall by 5 cm: moving in is blocked at once, moving out is let go.
TEST_F(QueryTest, SweepsStopAtTheFirstBlockingSurface) {
    Box("Zone", {0, 1, 1}, {2, 2, 0.5f})->GetComponent<BoxCollider>()->SetTrigger(true);
    Box("Post", {-5, 1, 0}, {1, 2, 1});  // its +z edge rounded by the 4 cm margin at x = -4.54, z = 0.46
    // No frame is run in this test, so the ball is still at its starting point although it has a
    // dynamic body.
    Ball("Ball", {0, 1, -3}, 0.5f);
    btCapsuleShape capsule(0.3f, 0.6f);  // 1.2 m tall, the bottom 0.6 below the centre
    world->Sync();  // sweeps, unlike the public queries, take the world as it is
    const SweepCase cases[] = {
        {"through a trigger to a wall", {0, 1, 0}, {0, 1, 2.8f}, "", "WallNear", 2.6f / 2.8f, {0, 0, -1}},
        {"past its own object", {0, 1, 0}, {0, 1, 4.4f}, "WallNear", "WallFar", 4.2f / 4.4f, {0, 0, -1}},
        {"onto a body's child", {5, 3, 0}, {5, 1.5f, 0}, "", "Lid", 0.4f / 1.5f, {0, 1, 0}},
        {"into a ball", {0, 1, 0}, {0, 1, -3}, "", "Ball", 2.2f / 3, {0, 0, 1}},
        {"down to the floor", {-10, 1, -10}, {-10, -1, -10}, "", "Floor", 0.2f, {0, 1, 0}},
        {"touching, moving in", {0, 1, 2.65f}, {0, 1, 4}, "", "WallNear", 0, {0, 0, -1}},
        {"touching, moving out", {0, 1, 2.65f}, {0, 1, 1.5f}, "", "", 0, {}},
        // Past the post's rounded edge: caught at a slant, let by when only grazed.
        {"a slanted edge", {-3, 1, 0.46f + 0.339f}, {-7, 1, 0.46f + 0.339f}, "", "Post",
         (3 - 4.54f + std::sqrt(0.34f * 0.34f - 0.339f * 0.339f)) / -4, {0, 0, 0}},
        {"a grazed edge", {-3, 1, 0.46f + 0.3398f}, {-7, 1, 0.46f + 0.3398f}, "", "", 0, {}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        const btCollisionObject* self = nullptr;
        const auto& objects = world->bullet()->getCollisionObjectArray();
        // Finds the Bullet object that belongs to the named game object; without a name the loop
        // does not run and self stays null.
        for (int i = 0; i < objects.size() && c.self[0]; ++i)
            if (Collider* o = world->ColliderOf(objects[i], -1); o && &o->gameObject() == engine.Find(c.self))
                self = objects[i];
        if (c.self[0]) {
            // Without this, a name that matches nothing would run the sweep with no object
            // skipped.
            ASSERT_NE(self, nullptr);
        }
        PhysicsWorld::SweepHit hit;
        const bool got = world->Sweep(&capsule, c.from, c.to, self, hit);
        ASSERT_EQ(got, c.expected[0] != 0);
        if (!got) continue;
        ASSERT_TRUE(hit.collider);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-3f);
        if (c.normal != Vec3(0)) {
            EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-3f);
        }
    }
}

// A scene's colliders join the simulation while it loads: the level's first frame, where
// every Start runs, must not also pay for putting the whole map into Bullet.
using SceneLoad = PhysicsFixture;
TEST_F(SceneLoad, ItsCollidersAreInTheSimulationBeforeItsFirstFrame) {
    engine.RegisterScene("Yard", 1, [this](Engine&) {
        Floor();
        Ball("Ball", {0, 2, 0}, 0.5f);
    });
    ASSERT_TRUE(engine.LoadScene("Yard"));
    EXPECT_EQ(world->bullet()->getNumCollisionObjects(), 2);
}

}  // namespace
}  // namespace zs::test
