#pragma once
// Removes its object `lifetime` s after its first frame.

#include "platform/engine/Component.h"

class DestroyExplosion : public zs::Component {
    ZS_COMPONENT(DestroyExplosion)
public:
    int lifetime = 5;  ///< s

    void Start() override;
};
