#pragma once
// Switches its object off `Timedelay` s after each activation: pooled effects return to
// their pool this way.

#include "platform/engine/Component.h"

class Disableit : public zs::Component {
    ZS_COMPONENT(Disableit)
public:
    float Timedelay = 0.15f;  ///< s

    void OnEnable() override;

    /// Switches `object` off after `seconds` of game time; stops if it is switched off sooner,
    /// so an early switch-off and reuse does not cut the next showing short.
    static zs::Sequence SwitchOffAfter(zs::GameObject& object, float seconds);
};
