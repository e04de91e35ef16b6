#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object
// or a parent (one compound body); without one it is static. Triggers detect overlaps but
// never push. The shape is placed at `center` (local, scaled with the object) and takes the
// object's world rotation and scale.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace zs {

class PhysicsWorld;
class Rigidbody;
template <class T> class TypeBuilder;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// A trigger reports OnTriggerEnter and never blocks or pushes.
    void SetTrigger(bool on);
    Vec3 center() const { return center_; }
    /// Shape centre in the object's local space, m.
    void SetCenter(Vec3 local);

    /// The body this collider is part of (nearest enabled Rigidbody up the hierarchy).
    Rigidbody* attachedRigidbody() const;

    /// Appends the shape's world-space triangles (navigation build, debug drawing).
    virtual void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;

    /// Bullet shape for the given world scale; the world owns the result.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const = 0;

    /// Character controllers stay upright and never join a body.
    virtual bool isController() const { return false; }

    /// World pose of the shape: transform position + rotated, scaled centre.
    Vec3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this when a shape parameter changes at run time.
    void ShapeChanged();

    template <class C>
    static void ReflectCommon(TypeBuilder<C>& t);

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: static, trigger, controller
    std::unique_ptr<btCollisionObject> spare_;   // the last own object, for the next enable

private:
    friend class PhysicsWorld;
    Rigidbody* body_ = nullptr;                   // compound owner when not own object
    int childIndex_ = -1;
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};
    Vec3 shapeScale_{0};
    bool shapeStale_ = true;  // the shape no longer matches the collider's settings
    bool pending_ = false;
    bool isTrigger_ = false;
    Vec3 center_{0};
};

}  // namespace zs
