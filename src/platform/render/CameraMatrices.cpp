/*
 * Builds a scale-free view matrix and a left-handed perspective projection from plain values.
 */
#include "platform/render/CameraMatrices.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

namespace zs {

Mat4 CameraMatrices::View(const Mat4& cameraToWorld) {
    Mat4 rigid{1.0f};
    for (int i = 0; i < 3; ++i) rigid[i] = Vec4(glm::normalize(Vec3(cameraToWorld[i])), 0);
    rigid[3] = cameraToWorld[3];
    return glm::inverse(rigid);
}

Mat4 CameraMatrices::Projection(float fieldOfView, float aspect, float nearClip, float farClip) {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    // Keeps 0 < n < f, so the depth division stays finite: near 0.3 with far 0.1 gives a far plane
    // of 0.303.
    const float n = std::max(nearClip, 1e-3f);
    const float f = std::max(farClip, n * 1.01f);
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-3f), n, f);
}

}  // namespace zs
