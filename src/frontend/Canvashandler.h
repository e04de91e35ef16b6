#pragma once
// Ties a canvas's drawing and input to its object's activity: on activation it enables the
// object's Canvas, GraphicRaycaster and CanvasScaler, on deactivation it disables them.

#include "platform/engine/Component.h"

class Canvashandler : public zs::Component {
    ZS_COMPONENT(Canvashandler)
public:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool on);
};
