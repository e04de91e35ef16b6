#pragma once
// Bobs its object to and fro along a direction.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Oscillator : public zs::Component {
    ZS_COMPONENT(Oscillator)
public:
    float m_Amplitude = 1;
    float m_Period = 1;
    zs::Vec3 m_Direction{0, 1, 0};
    zs::Vec3 m_StartPosition{0, 0, 0};

    void Start() override;
    void Update() override;
};
