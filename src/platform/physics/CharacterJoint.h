#pragma once
// A ball-and-socket joint with a cone of swing and a range of twist that holds this object's
// body to `connectedBody`: a ragdoll's limb to its trunk. It takes hold whenever both bodies
// are simulated (a kinematic limb under a kinematic body has no body of its own) and keeps
// the pose they have at that moment, so a ragdoll falls from the pose it was animated in.
// The two bodies do not collide with each other unless `enableCollision` is set.

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class btTypedConstraint;

namespace zs {

class Rigidbody;

/// The fields are read when the component is enabled.
class CharacterJoint : public Component {
    ZS_COMPONENT(CharacterJoint)
public:
    CharacterJoint() = default;
    ~CharacterJoint() override;
    CharacterJoint(const CharacterJoint&) = delete;
    CharacterJoint& operator=(const CharacterJoint&) = delete;

    Ref<Rigidbody> connectedBody;  ///< the body it hangs from
    Vec3 anchor{0};                ///< the pivot, in this object's space (m)
    Vec3 axis{1, 0, 0};            ///< the twist axis, in this object's space
    float swingLimit = 40;         ///< degrees the axis may swing from its pose, any way
    float twistLimit = 20;         ///< degrees of twist about the axis, each way
    bool enableCollision = false;

    /// The constraint while enabled and valid (tests, tools); null otherwise.
    btTypedConstraint* constraint() const { return built_ ? Joint() : nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    btTypedConstraint* Joint() const;
    void Release();
    friend struct CharacterJointLayout;

    // The constraint lives here, not on the heap, and the component stays small enough for
    // the component pool: a recycled zombie's limbs get theirs without allocating.
    static constexpr std::size_t kStorage = 640;
    alignas(16) unsigned char storage_[kStorage];
    bool built_ = false;
};

}  // namespace zs
