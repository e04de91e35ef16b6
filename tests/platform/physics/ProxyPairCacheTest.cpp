// The per-proxy pair cache must be a drop-in for Bullet's stock hashed cache: the same
// operations leave the same pairs in the same order (the narrowphase and the solver walk
// them in that order), and a removed proxy leaves no pair behind.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ProxyPairCache.h"

namespace zs::test {
namespace {

// Rejects some pairs, as the world's filter does, so refused adds are exercised too.
struct EveryThirdRefused : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // The sum is the same whichever proxy comes first, and twins get equal uids by being
        // created in the same order, so both caches refuse the same pairs. Uids 4 and 5 add up to
        // 9 and are refused; 4 and 6 give 10 and pass.
        return (a->getUid() + b->getUid()) % 3 != 0;
    }
};

// Two broadphases fed the same operations: one on the stock cache, one on ours.
struct Twin {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // The caches are declared before the broadphases that point to them, so they are destroyed
    // after them.
    btHashedOverlappingPairCache stock;
    ProxyPairCache ours;
    btDbvtBroadphase a{&stock}, b{&ours};
    EveryThirdRefused filter;
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> live;  // (stock, ours)
    // Uids are kept instead of pointers because a destroyed proxy's memory is freed, while its uid
    // can still be looked for in the pairs.
    std::vector<int> gone;  // uids of destroyed proxies

    Twin() {
        // Set before the first proxy exists, since creating one can already add pairs.
        stock.setOverlapFilterCallback(&filter);
        ours.setOverlapFilterCallback(&filter);
    }
    ~Twin() {
        for (auto [p, q] : live) {
            a.destroyProxy(p, &dispatcher);
            b.destroyProxy(q, &dispatcher);
        }
    }
    void Create(const btVector3& lo, const btVector3& hi) {
        // The two calls may be evaluated in either order, which is harmless because they touch
        // separate broadphases.
        live.emplace_back(a.createProxy(lo, hi, 0, nullptr, 1, -1, &dispatcher),
                          b.createProxy(lo, hi, 0, nullptr, 1, -1, &dispatcher));
    }
    void Move(std::size_t i, const btVector3& lo, const btVector3& hi) {
        a.setAabb(live[i].first, lo, hi, &dispatcher);
        b.setAabb(live[i].second, lo, hi, &dispatcher);
    }
    void Collide() {
        // Bullet walks the pair array here to drop pairs that no longer overlap, and one call may
        // check just a part of it. A cache with another order would therefore soon hold other
        // pairs too.
        a.calculateOverlappingPairs(&dispatcher);
        b.calculateOverlappingPairs(&dispatcher);
    }
    void Destroy(std::size_t i, bool cleanFirst) {
        // A copy, not a reference, because the entry is erased below.
        auto [p, q] = live[i];
        if (cleanFirst) {  // as btCollisionWorld::removeCollisionObject does
            stock.cleanProxyFromPairs(p, &dispatcher);
            ours.cleanProxyFromPairs(q, &dispatcher);
        }
        // The uid has to be read before destroyProxy frees q.
        gone.push_back(q->getUid());
        a.destroyProxy(p, &dispatcher);
        b.destroyProxy(q, &dispatcher);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
    void RemoveOnePair(std::size_t k) {
        if (stock.getNumOverlappingPairs() == 0) return;
        const btBroadphasePair& s = stock.getOverlappingPairArray()[static_cast<int>(k % stock.getNumOverlappingPairs())];
        // The pointers are copied out first: removing the pair changes the array that s refers
        // into.
        btBroadphaseProxy *p0 = s.m_pProxy0, *p1 = s.m_pProxy1;
        btBroadphaseProxy *q0 = nullptr, *q1 = nullptr;
        // A stock proxy means nothing to our cache, so both ends are translated through the live
        // list.
        for (auto [p, q] : live) {
            if (p == p0) q0 = q;
            if (p == p1) q1 = q;
        }
        stock.removeOverlappingPair(p0, p1, &dispatcher);
        ours.removeOverlappingPair(q0, q1, &dispatcher);
    }
    // Same pairs in the same order; each live proxy's list agrees with the array.
    void ExpectSame(const char* after) {
        SCOPED_TRACE(after);
        const auto& s = stock.getOverlappingPairArray();
        const auto& o = ours.getOverlappingPairArray();
        ASSERT_EQ(s.size(), o.size());
        for (int i = 0; i < s.size(); ++i) {
            // Twin proxies have different addresses, so uids identify them. A failed ASSERT leaves
            // just this function; the caller has to check for it.
            ASSERT_EQ(s[i].m_pProxy0->getUid(), o[i].m_pProxy0->getUid()) << "pair " << i;
            ASSERT_EQ(s[i].m_pProxy1->getUid(), o[i].m_pProxy1->getUid()) << "pair " << i;
        }
        for (auto [p, q] : live) {
            int inArray = 0;
            // A pair counts once for each of its two ends, so a proxy's total is the number of
            // pairs it takes part in.
            for (int i = 0; i < o.size(); ++i) inArray += (o[i].m_pProxy0 == q) + (o[i].m_pProxy1 == q);
            ASSERT_EQ(ours.pairCountOf(q), inArray) << "proxy " << q->getUid();
        }
        for (int i = 0; i < o.size(); ++i)
            for (int uid : gone)
                ASSERT_TRUE(o[i].m_pProxy0->getUid() != uid && o[i].m_pProxy1->getUid() != uid)
                    << "a pair of removed proxy " << uid << " is left";
    }
};

TEST(ProxyPairCache, SeededChurnMatchesTheStockCache) {
    for (unsigned seed : {1u, 2u, 3u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> at(0, 6), size(0.2f, 2.0f);
        auto box = [&](btVector3& lo, btVector3& hi) {
            // The order of these draws is up to the compiler, so a seed may give other boxes
            // elsewhere; both twins still receive the same one.
            lo = btVector3(at(rng), at(rng), at(rng));
            hi = lo + btVector3(size(rng), size(rng), size(rng));
        };
        Twin t;
        btVector3 lo, hi;
        for (int i = 0; i < 60; ++i) {
            box(lo, hi);
            t.Create(lo, hi);
        }
        t.Collide();
        t.ExpectSame("the first collide");
        for (int op = 0; op < 600; ++op) {
            // Draws 0 to 3 move a proxy, 4 and 5 destroy one, 6 and 7 create one, 8 and 9 remove a
            // pair. With no live proxies, 0 to 5 fall through to creation.
            const unsigned what = rng() % 10;
            if (what < 4 && !t.live.empty()) {
                box(lo, hi);
                t.Move(rng() % t.live.size(), lo, hi);
                t.Collide();
                t.ExpectSame("a move");
            } else if (what < 6 && !t.live.empty()) {
                // A 4 cleans the pairs first, a 5 leaves all the work to destroyProxy, so both
                // removal paths are compared.
                t.Destroy(rng() % t.live.size(), what == 4);
                t.ExpectSame("a proxy's removal");
            } else if (what < 8) {
                box(lo, hi);
                t.Create(lo, hi);
                t.Collide();
                t.ExpectSame("a new proxy");
            } else {
                t.RemoveOnePair(rng());
                t.ExpectSame("one pair's removal");
            }
            // Once the twins differ, further operations would only report consequences of the
            // first mismatch.
            if (HasFatalFailure()) return;
        }
    }
}

// Whole worlds: bodies falling into a heap, some removed and others added midway. The
// manifolds a removal frees and the pairs it drops come in the stock order, so every body
// ends exactly where it does with the stock cache.
struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Owned here, because a broadphase that is handed a cache does not delete it.
    std::unique_ptr<btOverlappingPairCache> cache;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape box{btVector3(0.3f, 0.2f, 0.25f)};
    btStaticPlaneShape floor{btVector3(0, 1, 0), 0};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit World(std::unique_ptr<btOverlappingPairCache> c) : cache(std::move(c)) {
        broadphase = std::make_unique<btDbvtBroadphase>(cache.get());
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), &solver, &config);
        // The floor is always bodies[0]; the test's random removals start at 1 to spare it.
        Add(btVector3(0, 0, 0), 0);
    }
    ~World() {
        for (auto& b : bodies)
            if (b->isInWorld()) world->removeRigidBody(b.get());
        world.reset();
        broadphase.reset();
    }
    void Add(const btVector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) box.calculateLocalInertia(mass, inertia);
        // Mass 0 makes a static body with the plane shape and zero inertia, any positive mass a
        // box. Without a motion state, Bullet takes the start transform set below.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, mass > 0 ? &box : static_cast<btCollisionShape*>(&floor), inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world->addRigidBody(bodies.back().get());
    }
};

TEST(ProxyPairCache, WorldWithRemovalsSimulatesAsWithTheStockCache) {
    World stock(std::make_unique<btHashedOverlappingPairCache>());
    World ours(std::make_unique<ProxyPairCache>());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spread(-1.5f, 1.5f);
    for (int frame = 0; frame < 240; ++frame) {
        // Frames 0, 4, ... 156 add 40 boxes, dropped from heights rising from 1 to 4.12.
        if (frame % 4 == 0 && frame < 160) {
            // Drawn once and given to both worlds, which must receive identical input.
            const btVector3 at(spread(rng), 1.0f + static_cast<float>(frame) * 0.02f, spread(rng));
            stock.Add(at, 1);
            ours.Add(at, 1);
        }
        if (frame % 20 == 10) {  // take out a resting body from the middle of the heap
            const std::size_t i = 1 + rng() % (stock.bodies.size() - 1);
            // Removed bodies stay in the vector so that indices match between the worlds, hence
            // the same one can be drawn twice.
            if (stock.bodies[i]->isInWorld()) {
                stock.world->removeRigidBody(stock.bodies[i].get());
                ours.world->removeRigidBody(ours.bodies[i].get());
            }
        }
        // With zero substeps Bullet advances by exactly the time given, in one step without
        // interpolation.
        stock.world->stepSimulation(1.0f / 60, 0, 1.0f / 60);
        ours.world->stepSimulation(1.0f / 60, 0, 1.0f / 60);
        ASSERT_EQ(stock.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds()) << "frame " << frame;
    }
    // Guards against an empty comparison: without a real heap, the order of pairs would hardly
    // matter.
    ASSERT_GT(stock.broadphase->getOverlappingPairCache()->getNumOverlappingPairs(), 20);
    for (std::size_t i = 0; i < stock.bodies.size(); ++i) {
        const btVector3 s = stock.bodies[i]->getWorldTransform().getOrigin();
        const btVector3 o = ours.bodies[i]->getWorldTransform().getOrigin();
        // Exact equality, without tolerance: contacts solved in another order would round
        // differently and drift apart.
        EXPECT_TRUE(s == o) << "body " << i << " at (" << o.x() << ", " << o.y() << ", " << o.z() << "), stock ("
                            << s.x() << ", " << s.y() << ", " << s.z() << ")";
    }
}

}  // namespace
}  // namespace zs::test
