#include "platform/physics/RayWalk.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
#include <emmintrin.h>
#endif

namespace zs {
namespace {

// A hit this much nearer than a node's entry (as a fraction of the ray) could only come
// from rounding: the skip stays on the safe side of it.
constexpr btScalar kSlack = btScalar(1e-4);

struct Ray {
    btScalar length;
    btTransform fromPose, toPose;
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
    __m128 from, inverse;  // x, y, z and a lane left out of every test

    // Where the ray enters the box (distance from `from`), or false when it passes by or
    // enters only at `reach` or beyond: Bullet's slab test, the three axes at once.
    bool Enters(const btDbvtVolume& box, btScalar reach, btScalar& enter) const {
        const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(box.Mins().m_floats), from), inverse);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(box.Maxs().m_floats), from), inverse);
        const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
        // The fourth lane enters at 0 and leaves at `reach`: the segment's own limits.
        const __m128 near = _mm_and_ps(_mm_min_ps(a, b), xyz);
        const __m128 far = _mm_or_ps(_mm_and_ps(_mm_max_ps(a, b), xyz), _mm_andnot_ps(xyz, _mm_set1_ps(reach)));
        __m128 in = _mm_max_ps(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(1, 0, 3, 2)));
        in = _mm_max_ss(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(2, 3, 0, 1)));
        __m128 out = _mm_min_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(1, 0, 3, 2)));
        out = _mm_min_ss(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(2, 3, 0, 1)));
        enter = _mm_cvtss_f32(in);
        return enter <= _mm_cvtss_f32(out) && enter < reach;
    }
    void Set(const btVector3& origin, const btVector3& inv) {
        from = _mm_set_ps(0, origin.z(), origin.y(), origin.x());
        inverse = _mm_set_ps(0, inv.z(), inv.y(), inv.x());
    }
#else
    btScalar from[3], inverse[3];

    bool Enters(const btDbvtVolume& box, btScalar reach, btScalar& enter) const {
        const btScalar* lo = box.Mins().m_floats;
        const btScalar* hi = box.Maxs().m_floats;
        btScalar in = 0, out = reach;
        for (int i = 0; i < 3; ++i) {
            const btScalar a = (lo[i] - from[i]) * inverse[i], b = (hi[i] - from[i]) * inverse[i];
            in = std::max(in, std::min(a, b));
            out = std::min(out, std::max(a, b));
        }
        enter = in;
        return in <= out && in < reach;
    }
    void Set(const btVector3& origin, const btVector3& inv) {
        for (int i = 0; i < 3; ++i) from[i] = origin[i], inverse[i] = inv[i];
    }
#endif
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
    btVector3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    ray.Set(from, inverse);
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
