// UI geometry and text layout on the CPU (SDL2_ttf needs no display).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/engine/Log.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/UiGeometry.h"

namespace zs {
namespace {

class UiGeometryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Log::SetEcho(false); }
    GlyphCache glyphs;
    UiGeometry geometry;
    // Pixel extent of quad q.
    PixelRect Rect(std::size_t q) const {
        // Four vertices make a quad; vertex 0 is its top-left corner and vertex 2 the opposite
        // one, so their difference is the size.
        const auto& v = geometry.vertices();
        return {v[q * 4].position.x, v[q * 4].position.y, v[q * 4 + 2].position.x - v[q * 4].position.x,
                v[q * 4 + 2].position.y - v[q * 4].position.y};
    }
    void Build(std::vector<UiCommand> commands) {
        // Stands in for the renderer's texture table: 7 and 8 exist, other ids do not and fall
        // back to solid colour.
        geometry.Build(commands, glyphs, [](TextureId id) { return id == 7 || id == 8; });
    }
};

struct FillCase {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    PixelRect rect;   // expected extent; w 0: nothing drawn
    Vec4 uv;          // expected u0 v0 u1 v1
};

class ImageFill : public UiGeometryTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CutsTheQuadAndItsTextureCoordinates) {
    const FillCase& c = GetParam();
    UiQuad q{{100, 50, 200, 40}, {1, 1, 1, 1}, 7, {0, 0, 1, 1}};
    q.fill = c.method;
    q.fillOrigin = c.origin;
    q.fillAmount = c.amount;
    Build({q});
    // Nothing visible must mean no vertices at all, not a quad of zero width.
    if (c.rect.w == 0) {
        EXPECT_TRUE(geometry.vertices().empty()) << c.what;
        return;
    }
    // Fatal, because Rect and the checks below index the vertices directly.
    ASSERT_EQ(geometry.vertices().size(), 4u) << c.what;
    const PixelRect r = Rect(0);
    EXPECT_FLOAT_EQ(r.x, c.rect.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.rect.y) << c.what;
    EXPECT_FLOAT_EQ(r.w, c.rect.w) << c.what;
    EXPECT_FLOAT_EQ(r.h, c.rect.h) << c.what;
    const auto& v = geometry.vertices();
    EXPECT_FLOAT_EQ(v[0].uv.x, c.uv.x) << c.what;
    EXPECT_FLOAT_EQ(v[0].uv.y, c.uv.y) << c.what;
    EXPECT_FLOAT_EQ(v[2].uv.x, c.uv.z) << c.what;
    EXPECT_FLOAT_EQ(v[2].uv.y, c.uv.w) << c.what;
}

// From the right, 0.25 of 200 leaves 50 pixels: x = 300 - 50 = 250 and u starts at 0.75. From the
// bottom, half of 40 leaves 20: y = 50 + 20 = 70 and v starts at 0.5, as y and v both grow
// downwards. Cutting both by the same share keeps the picture from stretching.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(
        FillCase{"none", FillMethod::None, 0, 0.3f, {100, 50, 200, 40}, {0, 0, 1, 1}},
        FillCase{"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, {100, 50, 50, 40}, {0, 0, 0.25f, 1}},
        FillCase{"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {250, 50, 50, 40}, {0.75f, 0, 1, 1}},
        FillCase{"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {100, 70, 200, 20}, {0, 0.5f, 1, 1}},
        FillCase{"vertical from the top", FillMethod::Vertical, 1, 0.5f, {100, 50, 200, 20}, {0, 0, 1, 0.5f}},
        FillCase{"radial keeps the quad, the shader cuts", FillMethod::Radial360, 2, 0.3f, {100, 50, 200, 40}, {0, 0, 1, 1}},
        FillCase{"empty fill draws nothing", FillMethod::Horizontal, 0, 0, {0, 0, 0, 0}, {}},
        FillCase{"over-full clamps", FillMethod::Vertical, 0, 3, {100, 50, 200, 40}, {0, 0, 1, 1}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(UiGeometryTest, RadialFillCodeCarriesOriginAndDirection) {
    UiQuad q{{0, 0, 10, 10}, {1, 1, 1, 1}, 7};
    q.fill = FillMethod::Radial360;
    q.fillOrigin = 3;
    q.fillClockwise = true;
    q.fillAmount = 0.4f;
    Build({q});
    ASSERT_EQ(geometry.vertices().size(), 4u);
    // The params give the shader the corner's place inside the quad in x and y, the fill amount in
    // z and the packed code in w.
    const Vec4 p = geometry.vertices()[0].params;
    EXPECT_FLOAT_EQ(p.z, 0.4f);
    // 2 + 4 + 24 = 30. The origin sits above the flag bits, so it can be read back without
    // disturbing them.
    EXPECT_EQ(static_cast<int>(p.w), 2 + 4 + 8 * 3);  // radial, clockwise, origin left; sprite (no mask bit)
    EXPECT_EQ(p.x, 0);  // top-left corner: local (0, 1), y up
    EXPECT_EQ(p.y, 1);
}

TEST_F(UiGeometryTest, SolidsAndTextShareTheAtlasSpritesSplitBatchesInPaintersOrder) {
    // Batches grow only while the texture stays the same: solid and text share 0, the two sprites
    // share 7, the unknown 99 goes back to 0, then comes 8. The later solid quad cannot join the
    // first batch, or it would be drawn beneath the sprites.
    Build({UiQuad{{0, 0, 10, 10}}, UiText{"Hi", {0, 0, 100, 30}, 20}, UiQuad{{0, 0, 10, 10}, {1, 1, 1, 1}, 7},
           UiQuad{{0, 0, 10, 10}, {1, 1, 1, 1}, 7}, UiQuad{{0, 0, 10, 10}, {1, 1, 1, 1}, 99},  // unknown: solid
           UiQuad{{0, 0, 10, 10}, {1, 1, 1, 1}, 8}, UiQuad{{0, 0, 10, 10}, {1, 1, 1, 0}}});  // transparent: skipped
    const auto& b = geometry.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, 0u);
    EXPECT_EQ(b[0].quadCount, 3u);  // solid + two glyphs
    EXPECT_EQ(b[1].texture, 7u);
    EXPECT_EQ(b[1].quadCount, 2u);
    EXPECT_EQ(b[2].texture, 0u);    // the unknown sprite drew as solid colour
    EXPECT_EQ(b[3].texture, 8u);
    // 3 + 2 + 1 + 1 quads; the one with alpha 0 adds no vertices.
    EXPECT_EQ(geometry.vertices().size(), 7u * 4);
}

TEST_F(UiGeometryTest, TextShadowDrawsUnderTheText) {
    UiText t{"A", {0, 0, 100, 30}, 24, {1, 1, 1, 1}};
    t.shadowColour = {0, 0, 0, 0.5f};
    Build({t});
    ASSERT_EQ(geometry.vertices().size(), 8u);
    // Later quads cover earlier ones, so the shadow has to come first.
    EXPECT_EQ(geometry.vertices()[0].colour, Vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(geometry.vertices()[4].colour, Vec4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Rect(0).x - Rect(1).x, 2);  // 24 px / 12 down and right
}

TEST_F(UiGeometryTest, TextAlignsAndWrapsInItsRectangle) {
    ASSERT_TRUE(glyphs.ok()) << glyphs.error();
    const Vec2 size = glyphs.Measure("WAVE 2", 20);
    // Fatal: the wrapping checks below derive their width from this size and would mean little if
    // it were near zero.
    ASSERT_GT(size.x, 20);
    std::vector<GlyphCache::Quad> q;
    auto firstX = [&](TextAlign a) {
        q.clear();
        // The rectangle runs from x = 100 to 400, so right-aligned text starts at 400 less its
        // measured width.
        glyphs.Layout({"WAVE 2", {100, 0, 300, 40}, 20, {1, 1, 1, 1}, a}, q);
        return q.front().rect.x;
    };
    // The slack of 2 leaves room for rounding and for the gap a glyph may have beside its ink.
    EXPECT_NEAR(firstX(TextAlign::Left), 100, 2);
    EXPECT_NEAR(firstX(TextAlign::Center), 100 + (300 - size.x) / 2, 2);
    EXPECT_NEAR(firstX(TextAlign::Right), 400 - size.x, 2);

    q.clear();
    // The width fits "WAVE 2" with a fifth to spare, too little for all four words on one line.
    glyphs.Layout({"one two three four", {0, 0, size.x * 1.2f, 200}, 20}, q);
    float lowest = 0, widest = 0;
    for (const auto& g : q) {
        // The top edge of the glyph furthest down; beyond one line's height it shows that a second
        // line exists.
        lowest = std::max(lowest, g.rect.y);
        widest = std::max(widest, g.rect.x + g.rect.w);
    }
    EXPECT_GT(lowest, size.y);               // wrapped onto more lines
    EXPECT_LE(widest, size.x * 1.2f + 2);    // and kept to the width
    // 3 + 3 + 5 + 4 letters.
    EXPECT_EQ(q.size(), 15u);                // spaces draw nothing

    q.clear();
    glyphs.Layout({"top\nbottom", {0, 100, 300, 200}, 20, {1, 1, 1, 1}, TextAlign::Left, TextVAlign::Bottom}, q);
    // The rectangle runs from y = 100 to 300, so the last line ends at 300 while the line above
    // makes room for it.
    EXPECT_NEAR(q.back().rect.y + q.back().rect.h, 300, 4);
}

// A label under a parent scaled on x (a banner folding away) narrows with it, about the
// same centre, on the lines it had at full width.
TEST_F(UiGeometryTest, TextSqueezedOnXNarrowsAboutItsCentre) {
    ASSERT_TRUE(glyphs.ok()) << glyphs.error();
    auto extent = [&](float squash, float width) {
        std::vector<GlyphCache::Quad> q;
        // Centred on x = 640 for either width: 400 wide runs from 440 to 840, 200 wide from 540 to
        // 740.
        UiText t{"Clear the lobby", {640 - width / 2, 0, width, 40}, 20, {1, 1, 1, 1}, TextAlign::Center};
        t.squash = squash;
        glyphs.Layout(t, q);
        float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const auto& g : q) {
            lo = std::min(lo, g.rect.x), hi = std::max(hi, g.rect.x + g.rect.w);
            // Tracks the spread of the glyphs' top edges, which grows by a line height as soon as
            // the text wraps.
            top = std::min(top, g.rect.y), bottom = std::max(bottom, g.rect.y);
        }
        return std::array<float, 3>{lo, hi, bottom - top};
    };
    // The width passed with a squash is already the squeezed one: 200 at 0.5 stands for 400, and
    // wrapping has to use the 400.
    const auto full = extent(1, 400), half = extent(0.5f, 200);
    EXPECT_NEAR(half[1] - half[0], (full[1] - full[0]) / 2, 1);
    EXPECT_NEAR((half[0] + half[1]) / 2, (full[0] + full[1]) / 2, 1);
    EXPECT_EQ(half[2], full[2]);  // one line still: it wraps at its own width, not the squeezed one
}

TEST_F(UiGeometryTest, GlyphsAreRenderedOnceAndUploadedOnlyWhenNew) {
    std::vector<GlyphCache::Quad> q;
    int first = 0, last = 0;
    // Takes whatever is already marked, so the check below sees the rows of this text alone.
    glyphs.TakeDirtyRows(first, last);
    // The escapes are a middle dot and accented letters, two bytes each in UTF-8, so the layout
    // has to read characters and not bytes.
    glyphs.Layout({"Kills 12 \u00b7 \u00e9t\u00e9", {0, 0, 300, 40}, 18}, q);
    const std::size_t rendered = glyphs.glyphsRendered();
    EXPECT_GT(rendered, 0u);
    ASSERT_TRUE(glyphs.TakeDirtyRows(first, last));
    EXPECT_LT(first, last);
    // The same characters at the same size in another order: the cache must find them all, so
    // nothing is rendered and no row is marked for upload.
    for (int frame = 0; frame < 5; ++frame) glyphs.Layout({"Kills 21 \u00b7 t\u00e9\u00e9", {0, 0, 300, 40}, 18}, q);
    EXPECT_EQ(glyphs.glyphsRendered(), rendered);
    EXPECT_FALSE(glyphs.TakeDirtyRows(first, last));
}

// A font that fails to load is reported through ok() and error() instead of ending the program,
// and layout then yields no quads, so the rest of the UI can still be drawn.
TEST(GlyphCacheTest, AMissingFontNamesTheFileAndDrawsNoText) {
    Log::SetEcho(false);
    GlyphCache glyphs("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(glyphs.ok());
    EXPECT_NE(glyphs.error().find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
    std::vector<GlyphCache::Quad> q;
    glyphs.Layout({"Hello", {0, 0, 100, 30}, 16}, q);
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace zs
