#pragma once
// A ray and the result of a ray cast.

#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"

namespace zs {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// Nearest hit of a ray. The collider is a weak handle: it reads empty once destroyed, so
/// a hit kept in a field never dangles.
struct RaycastHit {
    Vec3 point{0};          ///< world hit point, m
    Vec3 normal{0, 1, 0};   ///< unit surface normal at the hit
    float distance = 0;     ///< from the ray origin, m
    Ref<Collider> collider;

    GameObject* gameObject() const;  ///< the hit collider's object, null when gone
    Transform* transform() const;
    Rigidbody* rigidbody() const;    ///< the body the collider belongs to, if any
};

}  // namespace zs
