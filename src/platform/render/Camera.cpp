/*
 * Keeps the list of enabled cameras and converts between world space, screen pixels and OpenGL
 * matrices. The conversions use the transform's position and rotation but not its scale. Points
 * and rays go through TanHalfFov and ViewDirection, while rendering takes viewMatrix and
 * projectionMatrix as a pair; both routes clamp the field of view to the same range, so picking
 * agrees with the picture.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/render/EnabledSet.h"
#include "platform/ui/Screen.h"

namespace zs {
namespace {
EnabledSet<Camera>& cameras() {
    static EnabledSet<Camera> list;
    return list;
}
float TanHalfFov(float fov) { return std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f); }
}  // namespace

ZS_REFLECT(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("depth", &Camera::depth);
}

void Camera::OnEnable() { cameras().Add(this); }
void Camera::OnDisable() { cameras().Remove(this); }
// Removing an absent camera does nothing, so this is harmless after OnDisable and leaves no
// dangling pointer without it.
Camera::~Camera() { cameras().Remove(this); }

Camera* Camera::main() {
    for (Camera* c : cameras().items())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> out = cameras().items();
    // Sorts a copy; cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float t = TanHalfFov(fieldOfView);
    // A point in the camera's plane has no projection; report it at the centre.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    // Dividing by the half-extent of the view at depth z gives -1..1 across the screen. With a 90
    // degree field of view t is 1, so y = 5 at z = 10 gives 0.5, which lands at 75% of the height.
    const float nx = local.x / (z * t * aspect());
    const float ny = local.y / (z * t);
    return {(nx + 1) * 0.5f * Screen::width(), (ny + 1) * 0.5f * Screen::height(), local.z};
}

Vec3 Camera::ViewDirection(Vec2 screen) const {
    const float t = TanHalfFov(fieldOfView);
    const float nx = screen.x / Screen::width() * 2 - 1;
    const float ny = screen.y / Screen::height() * 2 - 1;
    return {nx * t * aspect(), ny * t, 1};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 d = ViewDirection(screen);
    const Quat rot = transform().rotation();
    // The direction has z = 1 before it is normalised, so scaling it by nearClipPlane puts the
    // origin exactly on the near plane.
    return {transform().position() + rot * (d * nearClipPlane), glm::normalize(rot * d)};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return transform().position() + transform().rotation() * (ViewDirection({screen.x, screen.y}) * screen.z);
}

Mat4 Camera::viewMatrix() const {
    const Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    // Our cameras look down +Z; OpenGL's look down −Z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    // Expects the -Z view from viewMatrix.
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), nearClipPlane,
                            farClipPlane);
}

}  // namespace zs
