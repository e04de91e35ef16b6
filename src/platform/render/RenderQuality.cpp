/*
 * Turns a GL renderer string or a player's word into a quality level, and a level into the
 * switches the renderer reads.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zs {

RenderQuality RenderQualities::ForDriver(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(soft) != std::string::npos) return RenderQuality::Low;
    return RenderQuality::High;
}

std::optional<RenderQuality> RenderQualities::Parse(std::string_view name) {
    if (name == "low") return RenderQuality::Low;
    if (name == "high") return RenderQuality::High;
    return std::nullopt;
}

std::string_view RenderQualities::Name(RenderQuality q) { return q == RenderQuality::Low ? "low" : "high"; }

QualitySettings RenderQualities::Settings(RenderQuality q) {
    // Low is simply the struct's defaults, so a changed default in QualitySettings changes low;
    // high sets each field itself.
    QualitySettings s;
    if (q == RenderQuality::High) {
        s.fullShading = true;
        s.shadowMaps = true;
        s.shadowMapSize = 1024;
        s.maxShadowedLights = 3;
        s.hdrTarget = true;
    }
    return s;
}

}  // namespace zs
