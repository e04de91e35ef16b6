#pragma once
// The mini-map: a round inset in the top-left corner, under the health bar and coins, with
// the marker-layer objects (zombies' map icons) around the player as dots, north up the
// camera's heading. Drawn while the scene has a player and its HUD shows, also with no
// zombie near; it goes in before the UI, so pop-ups dim it like the rest of the HUD.

#include <vector>

#include "platform/render/RenderSource.h"
#include "platform/render/SceneRenderSource.h"

namespace zs {

class MiniMapOverlay : public RenderSource {
public:
    /// `disc`: a round sprite texture (0: square dots).
    MiniMapOverlay(const SceneRenderSource& scene, TextureId disc) : scene_(scene), disc_(disc) {}
    float radiusMetres = 30;

    void Collect(Engine& engine, const FrameContext& frame, RenderList& out) override;

private:
    const SceneRenderSource& scene_;
    TextureId disc_;
    std::vector<SceneRenderSource::Marker> markers_;
};

}  // namespace zs
