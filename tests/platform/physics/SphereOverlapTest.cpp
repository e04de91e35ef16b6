// The world's sphere overlap answers boxes, spheres and capsules itself: it must find what
// Bullet's contact test finds, in the same order (a blast damages in that order).

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <random>

#include "PhysicsFixture.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsFlags.h"
#include "platform/physics/SphereShapes.h"

namespace zs::test {
namespace {

// Bullet's answer, with the world's rules: every solid, no triggers, up to kSphereTouch apart.
struct BulletOverlap : btCollisionWorld::ContactResultCallback {
    PhysicsWorld* world;
    const btCollisionObject* query;
    // Kept in the order Bullet first reports each collider, since the test compares order as well
    // as content.
    std::vector<Collider*> found;
    BulletOverlap(PhysicsWorld* w, const btCollisionObject* q) : world(w), query(q) {}
    // Replaces Bullet's own group and mask check, so collision filters drop nothing here; only the
    // object's kind and its trigger flag decide.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->getUserIndex2() != physics_flags::kKindNone && !(o->getUserIndex() & physics_flags::kTrigger);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Distance is negative in penetration and positive across a gap, so near misses up to
        // kSphereTouch still count as found.
        if (cp.getDistance() > kSphereTouch) return 0;
        // Bullet may pass the pair either way round; the side that isn't the query sphere is the
        // one hit.
        const btCollisionObjectWrapper* w = w0->getCollisionObject() == query ? w1 : w0;
        const btCollisionObject* o = w->getCollisionObject();
        // In a compound, m_index is the child's index, which picks one collider out of the body; a
        // plain shape has no children and asks with -1.
        Collider* c = world->ColliderOf(o, o->getCollisionShape()->isCompound() ? w->m_index : -1);
        // A collider can be reported more than once; only its first report fixes its place.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

class SphereOverlapTest : public PhysicsFixture {};

TEST_F(SphereOverlapTest, FindsWhatBulletFindsInItsOrder) {
    // Every shape and query draws from this one generator, so an added, removed or moved draw
    // changes all that come after it.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-6, 6), size(0.2f, 1.5f), turn(-3.1f, 3.1f);
    auto place = [&](GameObject* g) {
        g->transform().SetRotation(glm::quat(Vec3(turn(rng), turn(rng), turn(rng))));
    };
    for (int i = 0; i < 25; ++i) place(Box("Box" + std::to_string(i), {at(rng), at(rng), at(rng)}, {size(rng), size(rng), size(rng)}));
    for (int i = 0; i < 10; ++i) Ball("Ball" + std::to_string(i), {at(rng), at(rng), at(rng)}, size(rng) / 2)
                                     ->GetComponent<Rigidbody>()->SetKinematic(true);
    for (int i = 0; i < 10; ++i) {
        GameObject* g = engine.CreateObject("Capsule" + std::to_string(i));
        g->transform().SetPosition({at(rng), at(rng), at(rng)});
        place(g);
        auto* c = g->AddComponent<CapsuleCollider>();
        c->SetRadius(size(rng) / 3);
        c->SetHeight(size(rng) * 2);
        c->SetDirection(static_cast<int>(rng() % 3));
    }
    // Bodies of bones, as a zombie's: a few (scanned in child order) and many (a tree).
    for (int bones : {6, 20}) {
        GameObject* root = engine.CreateObject("Body" + std::to_string(bones));
        root->transform().SetPosition({at(rng), 0, at(rng)});
        root->AddComponent<Rigidbody>()->SetKinematic(true);
        for (int i = 0; i < bones; ++i) {
            GameObject* bone = Box("Bone", {at(rng) / 4, at(rng) / 4, at(rng) / 4}, Vec3(size(rng) / 2), &root->transform());
            if (i % 2 == 0) {  // a ball instead
                // Disabled rather than removed, so the bone keeps both components but only the
                // ball should be found.
                bone->GetComponent<BoxCollider>()->SetEnabled(false);
                bone->AddComponent<SphereCollider>()->SetRadius(size(rng) / 3);
            }
            place(bone);
        }
    }
    // Nothing moves after this, so one sync serves all 400 queries.
    world->Sync();

    btSphereShape sphere(1);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    std::vector<Collider*> ours;
    std::size_t hits = 0, compoundHits = 0;
    for (int q = 0; q < 400; ++q) {
        const Vec3 centre{at(rng), at(rng), at(rng)};
        const float radius = size(rng);
        // The query object points at this shape, so resizing it in place is enough.
        sphere.setUnscaledRadius(radius);
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
        // Made anew for each query because found only grows.
        BulletOverlap bullet(world, &query);
        world->bullet()->contactTest(&query, bullet);
        // The same vector is passed each time without clearing, so the comparison also requires
        // the call to replace old results.
        world->OverlapSphere(centre, radius, ours, ~0u, false);
        ASSERT_EQ(ours, bullet.found) << "query " << q << " at (" << centre.x << ", " << centre.y << ", " << centre.z
                                      << ") radius " << radius;
        hits += ours.size();
        for (Collider* c : ours) compoundHits += c->gameObject().name() == "Bone";
    }
    EXPECT_GT(hits, 100u) << compoundHits;  // the sweep met shapes often enough to mean something
    // Counted apart because the 45 loose shapes could pass the first bound alone, leaving the
    // compound path untested.
    EXPECT_GT(compoundHits, 20u) << hits;
}

}  // namespace
}  // namespace zs::test
