#pragma once
// Despite its name, switches its object off (not removes it) `destroyAfter` s after each
// activation, like Disableit.

#include "platform/engine/Component.h"

class DestroyAfter : public zs::Component {
    ZS_COMPONENT(DestroyAfter)
public:
    float destroyAfter = 0.15f;  ///< s

    void OnEnable() override;
};
