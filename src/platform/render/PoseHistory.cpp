/*
 * Blends the world poses of tracked objects, so that drawing can fall between two fixed steps.
 * Capture shifts each entry's current pose into last and notes the transform's version; Pose
 * blends the two only while that version still matches. Entries are keyed by transform address and
 * dropped by Untrack or, once their object is gone, by Capture.
 */
#include "platform/render/PoseHistory.h"

#include <glm/gtx/matrix_decompose.hpp>

namespace zs {

void PoseHistory::Track(GameObject* object) {
    if (!object) return;
    Entry& e = entries_[&object->transform()];
    e.object = object;
    e.current = object->transform().localToWorld();
    e.version = object->transform().version();
    // One pose is not enough to blend, so the live pose is drawn until the next Capture.
    e.hasLast = false;
}

void PoseHistory::Untrack(GameObject* object) {
    if (object) entries_.erase(&object->transform());
}

void PoseHistory::Capture() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        GameObject* o = it->second.object.get();
        if (!o) {
            it = entries_.erase(it);
            continue;
        }
        Entry& e = it->second;
        e.last = e.current;
        e.current = o->transform().localToWorld();
        e.version = o->transform().version();
        e.hasLast = true;
        ++it;
    }
}

// Blends the parts separately, since mixing whole matrices would shrink a turning object.
Mat4 PoseHistory::Blend(const Entry& e, float fraction) const {
    Vec3 s0, s1, t0, t1, skew;
    Vec4 persp;
    Quat r0, r1;
    glm::decompose(e.last, s0, r0, t0, skew, persp);
    glm::decompose(e.current, s1, r1, t1, skew, persp);
    const Vec3 t = glm::mix(t0, t1, fraction);
    const Vec3 s = glm::mix(s0, s1, fraction);
    const Quat r = glm::slerp(r0, r1, fraction);
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1);
    return m;
}

Mat4 PoseHistory::Pose(const Transform& t, float fraction) const {
    for (const Transform* a = &t; a; a = a->parent()) {
        auto it = entries_.find(a);
        if (it == entries_.end()) continue;
        const Entry& e = it->second;
        // The nearest tracked ancestor decides: if it cannot be blended, none higher up is tried.
        if (!e.hasLast || a->version() != e.version || e.last == e.current) break;
        const Mat4 blended = Blend(e, fraction);
        if (a == &t) return blended;
        // Swaps the ancestor's live pose for the blended one, keeping t's offset from it.
        return blended * a->worldToLocal() * t.localToWorld();
    }
    return t.localToWorld();
}

}  // namespace zs
