#pragma once
// View and projection for the left-handed world: the camera looks along its +Z with +Y
// up, and +X lands on the right of the screen. glm's left-handed perspective keeps the
// axes' directions into OpenGL's clip space (x right, y up, z into the screen), so no
// axis needs a flip; the price is clockwise front faces (PrimitiveMesh.h).

#include "platform/engine/Math.h"

namespace zs {

class CameraMatrices {
public:
    /// World to camera space; scale in the camera's pose is ignored.
    static Mat4 View(const Mat4& cameraToWorld);
    /// fieldOfView vertical in degrees; aspect = width / height; clip planes in metres.
    static Mat4 Projection(float fieldOfView, float aspect, float nearClip, float farClip);
    /// Camera position in the world.
    static Vec3 Position(const Mat4& cameraToWorld) { return Vec3(cameraToWorld[3]); }
};

}  // namespace zs
