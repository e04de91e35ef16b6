#pragma once
// Spins its object about its own forward axis: fans, signs.

#include "platform/engine/Component.h"

class Rotateobject : public zs::Component {
    ZS_COMPONENT(Rotateobject)
public:
    enum class Direction { clockwise = 0, anticlockwise = 1 };

    float speed = 90;  // degrees per second
    Direction direction = Direction::clockwise;
    int directionmodifier = 1;

    void OnEnable() override;
    void Update() override;
};
