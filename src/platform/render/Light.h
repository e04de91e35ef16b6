#pragma once
// A light source. Point and spot lights reach `range` metres; a spot light's cone is
// spotAngle degrees wide about the transform's forward; a directional light shines along
// the forward everywhere. A disabled light (or one on an inactive object) gives no light.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/EnabledSet.h"

namespace zs {

class Light : public Component, public EnabledSetMember {
    ZS_COMPONENT(Light)
public:
    enum class LightType { Point = 0, Spot = 1, Directional = 2 };

    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    /// Multiplies the colour; 0 is dark, 1 the authored brightness, flickers go above.
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    bool shadows = false;

    /// Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace zs
