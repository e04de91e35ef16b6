#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values are
// derived on demand and cached; a change marks the subtree dirty.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace zs {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    /// Re-parents. With worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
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
    /// Sets the local pose without marking anything changed: the caller marks an ancestor
    /// with MarkChanged() before any world pose is read. A skeleton posed bone by bone then
    /// costs one walk instead of one per bone.
    void SetLocalPoseDeferred(Vec3 p, Quat q) {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
        localStamp_ = ++localChanges_;
    }
    /// Marks this transform and everything below it changed.
    void MarkChanged() { MarkDirty(); }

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

    /// Bumped on every change of this transform or an ancestor; lets caches (physics,
    /// render) tell whether they must re-read the pose.
    unsigned version() const { return version_; }
    /// Bumped whenever version() of this transform or of one below it is: a cache of a
    /// whole body (its bones included) skips it with one read while nothing in it moved.
    unsigned subtreeVersion() const { return subtreeVersion_; }
    /// Bumped on every change of any transform: lets such caches skip their walk when
    /// nothing moved at all.
    static unsigned changeCount() { return changes_; }
    /// Renewed from one sequence shared by all transforms whenever this transform's own
    /// local pose or parent is set, not when an ancestor moves: the largest stamp on a path
    /// of transforms tells whether anything on it changed (a bone moved within its body).
    std::uint64_t localStamp() const { return localStamp_; }

private:
    void MarkDirty();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    unsigned version_ = 0;
    unsigned subtreeVersion_ = 0;
    static inline unsigned changes_ = 0;
    std::uint64_t localStamp_ = 0;
    static inline std::uint64_t localChanges_ = 0;

    friend class GameObject;
    friend class Engine;
};

}  // namespace zs
