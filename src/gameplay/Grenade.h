#pragma once
// A thrown grenade: explodes once, `delay` s after it becomes active, wherever it rolled,
// then switches off and is removed at the end of that frame.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Grenade : public zs::Component {
    ZS_COMPONENT(Grenade)
public:
    static constexpr int kEffectPool = 15;

    float delay = 3;     ///< fuse, s
    float radius = 5;    ///< blast and damage radius, m
    float force = 500;   ///< blast force
    float countdown = 0; ///< fuse left, s
    bool hasExploded = false;
    zs::Ref<zs::GameObject> Expolsionobj;

    void Explode();

    void OnEnable() override;
    void Update() override;

private:
    void ShowEffect();
    void Stop();
};
