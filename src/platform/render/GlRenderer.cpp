/*
 * Turns what the registered sources collect into one finished frame, with timings and counts kept
 * in stats_. OnRender empties the shared list, lets each source add to it, hands it to Draw,
 * serves pending screenshots and swaps. Draw works in a fixed order: cull and batch, choose
 * lights, plan and render shadows, draw the scene, and last the UI. Until Init has succeeded, Draw
 * only clears to black.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/SdlGlWindow.h"

namespace zs {
namespace {

double MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

GlRenderer::GlRenderer(SdlGlWindow& window) : window_(window) {}

// Needs the GL context still current, since GL objects are freed here; it also runs after a failed
// Init, when later passes were never set up.
GlRenderer::~GlRenderer() {
    textures_.Clear();
    meshPass_.Shutdown();
    shadowPass_.Shutdown();
    decalPass_.Shutdown();
    postPass_.Shutdown();
    particlePass_.Shutdown();
    uiPass_.Shutdown();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlRenderer::Init() {
    std::string why;
    // The chain stops at the first pass that fails. Shadow maps get the High size whatever the
    // current quality, because SetQuality does not resize them later.
    if (!meshPass_.Init()) why = meshPass_.error();
    else if (!decalPass_.Init()) why = decalPass_.error();
    else if (!postPass_.Init()) why = postPass_.error();
    else if (!shadowPass_.Init(RenderQualities::Settings(RenderQuality::High).shadowMapSize)) why = "no shadow map buffer";
    else if (!particlePass_.Init()) why = particlePass_.error();
    else if (!uiPass_.Init()) why = uiPass_.error();
    if (!why.empty()) {
        error_ = "renderer: " + why;
        Log::Error(error_);
        return false;
    }
    glGenVertexArrays(1, &vao_);  // core profile wants one bound for the clear and read-back
    ready_ = true;
    if (!glyphs_.ok()) Log::Errorf("renderer: text is off, {}", glyphs_.error());
    return true;
}

void GlRenderer::SetQuality(RenderQuality quality, int samples) {
    quality_ = quality;
    settings_ = RenderQualities::Settings(quality);
    // Takes effect in the next high-quality Draw, where postPass_.Begin sees the changed count and
    // rebuilds its buffers. Negative counts become 0, no multisampling.
    samples_ = std::max(0, samples);
}

// Sources are not owned: one must be removed before it is destroyed. Null and repeats are ignored,
// so no source collects twice in a frame.
void GlRenderer::AddSource(RenderSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void GlRenderer::RemoveSource(RenderSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void GlRenderer::RequestScreenshot(std::string path, std::function<void(bool, const std::string&)> done) {
    shots_.push_back({path.empty() ? Screenshot::NextPath() : std::move(path), std::move(done)});
}

Image GlRenderer::ReadBack() const { return Screenshot::ReadFramebuffer(width_, height_); }

void GlRenderer::Draw(const RenderList& list, int width, int height) {
    const auto start = std::chrono::steady_clock::now();
    width_ = width;
    height_ = height;
    stats_.drawCalls = stats_.meshDrawCalls = 0;
    glViewport(0, 0, width, height);
    glBindVertexArray(vao_);
    // glClear obeys the depth mask, so with it off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    if (!ready_ || width <= 0 || height <= 0) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    const Mat4 view = CameraMatrices::View(list.camera.cameraToWorld);
    const Mat4 projection = CameraMatrices::Projection(
        list.camera.fieldOfView, static_cast<float>(width) / static_cast<float>(height),
        list.camera.nearClip, list.camera.farClip);
    const Mat4 viewProjection = projection * view;
    const Vec3 eye = CameraMatrices::Position(list.camera.cameraToWorld);

    batcher_.Build(list.meshes, viewProjection, eye);
    LightSelection::Select(list.lights, eye, Frustum(viewProjection), LightSelection::kMaxLocalLights, lights_);
    ShadowPlanner::Plan(lights_, settings_, shadows_);
    stats_.drawCalls += shadowPass_.Draw(meshPass_, list.meshes, shadows_, width, height);
    shadowPass_.Bind();

    // The scene linear into the float buffer (high), or tone-mapped as shaded (low).
    const bool linear = settings_.hdrTarget && postPass_.Begin(width, height, samples_);
    glViewport(0, 0, width, height);
    const Vec4& c = list.camera.clearColour;
    // The same 2.2 power as the mesh shader's fog colour, so background and fog agree in the
    // linear buffer: 0.5 becomes about 0.218. The clamp keeps negative input away from pow.
    const Vec3 clear = linear ? glm::pow(glm::max(Vec3(c), Vec3(0)), Vec3(2.2f)) : Vec3(c);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    MeshPassInput in{batcher_, lights_, list.environment, viewProjection, eye};
    in.shadows = &shadows_;
    in.shadowAtlasSize = shadowPass_.atlasSize();
    in.full = settings_.fullShading;
    // Mesh colours must meet the tone curve once: in the mesh shader when this is set, otherwise
    // in postPass_.End.
    in.display = !linear;
    stats_.meshDrawCalls = meshPass_.Draw(in);
    stats_.drawCalls += stats_.meshDrawCalls;
    // Decals multiply the colour beneath them, so the meshes must already be drawn.
    stats_.drawCalls += decalPass_.Draw(list.decals, viewProjection);
    stats_.drawCalls += particlePass_.Draw(list.billboards, view, viewProjection, eye, linear);
    if (linear) {
        postPass_.End();
        ++stats_.drawCalls;
    }
    stats_.drawCalls += uiPass_.Draw(list.ui, width, height, glyphs_, textures_);
    stats_.meshInstances = batcher_.instances().size();
    stats_.culled = batcher_.culled();
    stats_.lights = lights_.local.size();
    stats_.billboards = list.billboards.size();
    stats_.decals = list.decals.size();
    stats_.shadowMaps = shadows_.views.size();
    stats_.uiQuads = uiPass_.quadCount();
    // CPU time spent issuing the frame; the GPU may still be working on it.
    stats_.submitMs = MsSince(start);
}

void GlRenderer::OnRender(Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    list_.Clear();
    const FrameContext frame{w, h, engine.clock().fixedStepFraction, &poses_};
    for (RenderSource* s : sources_) s->Collect(engine, frame, list_);
    stats_.collectMs = MsSince(start);
    Draw(list_, w, h);
    if (!shots_.empty()) {
        // One read serves all pending shots, and it comes before Swap because the back buffer's
        // contents are undefined afterwards.
        const Image img = ReadBack();
        for (PendingShot& s : shots_) {
            const bool ok = Screenshot::SavePng(img, s.path);
            if (ok) Log::Infof("screenshot {}", s.path);
            if (s.done) s.done(ok, s.path);
        }
        shots_.clear();
    }
    window_.Swap();
    stats_.frameMs = MsSince(start);
}

}  // namespace zs
