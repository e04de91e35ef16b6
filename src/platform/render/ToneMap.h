#pragma once
// The frame's one tone curve and sRGB encoding, as the shaders apply them (GlShaderSources.h:
// tone, srgb): linear light in, display bytes out. Kept here for tests and tools.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zs::tonemap {

/// The fitted filmic curve: 0 stays 0, 1 gives 0.80, it nears 1 for bright light.
inline float Filmic(float x) {
    x = std::max(x, 0.0f);
    return std::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
}

/// The sRGB transfer function, linear 0..1 to encoded 0..1.
inline float Srgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

inline std::uint8_t DisplayByte(float linear) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(Srgb(Filmic(linear)), 0.0f, 1.0f) * 255.0f));
}

}  // namespace zs::tonemap
