#pragma once
// A perspective camera: the view looks along the transform's forward (+Z), +X right, +Y
// up, over the whole screen (Screen's size gives the aspect). Renders the layers of its
// culling mask; cameras draw in order of depth, higher on top.

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/EnabledSet.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"

namespace zs {

class Camera : public Component, public EnabledSetMember {
    ZS_COMPONENT(Camera)
public:
    /// Vertical field of view in degrees (1..179; zoom scopes narrow it).
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras, lowest depth first (the drawing order).
    static std::vector<Camera*> AllEnabled();

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    float aspect() const;

    /// x, y in screen pixels (origin bottom-left); z the distance in front of the camera
    /// along its forward (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(Vec2 screen) const;
    /// Inverse of WorldToScreenPoint: z is the distance along the forward.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    /// For OpenGL: a right-handed view (looking down −Z) and its projection.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    /// Camera-space direction (z = 1) through a screen point.
    Vec3 ViewDirection(Vec2 screen) const;
};

}  // namespace zs
