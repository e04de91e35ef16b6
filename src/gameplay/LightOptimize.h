#pragma once
// A light that is on only while the player is within reach, to keep lighting cheap.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Light.h"

class LightOptimize : public zs::Component {
    ZS_COMPONENT(LightOptimize)
public:
    float availableDistance = 15;
    float Distance = 0;
    zs::Ref<zs::Light> Lightcomponent;
    zs::Ref<zs::GameObject> Player;

    void Start() override;
    void Update() override;
};
