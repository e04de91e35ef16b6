#include "platform/physics/RayWalk.h"

#include <algorithm>
#include <vector>

namespace zs {
namespace {

// A hit this much nearer than a node's entry (as a fraction of the ray) could only come
// from rounding: the skip stays on the safe side of it.
constexpr btScalar kSlack = btScalar(1e-4);

struct Ray {
    btScalar from[3], inverse[3];
    btScalar length;
    btTransform fromPose, toPose;

    // Where the ray enters the box (distance from `from`), or false when it passes by or
    // enters only at `reach` or beyond. The box test Bullet makes, minus its indexing.
    bool Enters(const btDbvtVolume& box, btScalar reach, btScalar& enter) const {
        const btScalar* lo = box.Mins().m_floats;
        const btScalar* hi = box.Maxs().m_floats;
        const btScalar ax = (lo[0] - from[0]) * inverse[0], bx = (hi[0] - from[0]) * inverse[0];
        const btScalar ay = (lo[1] - from[1]) * inverse[1], by = (hi[1] - from[1]) * inverse[1];
        const btScalar az = (lo[2] - from[2]) * inverse[2], bz = (hi[2] - from[2]) * inverse[2];
        const btScalar in = std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), btScalar(0)));
        const btScalar out = std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), reach));
        enter = in;
        return in <= out && in < reach;
    }
};

struct Entry {
    const btDbvtNode* node;
    btScalar enter;
};

void WalkTree(const btDbvtNode* root, const Ray& ray, btCollisionWorld::RayResultCallback& result) {
    auto reach = [&] { return ray.length * std::min(btScalar(1), result.m_closestHitFraction + kSlack); };
    btScalar enter;
    if (!root || !ray.Enters(root->volume, reach(), enter)) return;
    thread_local std::vector<Entry> stack;  // kept: no allocation once warm
    stack.clear();
    stack.push_back({root, enter});
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        const btScalar limit = reach();
        if (e.enter >= limit) continue;  // a nearer hit was found since it was queued
        const btDbvtNode* node = e.node;
        if (node->isinternal()) {
            // Bullet's order: the second child is taken first.
            for (const btDbvtNode* child : {node->childs[0], node->childs[1]})
                if (ray.Enters(child->volume, limit, enter)) stack.push_back({child, enter});
            continue;
        }
        if (result.m_closestHitFraction == btScalar(0)) return;
        auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result.needsCollision(object->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(ray.fromPose, ray.toPose, object, object->getCollisionShape(),
                                            object->getWorldTransform(), result);
    }
}

}  // namespace

void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
    Ray ray;
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        ray.from[i] = from[i];
        ray.inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    }
    ray.length = dir.dot(to - from);
    ray.fromPose.setIdentity();
    ray.fromPose.setOrigin(from);
    ray.toPose.setIdentity();
    ray.toPose.setOrigin(to);
    // Moving objects first, then the fixed set, as Bullet walks them.
    WalkTree(broadphase.m_sets[0].m_root, ray, result);
    WalkTree(broadphase.m_sets[1].m_root, ray, result);
}

}  // namespace zs
