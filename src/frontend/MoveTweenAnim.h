#pragma once
// On every activation: back to the resting local position, then in from `defaultValue`
// away on one axis.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/EaseType.h"

class MoveTweenAnim : public zs::Component {
    ZS_COMPONENT(MoveTweenAnim)
public:
    enum class e_MoveMode : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    e_MoveMode _moveMode = e_MoveMode::Up;
    float moveTime = 0.5f;
    float moveDelay = 0;
    float defaultValue = 1000;
    zs::EaseType tweenType = zs::EaseType::spring;
    /// The resting local position; taken on the first activation while it is (0, 0, 0).
    zs::Vec3 _InitialPosition{0, 0, 0};

    void OnEnable() override;
};
