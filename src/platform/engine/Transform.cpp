/*
 * Local poses are the stored truth, and world matrices are derived from them only when read.
 * Setters turn world input into local values through the parent, store them and end in Touch,
 * which stamps the change and marks the subtree dirty. World getters go through Refresh, which
 * derives from the topmost dirty ancestor down to the transform asked for. The dirty flags and
 * world cache are mutable, so even const reads write to them, and the stamp counters are shared by
 * all transforms.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace zs {

void Transform::Touch() {
    ++changes_;
    localStamp_ = ++localChanges_;
    // Runs before the early return: a second change to an already dirty bone must still show in
    // the belowVersion() of its ancestors.
    for (Transform* t = parent_; t; t = t->parent_) t->belowStamp_ = localStamp_;
    if (dirty_) return;  // so is everything below it: a clean child needs a clean parent
    // Iterative walk: deep hierarchies must not blow the stack.
    Transform* stack[64];
    // Allocates nothing until more than 64 transforms are pending; whatever spills here is drained
    // first.
    std::vector<Transform*> overflow;
    int top = 0;
    stack[top++] = this;
    while (top > 0 || !overflow.empty()) {
        Transform* t;
        if (!overflow.empty()) {
            t = overflow.back();
            overflow.pop_back();
        } else {
            t = stack[--top];
        }
        if (t->dirty_ && t != this) continue;
        t->dirty_ = true;
        // A clean transform whose descendants all stayed dirty (nobody read them since: a
        // zombie out of sight) has nothing to mark below; its children need not be visited.
        if (t->belowDirty_) continue;
        t->belowDirty_ = true;
        for (Transform* c : t->children_) {
            if (c->dirty_) continue;
            if (top < 64) stack[top++] = c;
            else overflow.push_back(c);
        }
    }
}

// A new stamp exceeds all earlier ones, so the maximum rises whenever one on the path is renewed.
// With an own stamp of 5 and a parent's of 9 this gives 9; the next change here gives at least 10.
std::uint64_t Transform::version() const {
    std::uint64_t stamp = localStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->localStamp_);
    return stamp;
}

std::uint64_t Transform::subtreeVersion() const { return std::max(version(), belowStamp_); }

// Computes parent world times local for one transform. The parent's world values must be current
// already, which Refresh ensures by its order.
void Transform::Derive(const Transform* parent) const {
    // Translation, rotation and scale are affine: columns built straight from the rotation,
    // and the parent applied column by column, not as full 4x4 products.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Vec3 x = r[0] * localScale_.x, y = r[1] * localScale_.y, z = r[2] * localScale_.z;
    const Vec3& t = localPosition_;
    if (parent) {
        const Mat4& p = parent->world_;
        world_[0] = p[0] * x.x + p[1] * x.y + p[2] * x.z;
        world_[1] = p[0] * y.x + p[1] * y.y + p[2] * y.z;
        world_[2] = p[0] * z.x + p[1] * z.y + p[2] * z.z;
        world_[3] = p[0] * t.x + p[1] * t.y + p[2] * t.z + p[3];
        // Rotation is carried apart from the matrix, so scale does not enter it; normalizing keeps
        // rounding errors from growing with depth.
        worldRotation_ = glm::normalize(parent->worldRotation_ * localRotation_);
        parent->belowDirty_ = false;  // a clean one below it now
    } else {
        world_[0] = Vec4(x, 0);
        world_[1] = Vec4(y, 0);
        world_[2] = Vec4(z, 0);
        world_[3] = Vec4(t, 1);
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

// Collects the dirty ancestors going up, then derives them going down, so each finds its parent
// current. With 40 dirty in a row, the nearest 32 are collected and the recursive call first
// settles the other 8. If t ends null, the topmost is a root and is derived without a parent.
void Transform::Refresh() const {
    if (!dirty_) return;
    constexpr int kChain = 32;
    const Transform* chain[kChain];
    int n = 0;
    const Transform* t = this;
    for (; t && t->dirty_ && n < kChain; t = t->parent_) chain[n++] = t;
    if (t) t->Refresh();  // clean already, or deeper than the chain holds
    for (int i = n - 1; i >= 0; --i) chain[i]->Derive(i + 1 < n ? chain[i + 1] : t);
}

const Mat4& Transform::localToWorld() const {
    Refresh();
    return world_;
}

// The inverse is not cached: each call pays for a matrix inversion, so a loop over many points
// should hold on to the result.
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

// Column lengths carry no sign: a local scale of -2 on a root reads back as 2.
Vec3 Transform::lossyScale() const {
    const Mat4& m = localToWorld();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalPose(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Writes both values before a single Touch, so the subtree is marked and stamped once, not twice.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    Touch();
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

// A world-space turn is applied on the left of the world rotation, a local one on the right of the
// local rotation; the order decides whose axes are used.
void Transform::Rotate(Vec3 e, bool worldSpace) {
    Quat r = EulerToQuat(e);
    if (worldSpace) SetRotation(r * rotation());
    else SetLocalRotation(localRotation_ * r);
}

// Turns the offset from the point, then the rotation by the same amount. Around (1,0,0), half a
// turn about the y axis takes (3,0,0) to (-1,0,0): the offset (2,0,0) becomes (-2,0,0).
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = AngleAxis(degrees, axis);
    SetPositionAndRotation(point + r * (position() - point), r * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at this position gives no direction to face, so the rotation stays.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }

// Counts a transform as its own child; SetParent relies on that to refuse a transform as its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Takes the first child with a matching name at each step and never backtracks: if two children
// are called A and only the second holds B, "A/B" finds nothing. An empty path gives null, not
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<std::size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    // The list holds at least this transform, so size() - 1 cannot wrap.
    const std::size_t to = std::min(index, sib.size() - 1);
    if (from == to) return;
    // Rotating only the span between both places keeps the order of the others. In a,b,c,d, moving
    // a to 2 gives b,c,a,d; moving d to 1 gives a,d,b,c.
    if (from < to) std::rotate(sib.begin() + from, sib.begin() + from + 1, sib.begin() + to + 1);
    else std::rotate(sib.begin() + to, sib.begin() + from, sib.begin() + from + 1);
    // The pose is unchanged, but the new stamp lets caches keyed on versions notice the new order.
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before parent_ changes, while it still derives from the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vec3 ps = parent_->lossyScale();
            // Divides per axis: a world scale of 3 under a parent scale of 2 becomes 1.5. A zero
            // parent axis gives 0 in place of a division by zero.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                           ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    Touch();
    // Called last, when links, local pose and dirty marks already reflect the new parent.
    owner_->OnParentChanged();
}

}  // namespace zs
