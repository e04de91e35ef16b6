/*
 * Walks the enabled render components and copies what the view needs into a RenderList. Collect
 * picks the camera and writes its data and the fog first, because the headlight and the layer
 * tests depend on that camera; the Add methods then append to the list's lights, meshes,
 * billboards and decals. Nothing is cleared here, so entries already in the list stay. MarkersNear
 * is a separate query with the same look settings, for the mesh objects that the Add methods skip
 * by layer.
 */
#include "platform/render/SceneRenderSource.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Decals.h"
#include "platform/render/LightFlashes.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PoseHistory.h"

namespace zs {
namespace {

Mat4 WorldPose(const Transform& t, const FrameContext& frame) {
    return frame.poses ? frame.poses->Pose(t, frame.fixedStepFraction) : t.localToWorld();
}

bool Drawn(const Camera& camera, const GameObject& o, int markerLayer) {
    return o.layer() != markerLayer && camera.Sees(o.layer());
}

// Fire, flashes and sparks add light; blood, dust and smoke cover what is behind.
bool Glows(const Vec4& c) { return c.r > 0.85f && c.b < 0.5f && c.r >= c.g; }

}  // namespace

Camera* SceneRenderSource::ViewCamera() {
    if (Camera* c = Camera::main()) return c;
    const auto all = Camera::AllEnabled();
    return all.empty() ? nullptr : all.front();
}

void SceneRenderSource::Collect(Engine& engine, const FrameContext& frame, RenderList& out) {
    const Camera* camera = ViewCamera();
    if (!camera) {
        out.camera.clearColour = {0.02f, 0.02f, 0.03f, 1};
        return;
    }
    CameraData& c = out.camera;
    const Mat4 pose = WorldPose(camera->transform(), frame);
    // Scale would skew the view: keep position and rotation only.
    c.cameraToWorld = glm::translate(Mat4(1.0f), Vec3(pose[3])) * glm::mat4_cast(glm::quat_cast(glm::mat3(
        glm::normalize(Vec3(pose[0])), glm::normalize(Vec3(pose[1])), glm::normalize(Vec3(pose[2])))));
    c.fieldOfView = camera->fieldOfView;
    c.nearClip = camera->nearClipPlane;
    c.farClip = camera->farClipPlane;
    // The sky's alpha is only a switch: above 0 the sky colour wins and is made opaque.
    c.clearColour = look_.sky.a > 0 ? Vec4(Vec3(look_.sky), 1) : camera->backgroundColor;
    Environment& env = out.environment;
    env.ambientSky = look_.ambientSky;
    env.ambientGround = look_.ambientGround;
    // Fog ends in the clear colour, so far geometry fades into the background before the far plane
    // cuts it off. With a far plane of 100 and a share of 0.35 it runs from 35 to 100.
    env.fogColour = Vec3(c.clearColour);
    env.fogStart = camera->farClipPlane * look_.fogStartShare;
    env.fogEnd = camera->farClipPlane;

    AddLights(out);
    const double now = engine.clock().time;
    LightFlashes::Collect(now, out.lights);
    // Reads the camera pose written above: column 3 is the eye, column 2 the view direction.
    if (look_.headlight > 0)
        out.lights.push_back({LightKind::Spot, Vec3(c.cameraToWorld[3]), glm::normalize(Vec3(c.cameraToWorld[2])),
                              {1.0f, 0.94f, 0.84f}, look_.headlight, 40, 75});
    AddMeshes(*camera, frame, out);
    AddParticles(*camera, out);
    AddLines(*camera, out);
    Decals::Collect(now, out.decals);
    AddBlobs(*camera, out);
}

void SceneRenderSource::AddBlobs(const Camera& camera, RenderList& out) const {
    for (const BlobShadow* b : BlobShadow::AllEnabled()) {
        const GameObject& o = b->gameObject();
        if (!o.activeInHierarchy() || !Drawn(camera, o, look_.markerLayer) || b->radius <= 0) continue;
        DecalData d;
        d.kind = DecalKind::Blob;
        d.position = b->transform().position() + Vec3(0, b->height + 0.01f, 0);
        d.size = b->radius * 2;
        d.opacity = std::clamp(b->strength, 0.0f, 1.0f);
        out.decals.push_back(d);
    }
}

// Lights are not tested against the camera's layers: a light on the marker layer still lights the
// scene.
void SceneRenderSource::AddLights(RenderList& out) const {
    for (const Light* l : Light::AllEnabled()) {
        if (l->intensity <= 0 || !l->gameObject().activeInHierarchy()) continue;
        LightData d;
        d.kind = l->type == Light::LightType::Directional ? LightKind::Directional
                 : l->type == Light::LightType::Spot      ? LightKind::Spot
                                                          : LightKind::Point;
        d.position = l->transform().position();
        d.direction = l->transform().forward();
        d.colour = Vec3(l->color);
        d.intensity = l->intensity;
        d.range = l->range;
        d.spotAngle = l->spotAngle;
        d.shadows = l->shadows;
        out.lights.push_back(d);
    }
}

void SceneRenderSource::AddMeshes(const Camera& camera, const FrameContext& frame, RenderList& out) const {
    const auto& renderers = MeshRenderer::AllEnabled();
    out.meshes.reserve(out.meshes.size() + renderers.size());
    for (const MeshRenderer* r : renderers) {
        const GameObject& o = r->gameObject();
        if (!o.activeInHierarchy() || !Drawn(camera, o, look_.markerLayer)) continue;
        const Material& m = *r->sharedMaterial();
        MeshInstance mi;
        // The cast carries the number over unchanged, so the component's mesh values must match
        // MeshKind one for one.
        mi.mesh = static_cast<MeshKind>(r->mesh);
        mi.asset = r->meshAsset;
        mi.model = WorldPose(r->transform(), frame);
        mi.colour = m.color;
        mi.emission = Vec3(m.emission());
        mi.surface = m.surface;
        mi.castShadows = r->castShadows;
        // Alpha is tested first, so a see-through material counts as transparent even when it is
        // marked unlit.
        mi.material = m.color.a < 0.999f ? MaterialKind::Transparent
                      : m.GetFloat("_Unlit") > 0 ? MaterialKind::Unlit
                                                 : MaterialKind::Lit;
        out.meshes.push_back(mi);
    }
}

void SceneRenderSource::AddParticles(const Camera& camera, RenderList& out) const {
    for (const ParticleSystem* ps : ParticleSystem::AllEnabled()) {
        if (!ps->gameObject().activeInHierarchy() || !Drawn(camera, ps->gameObject(), look_.markerLayer)) continue;
        // Decided once per system from its start colour: orange (1, 0.6, 0.2) is additive, grey
        // (0.9, 0.9, 0.9) fails the blue test and is not.
        const bool additive = Glows(ps->startColor);
        for (const Particle& p : ps->particles()) {
            // A lifetime of 0 gives life 0 and avoids the division. Halfway through, alpha is
            // multiplied by 1 - 0.25 = 0.75, so fading is slow at first and quick at the end.
            const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0;
            Vec4 colour = p.color;
            colour.a *= 1 - life * life;
            // Smoke spreads as it rises; sparks and blood drops shrink a little.
            const float grow = colour.r == colour.g && colour.g == colour.b ? 1 + 1.5f * life : 1 - 0.4f * life;
            // At half life a grey particle is drawn at 1.75 times its size, a coloured one at 0.8
            // times.
            out.billboards.push_back({p.position, p.size * grow, colour, p.age * 40, additive});
        }
    }
}

void SceneRenderSource::AddLines(const Camera& camera, RenderList& out) const {
    for (const LineRenderer* lr : LineRenderer::AllEnabled()) {
        if (!lr->gameObject().activeInHierarchy() || !Drawn(camera, lr->gameObject(), look_.markerLayer)) continue;
        const std::size_t n = lr->positions.size();
        // Written as i + 1 < n because n - 1 would wrap round for an empty line.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Vec3 a = lr->WorldPosition(i), b = lr->WorldPosition(i + 1);
            const float len = glm::length(b - a);
            // A segment this short has no usable direction for LookRotation.
            if (len < 1e-4f) continue;
            // Width and colour are constant along a segment and step from one to the next: five
            // points give k = 0, 1/3, 2/3, 1. A line of two points has one segment, which takes
            // the start values.
            const float k = n > 2 ? static_cast<float>(i) / static_cast<float>(n - 2) : 0;
            const float width = lr->startWidth + (lr->endWidth - lr->startWidth) * k;
            MeshInstance mi;
            mi.mesh = MeshKind::Box;
            mi.material = MaterialKind::Unlit;
            mi.model = glm::scale(glm::translate(Mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(LookRotation(b - a)),
                                  Vec3(width, width, len));
            mi.colour = lr->startColor + (lr->endColor - lr->startColor) * k;
            mi.emission = Vec3(mi.colour);
            if (mi.colour.a < 0.999f) mi.material = MaterialKind::Transparent;
            out.meshes.push_back(mi);
        }
    }
}

// Appends to out without clearing it, and ignores height: an offset of (3, 4) on XZ is 25 squared,
// so a radius of 5 just includes it.
void SceneRenderSource::MarkersNear(Vec3 centre, float radius, std::vector<Marker>& out) const {
    for (const MeshRenderer* r : MeshRenderer::AllEnabled()) {
        const GameObject& o = r->gameObject();
        if (o.layer() != look_.markerLayer || !o.activeInHierarchy()) continue;
        const Vec3 p = r->transform().position();
        const Vec2 d(p.x - centre.x, p.z - centre.z);
        if (glm::dot(d, d) <= radius * radius) out.push_back({p, r->sharedMaterial()->color});
    }
}

}  // namespace zs
