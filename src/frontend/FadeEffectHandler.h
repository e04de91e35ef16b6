#pragma once
// Fades its image in (from 0) or out (from 1) to `fadeAmount` on every activation, or on
// request.

#include <cstdint>

#include "platform/engine/Component.h"

class FadeEffectHandler : public zs::Component {
    ZS_COMPONENT(FadeEffectHandler)
public:
    enum class e_FadeMode : std::int32_t { FadeIn = 0, fadeOut = 1 };

    e_FadeMode _fademode = e_FadeMode::FadeIn;
    float fadeAmount = 1;
    float fadeTime = 0.5f;
    float fadeDelay = 0;

    void OnEnable() override;
    /// From the mode's start alpha (0 or 1) to `amount` over `time` after `delay`.
    void RequestToFadeFrom(float time, float delay, float amount);
};
