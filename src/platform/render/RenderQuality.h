#pragma once
// The renderer's quality: chosen at start from the GL driver (a software rasteriser gets
// "low"), overridable by the player (`--quality low|high`, or ZS_QUALITY).
//
//   low:  textures from their main projection only, blob shadows under characters, no
//         shadow maps; the scene in the window's buffer, tone-mapped as each pixel is shaded.
//   high: three-way texture blend, shadow maps from the key lights plus the blobs, the scene
//         in a floating-point buffer, tone-mapped once at the end.

#include <optional>
#include <string_view>

namespace zs {

enum class RenderQuality { Low, High };

struct QualitySettings {
    bool fullShading = false;  // triplanar blend and shadow maps; else the main projection alone
    bool shadowMaps = false;
    int shadowMapSize = 1024;     // texels per light's tile
    int maxShadowedLights = 0;    // local lights with a shadow map (the sun has its own)
    bool hdrTarget = false;       // scene in RGBA16F, one resolve pass
};

class RenderQualities {
public:
    /// Low for Mesa's software rasterisers (llvmpipe, softpipe, swrast), else high.
    static RenderQuality ForDriver(std::string_view glRenderer);
    static std::optional<RenderQuality> Parse(std::string_view name);
    static std::string_view Name(RenderQuality q);
    static QualitySettings Settings(RenderQuality q);
};

}  // namespace zs
