#pragma once
// Settings of one tween, and the handle that names a running one.

#include <cstdint>

#include "platform/tween/EaseType.h"

namespace zs {

/// Names one tween; reads as dead once it has ended or was stopped.
struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

inline constexpr std::uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesXYZ = 7;

struct TweenDef {
    float time = 1;        ///< seconds per pass; 0 or less jumps to the end on the first frame
    float delay = 0;       ///< seconds before it begins (on the same clock as the tween)
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool realTime = false; ///< unscaled clock: goes on at time scale 0 (pause screens)
    bool local = true;     ///< move tweens: local position (false: world position)
    std::uint8_t axes = kAxesXYZ;  ///< move and scale tweens: the axes that change
};

/// Defaults: 1 s, no delay, easeOutExpo, no loop, game clock, local, all axes.
inline TweenDef DefaultTweenDef() { return {}; }

}  // namespace zs
