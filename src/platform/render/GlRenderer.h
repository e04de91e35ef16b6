#pragma once
// The desktop renderer, an engine system drawing in OnRender. A frame: sources fill the
// RenderList; shadow maps of the key lights (high quality); clear; 3D pass (culled,
// instanced per mesh and material kind, textured, forward-lit, shadowed, fogged); decals
// and blob shadows; particles (billboards, one draw); at high quality all of that in a
// linear floating-point buffer, tone-mapped and encoded once into the window (at low each
// pixel is tone-mapped as it is shaded); UI pass in sRGB as authored (scaled by its source
// to the window); an asked-for screenshot; swap. After each fixed step it captures the poses of tracked
// movers so drawing can blend between fixed steps (PoseHistory.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/render/GlDecalPass.h"
#include "platform/render/GlMeshPass.h"
#include "platform/render/GlParticlePass.h"
#include "platform/render/GlPostPass.h"
#include "platform/render/GlShadowPass.h"
#include "platform/render/GlTextureStore.h"
#include "platform/render/GlUiPass.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/LightSelection.h"
#include "platform/render/PoseHistory.h"
#include "platform/render/RenderBatcher.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSource.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screenshot.h"

namespace zs {

class SdlGlWindow;

class GlRenderer : public EngineSystem {
public:
    /// The window's GL context must be current; it must outlive the renderer.
    explicit GlRenderer(SdlGlWindow& window);
    ~GlRenderer() override;

    /// False with the reason in error() when a program does not build. A missing font is
    /// logged and only turns text off (glyphs().ok()).
    bool Init();
    const std::string& error() const { return error_; }

    /// Before or after Init; `samples` multisampling of the high-quality scene buffer.
    void SetQuality(RenderQuality quality, int samples = 0);
    RenderQuality quality() const { return quality_; }

    void AddSource(RenderSource* source);
    void RemoveSource(RenderSource* source);

    void OnFixedStep(Engine&, float) override { poses_.Capture(); }
    void OnRender(Engine& engine) override;

    /// Draws `list` into the back buffer (no swap): the frame without its sources.
    void Draw(const RenderList& list, int width, int height);

    /// Written at the end of the next frame, before the swap. Empty: Screenshot::NextPath.
    void RequestScreenshot(std::string path = {}, std::function<void(bool, const std::string&)> done = {});
    /// The back buffer as drawn so far.
    Image ReadBack() const;

    PoseHistory& poses() { return poses_; }
    GlTextureStore& textures() { return textures_; }
    GlyphCache& glyphs() { return glyphs_; }
    const RenderStats& stats() const { return stats_; }

private:
    struct PendingShot {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };

    SdlGlWindow& window_;
    std::vector<RenderSource*> sources_;
    RenderList list_;
    RenderBatcher batcher_;
    LightSet lights_;
    GlMeshPass meshPass_;
    GlShadowPass shadowPass_;
    GlDecalPass decalPass_;
    GlPostPass postPass_;
    GlParticlePass particlePass_;
    ShadowFrame shadows_;
    RenderQuality quality_ = RenderQuality::Low;
    QualitySettings settings_ = RenderQualities::Settings(RenderQuality::Low);
    int samples_ = 0;
    GlUiPass uiPass_;
    GlTextureStore textures_;
    GlyphCache glyphs_;
    PoseHistory poses_;
    RenderStats stats_;
    std::vector<PendingShot> shots_;
    std::string error_;
    int width_ = 0, height_ = 0;
    GLuint vao_ = 0;
    bool ready_ = false;
};

}  // namespace zs
