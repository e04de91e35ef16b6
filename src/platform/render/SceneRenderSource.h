#pragma once
// The scene walk: fills the frame's 3D part from the engine's render components — the
// main camera (field of view, clip planes, culling mask, background), enabled lights,
// mesh renderers with their materials, particle systems as billboards, line renderers
// as thin strips, gun flashes as lights, decals and blob shadows. Movers tracked by the PoseHistory are drawn between fixed steps.
//
// Objects on the marker layer are left out of the world view; MarkersNear lists them for
// a mini-map overlay.

#include <cstdint>
#include <vector>

#include "platform/render/RenderSource.h"

namespace zs {

class Camera;

struct SceneLook {
    /// Drawn behind everything and fogged towards; alpha 0: the camera's background.
    Vec4 sky{0, 0, 0, 0};
    Vec3 ambientSky{0.42f, 0.44f, 0.50f};
    Vec3 ambientGround{0.22f, 0.20f, 0.18f};
    /// Fog begins at this share of the far clip plane and is full at its end.
    float fogStartShare = 0.35f;
    int markerLayer = 9;  // -1: none
    /// A wide spot from the camera along the view (0: none): keeps what the player faces
    /// readable in the dark corners of a map.
    float headlight = 0;
};

class SceneRenderSource : public RenderSource {
public:
    explicit SceneRenderSource(SceneLook look = {}) : look_(look) {}

    void Collect(Engine& engine, const FrameContext& frame, RenderList& out) override;

    /// The camera drawn: the main one, else the first enabled; null when there is none.
    static Camera* ViewCamera();

    struct Marker {
        Vec3 position;
        Vec4 colour;
    };
    /// Enabled renderers on the marker layer within `radius` metres (on XZ) of `centre`.
    void MarkersNear(Vec3 centre, float radius, std::vector<Marker>& out) const;
    const SceneLook& look() const { return look_; }

private:
    void AddMeshes(const Camera& camera, const FrameContext& frame, RenderList& out) const;
    void AddLights(RenderList& out) const;
    void AddParticles(const Camera& camera, RenderList& out) const;
    void AddLines(const Camera& camera, RenderList& out) const;
    void AddBlobs(const Camera& camera, RenderList& out) const;

    SceneLook look_;
};

}  // namespace zs
