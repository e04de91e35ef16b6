// Frames drawn by the GL renderer under a private Xvfb (Mesa's software rasteriser), read
// back and measured: both quality programs build, the tone curve lands on its bytes, a
// shadow falls where a lamp's light is blocked, decals mark and fade. Skipped, saying why,
// where no X server can start.

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "app/XServer.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlGlWindow.h"
#include "platform/render/ToneMap.h"

// Mesa's driver modules are unloaded at exit with allocations the leak checker cannot name
// any more; this program checks no leaks (the other test programs check ours). Under ctest,
// environment.txt beside this file says the same over the test command's ASAN_OPTIONS.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace zs {
namespace {

constexpr int kW = 320, kH = 240;

struct Gl {
    std::unique_ptr<test::XServer> x;
    std::unique_ptr<SdlGlWindow> window;
    std::string why;
};

Gl& TheGl() {
    static Gl gl = [] {
        Gl g;
        g.x = std::make_unique<test::XServer>(kW, kH);
        if (!g.x->ok()) {
            g.why = "no X server: " + g.x->why();
            return g;
        }
        ::setenv("DISPLAY", g.x->display().c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        WindowSettings ws;
        ws.width = kW;
        ws.height = kH;
        ws.hidden = true;
        ws.vsync = false;
        ws.msaaSamples = 0;
        auto opened = SdlGlWindow::Open(ws);
        if (!opened.window) g.why = "no GL 3.3 window: " + opened.message;
        g.window = std::move(opened.window);
        return g;
    }();
    return gl;
}

class GlFrame : public ::testing::TestWithParam<RenderQuality> {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        if (!TheGl().window) GTEST_SKIP() << TheGl().why;
        renderer_ = std::make_unique<GlRenderer>(*TheGl().window);
        renderer_->SetQuality(GetParam());
        ASSERT_TRUE(renderer_->Init()) << renderer_->error();
    }
    void TearDown() override { renderer_.reset(); }

    Image Draw(const RenderList& list) {
        renderer_->Draw(list, kW, kH);
        return renderer_->ReadBack();
    }

    // A camera 8 m above the origin looking straight down (+x to the right of the image).
    static RenderList LookingDown() {
        RenderList list;
        list.camera.cameraToWorld = glm::translate(Mat4(1.0f), Vec3(0, 8, 0)) *
                                    glm::mat4_cast(LookRotation({0, -1, 0}, {0, 0, 1}));
        list.camera.fieldOfView = 60;
        list.camera.nearClip = 0.3f;
        list.camera.farClip = 50;
        list.environment.fog = false;
        MeshInstance floor;
        floor.model = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, -0.1f, 0)), Vec3(30, 0.2f, 30));
        floor.colour = {0.6f, 0.6f, 0.6f, 1};
        floor.castShadows = false;
        list.meshes.push_back(floor);
        return list;
    }

    static int Pixel(const Image& img, const RenderList& list, Vec3 world, int channel = -1) {
        const Mat4 vp = CameraMatrices::Projection(list.camera.fieldOfView, static_cast<float>(kW) / kH,
                                                   list.camera.nearClip, list.camera.farClip) *
                        CameraMatrices::View(list.camera.cameraToWorld);
        Vec4 c = vp * Vec4(world, 1);
        c /= c.w;
        const int x = static_cast<int>((c.x * 0.5f + 0.5f) * kW);
        const int y = static_cast<int>((0.5f - c.y * 0.5f) * kH);  // the image's top row first
        const std::uint32_t p = img.Pixel(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1));
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 255), b = static_cast<int>((p >> 8) & 255);
        return channel == 0 ? r : channel == 1 ? g : channel == 2 ? b : (r + g + b) / 3;
    }

    std::unique_ptr<GlRenderer> renderer_;
};

TEST_P(GlFrame, ProgramsBuildAndTheDriverIsTheSoftwareOneLowIsChosenFor) {
    // SetUp built every program; a software rasteriser is what the chooser must call low.
    const std::string& gpu = TheGl().window->glRenderer();
    if (gpu.find("llvmpipe") == std::string::npos && gpu.find("softpipe") == std::string::npos)
        GTEST_SKIP() << "not Mesa's software renderer: " << gpu;
    EXPECT_EQ(RenderQualities::ForDriver(gpu), RenderQuality::Low) << gpu;
}

// One tone curve and one sRGB encoding, whichever way the quality draws: a known linear
// emission reads back as its byte (the UI drawn over it is not converted again).
TEST_P(GlFrame, LinearLightLandsOnItsDisplayByte) {
    for (float linear : {0.05f, 0.18f, 0.5f, 1.0f, 3.0f}) {
        RenderList list;
        list.environment.fog = false;
        MeshInstance wall;
        wall.mesh = MeshKind::Quad;
        wall.material = MaterialKind::Unlit;
        wall.model = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0, 5)), Vec3(40, 40, 1));
        wall.colour = {0, 0, 0, 1};
        wall.emission = Vec3(linear);
        list.meshes.push_back(wall);
        list.ui.push_back(UiQuad{{0, 0, 10, 10}, {0.5f, 0.5f, 0.5f, 1}});
        const Image img = Draw(list);
        const int want = tonemap::DisplayByte(linear);
        const std::uint32_t centre = img.Pixel(kW / 2, kH / 2);
        EXPECT_NEAR(static_cast<int>(centre >> 24), want, 1) << "linear " << linear;
        EXPECT_NEAR(static_cast<int>((centre >> 8) & 255), want, 1) << "linear " << linear;
        EXPECT_NEAR(static_cast<int>(img.Pixel(4, 4) >> 24), 128, 1) << "the UI's sRGB grey as authored";
    }
}

// A lamp 3 m up with a tray between it and the floor: the floor behind the tray (from the
// lamp) is darker than the point as far away on the other side, where the shadow maps are
// drawn (high); low draws none.
TEST_P(GlFrame, ATrayUnderALampShadowsTheFloorBehindIt) {
    RenderList list = LookingDown();
    LightData lamp;
    lamp.position = {0, 3, 0};
    lamp.range = 9;
    lamp.intensity = 1.5f;
    lamp.shadows = true;
    list.lights.push_back(lamp);
    MeshInstance tray;
    tray.model = glm::scale(glm::translate(Mat4(1.0f), Vec3(1.5f, 1.5f, 0)), Vec3(1, 0.1f, 1));
    tray.colour = {0.5f, 0.3f, 0.2f, 1};
    list.meshes.push_back(tray);
    const Image img = Draw(list);
    const int shadowed = Pixel(img, list, {3, 0, 0}), lit = Pixel(img, list, {-3, 0, 0});
    if (GetParam() == RenderQuality::High) {
        EXPECT_LT(shadowed, lit * 0.6) << "shadowed " << shadowed << ", lit " << lit;
        EXPECT_NEAR(Pixel(img, list, {3, 0, 2.5f}), Pixel(img, list, {-3, 0, 2.5f}), 3)
            << "beside the shadow the floor is lit";
    } else {
        EXPECT_NEAR(shadowed, lit, 3) << "low quality has no shadow maps";
    }
}

// A blood mark reddens and darkens the floor under it; faded out it leaves the floor as it
// was; a blob shadow darkens the floor under a body.
TEST_P(GlFrame, DecalsMarkTheFloorAndLeaveNoTraceOnceFaded) {
    RenderList list = LookingDown();
    LightData lamp;
    lamp.position = {0, 4, 0};
    lamp.range = 12;
    list.lights.push_back(lamp);
    const Image bare = Draw(list);
    const Vec3 at{-2, 0, 0}, under{2, 0, 0};
    list.decals.push_back({at + Vec3(0, 0.004f, 0), {0, 1, 0}, 1.0f, 0.3f, DecalKind::Blood, 1});
    list.decals.push_back({under + Vec3(0, 0.01f, 0), {0, 1, 0}, 1.0f, 0, DecalKind::Blob, 0.7f});
    const Image marked = Draw(list);
    EXPECT_LT(Pixel(marked, list, at), Pixel(bare, list, at) * 0.6);
    EXPECT_GT(Pixel(marked, list, at, 0), 2 * Pixel(marked, list, at, 1)) << "red, not grey";
    EXPECT_LT(Pixel(marked, list, under), Pixel(bare, list, under) * 0.8);
    list.decals[0].opacity = 0;
    const Image faded = Draw(list);
    EXPECT_NEAR(Pixel(faded, list, at), Pixel(bare, list, at), 1);
}

INSTANTIATE_TEST_SUITE_P(Quality, GlFrame, ::testing::Values(RenderQuality::Low, RenderQuality::High),
                         [](const auto& info) { return std::string(RenderQualities::Name(info.param)); });

}  // namespace
}  // namespace zs
