#pragma once
// An explosive barrel, or a placed time bomb: explodes when shot (Call_Explosion), then is
// re-tagged "Untagged" so it cannot go off twice, flies off and is removed 1.5 s later.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class BarrelManager : public zs::Component {
    ZS_COMPONENT(BarrelManager)
public:
    static constexpr float kRemoveAfter = 1.5f;

    float BarrelExp_Radius = 5;    ///< damage and blast radius, m
    float BarrelExp_Effect = 700;  ///< blast force
    float BarrelExp_Lift = 1;      ///< upward modifier of the blast, m
    std::string BarrelExpParticle; ///< template of the explosion effect

    void Call_Explosion();

    void Awake() override;
    void Update() override;

private:
    void Fly(zs::Vec3 at);
};
