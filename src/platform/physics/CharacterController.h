#pragma once
// An upright capsule moved by explicit displacements (no forces): it collides and slides
// along walls, climbs steps up to stepOffset, walks slopes up to slopeLimit, and reports
// each touched collider through OnControllerColliderHit on its own object's components.
// Dynamic bodies bump into it as into a kinematic object; it does not push them by itself
// (the game pushes them from OnControllerColliderHit). A static or kinematic collider that a
// move begins to touch gets OnCollisionEnter with the controller as the other side (the
// world reports only contacts with a dynamic body). Kinematic bodies moving into it push it
// out by a sweep, so a crowd never presses it into or through static geometry.

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEvents.h"

namespace zs {

enum CollisionFlags : std::uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1 << 0,
    kCollidedAbove = 1 << 1,
    kCollidedBelow = 1 << 2,
};

class CharacterController : public Collider {
    ZS_COMPONENT(CharacterController)
public:
    float height = 2.0f;       ///< full capsule height with caps, m
    float radius = 0.5f;       ///< m
    float stepOffset = 0.3f;   ///< tallest step climbed without jumping, m
    float slopeLimit = 45.0f;  ///< steepest walkable slope, degrees
    float skinWidth = 0.02f;   ///< gap kept to surfaces, m

    /// Moves by `motion` (world, m) with collision and sliding; returns what was touched.
    /// Does nothing while the component or its object is disabled.
    std::uint8_t Move(Vec3 motion);

    /// Touching walkable ground after the last Move.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    std::uint8_t collisionFlags() const { return flags_; }
    /// Actual displacement of the last Move / frame time, m/s.
    Vec3 velocity() const { return velocity_; }

    /// Applies changed height, radius or center.
    void RefreshShape() { ShapeChanged(); }

    bool isController() const override { return true; }
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
    void OnDisable() override;

private:
    struct Attempt {
        Vec3 pos;
        std::uint8_t flags = 0;
        Vec3 groundNormal{0, 1, 0};
        bool steepLanding = false;
    };
    Attempt Slide(Vec3 start, Vec3 motion, bool allowStep);
    void ReportTouches(const std::vector<ControllerHit>& hits);
    bool SweepMove(Vec3& pos, Vec3 delta, float& done, Vec3& normal);

    Vec3 lastHitPoint_{0};
    std::uint8_t flags_ = 0;
    Vec3 velocity_{0};
    bool moving_ = false;
    std::vector<ControllerHit> hits_;
    std::vector<std::uint64_t> touched_, touchedNow_;  // colliders the last move touched
};

}  // namespace zs
