#pragma once
// A polyline drawn as a camera-facing strip (bullet tracers, aim lines): points in world
// space or in the object's space, width and colour blended from start to end.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/EnabledSet.h"
#include "platform/engine/Math.h"

namespace zs {

class LineRenderer : public Component, public EnabledSetMember {
    ZS_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    /// Point i in world space.
    Vec3 WorldPosition(std::size_t i) const;

    /// Enabled lines on active objects, for the renderer.
    static const std::vector<LineRenderer*>& AllEnabled();
    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;
};

}  // namespace zs
