// The renderer's CPU-side pieces of surfaces and light: the surface table and its generated
// textures, the decal ring and its fading, gun flashes, the quality chooser, the tone curve
// and which lights get a shadow map.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CameraMatrices.h"
#include "platform/render/Decals.h"
#include "platform/render/LightFlashes.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/ShadowPlanner.h"
#include "platform/render/SurfaceTextures.h"
#include "platform/render/ToneMap.h"

namespace zs {
namespace {

TEST(SurfaceTable, NamesParseAndAnUnknownOneIsRefused) {
    EXPECT_EQ(Surfaces::Parse("concrete"), SurfaceKind::Concrete);
    EXPECT_EQ(Surfaces::Parse("tiles"), SurfaceKind::Tiles);
    EXPECT_EQ(Surfaces::Parse("none"), SurfaceKind::None);
    EXPECT_EQ(Surfaces::Parse(""), SurfaceKind::None);
    EXPECT_FALSE(Surfaces::Parse("marble").has_value());
    EXPECT_FALSE(Surfaces::Parse("Concrete").has_value());
    // Walks the table by index, so each kind from 0 to kCount - 1 needs a name that parses back to
    // that same kind and appears in the list of names.
    for (int k = 0; k < Surfaces::kCount; ++k) {
        const SurfaceInfo& info = Surfaces::Info(static_cast<SurfaceKind>(k));
        EXPECT_EQ(Surfaces::Parse(info.name), static_cast<SurfaceKind>(k)) << info.name;
        EXPECT_NE(Surfaces::NameList().find(info.name), std::string::npos);
        EXPECT_GT(info.metresPerRepeat, 0) << info.name;
    }
}

// Each texture keeps its material's colour on average (its factor's mean near 1), shows a
// pattern (not flat), bends normals, and wraps (its edges meet): the mesh shader repeats it.
TEST(SurfaceTextures, EachLayerKeepsTheColourOnAverageShowsDetailAndTiles) {
    const SurfaceLayers layers = SurfaceTextures::Generate(64);
    ASSERT_EQ(layers.layers, Surfaces::kCount);
    const int n = layers.size;
    for (int layer = 0; layer < layers.layers; ++layer) {
        const std::string name(Surfaces::Info(static_cast<SurfaceKind>(layer)).name);
        // Layers lie one after another, each n * n texels of 4 bytes. The cast comes first so that
        // the whole product is computed as size_t.
        const std::uint8_t* t = layers.texels.data() + static_cast<std::size_t>(layer) * n * n * 4;
        double sum = 0, sum2 = 0, bent = 0, seam = 0, inner = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const std::uint8_t* p = t + (y * n + x) * 4;
                // The third byte is the colour factor, scaled so that 127.5 means 1 and 255 means
                // 2. The first two bytes are the normal's sideways parts, with 127.5 as no tilt.
                const double f = p[2] / 127.5;
                sum += f;
                sum2 += f * f;
                bent += std::abs(p[0] - 127.5) + std::abs(p[1] - 127.5);
                // The modulo makes the last column's right neighbour column 0: at n = 64, x = 63
                // is compared with x = 0. That step goes into seam, the others into inner.
                const std::uint8_t* right = t + (y * n + (x + 1) % n) * 4;
                (x == n - 1 ? seam : inner) += std::abs(p[2] - right[2]);
            }
        const double count = static_cast<double>(n) * n;
        // Spread is the standard deviation, from the mean of squares less the square of the mean.
        // Rounding can push that difference just below zero for a flat layer, and the max keeps
        // sqrt from returning NaN.
        const double mean = sum / count, spread = std::sqrt(std::max(0.0, sum2 / count - mean * mean));
        // Layer 0 has to be neutral, so it skips the pattern checks below. No byte can be exactly
        // 127.5, so an unbent texel of 127 or 128 is off by 0.5 in each of two channels, which
        // gives the limit of 1.0.
        if (layer == 0) {
            EXPECT_NEAR(mean, 1.0, 0.01) << name;
            EXPECT_LT(spread, 0.01) << name;
            EXPECT_LE(bent / count, 1.0) << name;
            continue;
        }
        EXPECT_NEAR(mean, 1.0, 0.2) << name << ": the material's colour would shift";
        EXPECT_GT(spread, 0.02) << name << ": no visible pattern";
        EXPECT_GT(bent / count, 2.0) << name << ": flat normals";
        // The wrap-around step is no rougher than an ordinary step (with slack for grout lines).
        EXPECT_LT(seam / n, 4 * inner / (count - n) + 6) << name << ": a seam at the edge";
    }
    EXPECT_EQ(SurfaceTextures::Generate(64).texels, layers.texels) << "not reproducible";
}

// The decal ring is static, so the fixture empties it before and after each test. At fills a new
// vector on each call, so marks collected for one time never mix with those of another.
class DecalRing : public ::testing::Test {
  protected:
    DecalRing() { Decals::Clear(); }
    ~DecalRing() override { Decals::Clear(); }
    std::vector<DecalData> At(double now) {
        std::vector<DecalData> out;
        Decals::Collect(now, out);
        return out;
    }
};

TEST_F(DecalRing, AMarkHoldsThenFadesOutOnTheGameClock) {
    for (DecalKind kind : {DecalKind::BulletHole, DecalKind::Blood}) {
        Decals::Clear();
        Decals::Add(kind, {1, 0, 2}, {0, 0, -3}, 0.1f, 10.0);
        // The times are measured from the birth at 10.0: full opacity up to 10 + hold, half of it
        // at hold + fade / 2, nothing just after hold + fade. Reading the lengths per kind lets
        // both kinds share the same checks.
        const double hold = Decals::HoldSeconds(kind), fade = Decals::FadeSeconds(kind);
        auto d = At(10.0);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_FLOAT_EQ(d[0].opacity, 1);
        EXPECT_NEAR(glm::length(d[0].normal - Vec3(0, 0, -1)), 0, 1e-5f) << "normal made unit";
        EXPECT_LT(d[0].position.z, 2) << "lifted off the surface towards its normal";
        EXPECT_FLOAT_EQ(At(10.0 + hold)[0].opacity, 1);
        EXPECT_NEAR(At(10.0 + hold + fade / 2)[0].opacity, 0.5f, 1e-4f);
        EXPECT_TRUE(At(10.0 + hold + fade + 0.01).empty()) << "gone once faded";
        EXPECT_EQ(Decals::Live(10.0 + hold + fade + 0.01), 0u);
        EXPECT_TRUE(At(9.0).empty()) << "a clock before its birth (a new scene) shows nothing";
    }
}

TEST_F(DecalRing, AFullRingGivesUpItsOldestMarkAndBadInputIsIgnored) {
    // Each mark's x is its own number, so the survivors can be told apart. Births are a
    // millisecond apart, and the marks must be born and not yet fading out of the ring by 2.0 for
    // the count to equal the capacity.
    for (std::size_t i = 0; i < Decals::kCapacity + 5; ++i)
        Decals::Add(DecalKind::BulletHole, {static_cast<float>(i), 0, 0}, {0, 1, 0}, 0.1f, 1.0 + i * 0.001);
    const auto all = At(2.0);
    ASSERT_EQ(all.size(), Decals::kCapacity);
    float oldest = 1e9f;
    for (const DecalData& d : all) oldest = std::min(oldest, d.position.x);
    // Marks 0 to 4 were overwritten by the five extra ones, so the smallest x left is 5.
    EXPECT_FLOAT_EQ(oldest, 5) << "the first five were recycled";
    const std::size_t before = Decals::Live(2.0);
    Decals::Add(DecalKind::Blood, {0, 0, 0}, {0, 0, 0}, 0.5f, 2.0);  // no normal
    Decals::Add(DecalKind::Blood, {NAN, 0, 0}, {0, 1, 0}, 0.5f, 2.0);
    Decals::Add(DecalKind::Blood, {0, 0, 0}, {0, 1, 0}, 0, 2.0);
    EXPECT_EQ(Decals::Live(2.0), before);
}

TEST(LightFlash, LightsAtLeastOneFrameEvenIfShorterThanItThenGoes) {
    // The flash list is static too, and this test has no fixture, so it clears the list itself at
    // the start and at the end.
    LightFlashes::Clear();
    LightFlashes::Add({1, 2, 3}, {1, 0.8f, 0.5f}, 3, 7, 0.05f, 10.0);
    std::vector<LightData> lights;
    // The flash runs from 10.0 to 10.05, yet the first Collect at 10.2 still returns it. Collect
    // remembers that it has been shown, so the next call at 10.21 returns nothing; the order of
    // these two calls matters.
    LightFlashes::Collect(10.2, lights);  // the frame came late
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].kind, LightKind::Point);
    EXPECT_EQ(lights[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(lights[0].range, 7);
    lights.clear();
    LightFlashes::Collect(10.21, lights);
    EXPECT_TRUE(lights.empty());
    // A burst beyond the ring keeps the newest.
    for (int i = 0; i < 12; ++i) LightFlashes::Add({static_cast<float>(i), 0, 0}, {1, 1, 1}, 1, 5, 0.05f, 20.0 + i * 0.01);
    // The twelve flashes start from 20.00 to 20.11, and this is the first Collect since they were
    // added. Some have already outlived their 0.05, but a flash not yet shown still counts, so the
    // ring comes back full.
    LightFlashes::Collect(20.11, lights);
    ASSERT_EQ(lights.size(), LightFlashes::kCapacity);
    bool newest = false;
    // The last flash added has x = 11, so finding that value shows that older ones made room for
    // it.
    for (const LightData& l : lights) newest |= l.position.x == 11;
    EXPECT_TRUE(newest);
    LightFlashes::Clear();
}

struct DriverCase {
    const char* renderer;
    RenderQuality expected;
};

TEST(QualityChooser, SoftwareRasterisersGetLowEverythingElseHigh) {
    // The AMD name contains "LLVM" as the llvmpipe one does, so matching on LLVM alone would
    // wrongly put a hardware driver on low.
    const DriverCase cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::Low},
        {"softpipe", RenderQuality::Low},
        {"Software Rasterizer", RenderQuality::Low},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderQuality::High},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", RenderQuality::High},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", RenderQuality::High},
        {"Mali-G78", RenderQuality::High},
    };
    for (const DriverCase& c : cases) EXPECT_EQ(RenderQualities::ForDriver(c.renderer), c.expected) << c.renderer;
    EXPECT_EQ(RenderQualities::Parse("low"), RenderQuality::Low);
    EXPECT_EQ(RenderQualities::Parse("high"), RenderQuality::High);
    EXPECT_FALSE(RenderQualities::Parse("ultra").has_value());
    EXPECT_FALSE(RenderQualities::Settings(RenderQuality::Low).shadowMaps);
    EXPECT_TRUE(RenderQualities::Settings(RenderQuality::High).shadowMaps);
}

// Worked by hand from the filmic fit and the sRGB curve: 0.18 grey → 0.2669 → 0.5534 → 141.
TEST(ToneCurve, KnownLinearValuesGiveTheirDisplayBytes) {
    // The curve compresses highlights: linear 1.0 gives 232, not 255, which leaves room for
    // brighter light, and 100.0 ends at 255.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.18f, 141}, {0.5f, 206}, {1.0f, 232}, {100.0f, 255}};
    for (const auto& [linear, byte] : cases) EXPECT_EQ(tonemap::DisplayByte(linear), byte) << linear;
}

TEST(ShadowPlan, TheNearestShadowCastingLightsGetTilesThatSeeTheFloorBelowThem) {
    std::vector<LightData> lights(5);
    for (int i = 0; i < 5; ++i) {
        lights[i].position = {static_cast<float>(i) * 6, 3, 10};
        lights[i].range = 9;
        lights[i].shadows = i != 1;  // the second casts none
    }
    LightSet set;
    // The set holds pointers into the lights vector, so that vector must not grow or go away while
    // set is in use.
    for (LightData& l : lights) set.local.push_back(&l);
    ShadowFrame frame;
    ShadowPlanner::Plan(set, RenderQualities::Settings(RenderQuality::Low), frame);
    EXPECT_TRUE(frame.views.empty()) << "low quality draws no shadow maps";

    QualitySettings high = RenderQualities::Settings(RenderQuality::High);
    // Lights 0, 2, 3 and 4 cast shadows, but only three may have a map. Light 1 uses up no slot,
    // so lights 0, 2 and 3 get slots 0, 1 and 2, and light 4 gets -1 like light 1.
    high.maxShadowedLights = 3;
    ShadowPlanner::Plan(set, high, frame);
    ASSERT_EQ(frame.views.size(), 3u);
    EXPECT_EQ(frame.slotOfLight[0], 0);
    EXPECT_EQ(frame.slotOfLight[1], -1);
    EXPECT_EQ(frame.slotOfLight[2], 1);
    EXPECT_EQ(frame.slotOfLight[3], 2);
    EXPECT_EQ(frame.slotOfLight[4], -1) << "beyond the quality's number";
    for (const ShadowView& v : frame.views) {
        // slotOfLight leads from a light to its view, and v.light leads back to the index in
        // set.local.
        const LightData& l = *set.local[static_cast<std::size_t>(v.light)];
        // The floor under the lamp, and 5 m out, fall in the light's own tile, nearer is shallower.
        Vec4 below = v.toAtlas * Vec4(l.position.x, 0, l.position.z, 1);
        // With the lamp 3 m up, a floor point 5 m aside is about 5.8 m away, within the range of
        // 9, and about 59 degrees off straight down, so the tile needs a wide view.
        Vec4 aside = v.toAtlas * Vec4(l.position.x + 5, 0, l.position.z, 1);
        // Going through pointers divides below and aside themselves by w, so below.z is already a
        // depth when the table is compared with it. The rectangle holds its minimum in x and y and
        // its maximum in z and w.
        for (Vec4* p : {&below, &aside}) {
            *p /= p->w;
            EXPECT_GT(p->x, v.rect.x);
            EXPECT_LT(p->x, v.rect.z);
            EXPECT_GT(p->y, v.rect.y);
            EXPECT_LT(p->y, v.rect.w);
        }
        // The table point is 2 m under the lamp and the floor 3 m, on the same vertical line, so
        // only the depth order is being compared.
        Vec4 table = v.toAtlas * Vec4(l.position.x, 1, l.position.z, 1);
        table /= table.w;
        EXPECT_LT(table.z, below.z) << "a table top is nearer the lamp than the floor";
    }
    EXPECT_NE(frame.views[0].rect, frame.views[1].rect);
}

}  // namespace
}  // namespace zs
