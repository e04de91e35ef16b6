#include "app/MiniMapOverlay.h"

#include <cmath>

#include "gameplay/UIcontrol.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace zs {

void MiniMapOverlay::Collect(Engine& engine, const FrameContext& frame, RenderList& out) {
    const GameObject* player = engine.FindWithTag("Player");
    const Camera* camera = SceneRenderSource::ViewCamera();
    if (!player || !camera) return;
    // It belongs to the HUD: gone with it when an outcome screen takes its place.
    if (const UIcontrol* ui = UIcontrol::Obj.get())
        if (const GameObject* hud = ui->Allcontrols.get(); hud && !hud->activeInHierarchy()) return;
    const Vec3 centre = player->transform().position();
    markers_.clear();
    scene_.MarkersNear(centre, radiusMetres, markers_);  // none near: the map stays, empty

    const float s = static_cast<float>(frame.height) / 720.0f;
    // Top left, under the health bar and coins: the right side holds the action buttons.
    const float size = 150 * s, margin = 24 * s;
    const PixelRect map{margin, 120 * s, size, size};
    out.ui.push_back(UiQuad{{map.x - 3 * s, map.y - 3 * s, map.w + 6 * s, map.h + 6 * s}, {1, 1, 1, 0.35f}, disc_});
    out.ui.push_back(UiQuad{map, {0.05f, 0.07f, 0.06f, 0.7f}, disc_});
    // The view's heading points up the map.
    const Vec3 f = camera->transform().forward();
    const float heading = std::atan2(f.x, f.z);
    const float c = std::cos(heading), sn = std::sin(heading);
    const float half = map.w * 0.5f, scale = half / radiusMetres;
    for (const auto& m : markers_) {
        const float dx = m.position.x - centre.x, dz = m.position.z - centre.z;
        const float rx = dx * c - dz * sn, rz = dx * sn + dz * c;
        const float px = map.x + half + rx * scale, py = map.y + half - rz * scale;
        Vec4 colour = m.colour;
        colour.a = 1;
        out.ui.push_back(UiQuad{{px - 4 * s, py - 4 * s, 8 * s, 8 * s}, colour, disc_});
    }
    out.ui.push_back(UiQuad{{map.x + half - 5 * s, map.y + half - 5 * s, 10 * s, 10 * s}, {0.3f, 0.8f, 1, 1}, disc_});
}

}  // namespace zs
