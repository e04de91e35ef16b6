#pragma once
// Colours are linear RGBA in 0..1, stored as a Vec4 so content reads them as [r, g, b, a].

#include "platform/engine/Math.h"

namespace zs {

using Color = Vec4;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace zs
