#pragma once
// A touch (or the mouse acting as one) as the frame sees it. Screen positions are in pixels
// with the origin at the bottom-left corner and y up; the SDL source converts.

#include "platform/engine/Math.h"

namespace zs {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // since the last frame
    float deltaTime = 0;
    int tapCount = 1;
};

}  // namespace zs
