/*
 * Swings its object on a sine about the position held at Start: with amplitude 1 and period 4, the
 * offset in multiples of m_Direction is 0 at time 0, 1 at time 1 and -1 at time 3.
 */
#include "gameplay/Oscillator.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

ZS_REFLECT(Oscillator) {
    t.field("m_Amplitude", &Oscillator::m_Amplitude);
    t.field("m_Period", &Oscillator::m_Period);
    t.field("m_Direction", &Oscillator::m_Direction);
    t.field("m_StartPosition", &Oscillator::m_StartPosition);
}

void Oscillator::Start() { m_StartPosition = transform().position(); }

void Oscillator::Update() {
    if (m_Period == 0) return;  // no swing rather than a position of NaN
    const double phase = 2 * glm::pi<double>() * zs::Time::time() / m_Period;
    transform().SetPosition(m_StartPosition + m_Direction * m_Amplitude * static_cast<float>(std::sin(phase)));
}
