#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values are
// derived on demand and cached; a change marks the subtree dirty, stopping where it already
// is (nothing below a dirty transform has been read since), and stamps the transform from
// one rising sequence, which versions are made of.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace zs {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner), localStamp_(++localChanges_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    /// Re-parents. With worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Room for `n` more children than it has, so adding them does not grow the list.
    void ReserveChildren(std::size_t n) { children_.reserve(children_.size() + n); }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Place among the parent's children, 0 first; 0 for a root.
    std::size_t GetSiblingIndex() const;
    /// Moves this to `index` among its parent's children (clamped to the last place). Later
    /// siblings draw over earlier ones and take touches first.
    void SetSiblingIndex(std::size_t index);
    /// Direct child by name; "A/B" walks a path of direct children.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    // Local pose
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(EulerToQuat(e)); }
    /// Sets position and rotation in one change (a bone posed each frame).
    void SetLocalPose(Vec3 p, Quat q);

    // World pose
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(EulerToQuat(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 worldUp = kUp);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

    /// Changes on every change of this transform or an ancestor, and never returns to an
    /// earlier value; lets caches (physics, render) tell whether they must re-read the pose.
    std::uint64_t version() const;
    /// Changes whenever version() of this transform or of one below it does: a cache of a
    /// whole body (its bones included) skips it with one read while nothing in it moved.
    std::uint64_t subtreeVersion() const;
    /// Changes whenever a transform strictly below this one changes its local pose or
    /// parent: a body that moved tells by this whether its bones moved within it too.
    std::uint64_t belowVersion() const { return belowStamp_; }
    /// Bumped on every change of any transform: lets such caches skip their walk when
    /// nothing moved at all.
    static unsigned changeCount() { return changes_; }
    /// Renewed from one sequence shared by all transforms whenever this transform's own
    /// local pose or parent is set, not when an ancestor moves: the largest stamp on a path
    /// of transforms tells whether anything on it changed (a bone moved within its body).
    std::uint64_t localStamp() const { return localStamp_; }

private:
    /// The local pose or the parent changed: renews the stamp, tells the ancestors, marks
    /// the subtree dirty.
    void Touch();
    /// Derives the world pose of this transform and of its dirty ancestors.
    void Refresh() const;
    void Derive(const Transform* parent) const;

    // What a change and a world read touch come first, together.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    mutable bool dirty_ = true;
    // Every transform below is dirty (false when not known): a clean child needs a clean
    // parent, so the first descendant derived is a child, and it clears this.
    mutable bool belowDirty_ = false;
    std::uint64_t localStamp_;
    std::uint64_t belowStamp_ = 0;  // the newest change strictly below this transform
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Mat4 world_{1.0f};
    std::vector<Transform*> children_;
    static inline unsigned changes_ = 0;
    static inline std::uint64_t localChanges_ = 0;

    friend class GameObject;
    friend class Engine;
};

}  // namespace zs
