/*
 * Checks sprites from their pixels up to the components that show them: generated shapes, a PNG
 * written and read back, an image that takes its sprite by name, and a label's size estimate.
 * Pixel tests probe single points where a shape must be opaque or clear. The image test goes
 * through the reflected field, so text is turned into a sprite and back. Log output, the sprite
 * registry and the text measurer are reached through static calls, so tests drain or reset what
 * they depend on.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "UiTestKit.h"

#include "platform/engine/TypeInfo.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace zs::test {
namespace {

TEST(GeneratedSprites, ShapesCoverWhatTheirNamesSay) {
    struct Probe {
        std::shared_ptr<const Sprite> sprite;
        int x, y;
        float alpha;
    };
    auto circle = Sprite::Circle("dot", 64);
    auto ring = Sprite::Ring("ring", 64, 8);
    auto rounded = Sprite::RoundedRect("panel", 100, 40, 12);
    auto solid = Sprite::Solid("px", 4, 4, {1, 0, 0, 0.5f});
    // The points sit on either side of each outline. For the ring, x = 3 is about 28 px from the
    // centre, within the 8 px band between radius 24 and 32, while the centre is the hole.
    const Probe probes[] = {
        {circle, 32, 32, 1}, {circle, 0, 0, 0}, {circle, 63, 32, 1},
        {ring, 32, 32, 0},   {ring, 3, 32, 1},  {ring, 0, 0, 0},
        {rounded, 0, 0, 0},  {rounded, 50, 0, 1}, {rounded, 0, 20, 1}, {rounded, 50, 20, 1},
        {solid, 3, 3, 0.5f},
    };
    for (const Probe& p : probes)
        EXPECT_NEAR(p.sprite->PixelAt(p.x, p.y).a, p.alpha, 0.01f) << p.sprite->name() << " at " << p.x << "," << p.y;
    // Red stays 1 at half alpha, so colour is not multiplied by alpha.
    EXPECT_NEAR(solid->PixelAt(0, 0).r, 1, 1e-6);
    EXPECT_EQ(rounded->width(), 100);
    // Four values per pixel, with no padding between rows.
    EXPECT_EQ(rounded->pixels().size(), 100u * 40u * 4u);
}

TEST(PngSprites, LoadsPixelsTopRowFirstAndNamesAMissingFile) {
    const auto path = std::filesystem::path(ZS_BINARY_DIR) / "sprite_test.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    std::fill(px, px + s->pitch * 2, 0);
    px[0] = 255; px[3] = 255;                           // top-left red
    // Rows are pitch bytes apart, which may exceed 3 × 4, so the second row is reached through the
    // pitch; + 2 is the blue byte and + 3 the alpha.
    px[s->pitch + 2 * 4 + 2] = 255; px[s->pitch + 2 * 4 + 3] = 128;  // bottom-right blue, half
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    auto sprite = Sprite::LoadPng("icon", path.string());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    EXPECT_EQ(sprite->PixelAt(0, 0), Color(1, 0, 0, 1));
    EXPECT_NEAR(sprite->PixelAt(2, 1).b, 1, 1e-6);
    EXPECT_NEAR(sprite->PixelAt(2, 1).a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(sprite->sourcePath(), path.string());

    Log::SetEcho(false);
    // Empties the log so that the last line read below comes from the failed load.
    Log::Drain();
    EXPECT_EQ(Sprite::LoadPng("gone", "/nonexistent/zs/gone.png"), nullptr);
    auto lines = Log::Drain();
    // Calling back() on an empty list is undefined, so the test must stop here if nothing was
    // logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, LogLevel::Error);
    EXPECT_NE(lines.back().text.find("/nonexistent/zs/gone.png"), std::string::npos);
}

TEST_F(UiFixture, ImageSpriteByNameFillAndNativeSize) {
    SpriteRegistry::Add(Sprite::RoundedRect("title_lc", 320, 80, 10));
    GameObject* go = engine.CreateObject("Levelstatustitle", &canvasObj->transform());
    go->SetActive(false);  // the outcome screen sets its title while still hidden
    auto* image = go->AddComponent<Image>();
    const FieldInfo* sprite = Image::StaticType().FindField("sprite");
    ASSERT_NE(sprite, nullptr);
    sprite->set(image, "title_lc");
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().sizeDelta(), Vec2(320, 80));
    EXPECT_EQ(sprite->get(image), "title_lc");
    try {
        sprite->set(image, "no_such_sprite");
        // Reached only when set does not throw.
        ADD_FAILURE() << "unknown sprite accepted";
    } catch (const ReflectError& e) {
        EXPECT_NE(e.message.find("no_such_sprite"), std::string::npos);
    }
    EXPECT_EQ(image->spriteName(), "title_lc");  // the bad name left it unchanged

    // Out-of-range amounts clamp to 0..1. NaN must give 0, since it would slip past ordinary
    // comparisons.
    const std::pair<float, float> fills[] = {{0.4f, 0.4f}, {-1, 0}, {3, 1}, {std::nanf(""), 0}};
    for (auto [in, out] : fills) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount(), out) << in;
    }
}

TEST(TextLabel, WritesCountAndTheMeasurerReplacesTheEstimate) {
    Log::SetEcho(false);
    Engine engine;
    auto* text = engine.CreateObject("Totalcoinstext")->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("1200");
    text->SetText("1200");
    // Writing the same string again still raises the revision.
    EXPECT_EQ(text->revision(), 2u);
    const Vec2 estimate = text->preferredSize();
    EXPECT_GT(estimate.x, 20);
    EXPECT_NEAR(estimate.y, 23, 1e-3);
    // The literal is split because d, e and f are hex digits and would be read as part of the \xA9
    // escape. The longer line has five characters, so its width is 5 × 0.55 × 20 = 55.
    text->SetText("ab\nc\xC3\xA9" "def");  // two lines, "céde f" counts é once
    EXPECT_NEAR(text->preferredSize().y, 46, 1e-3);
    EXPECT_NEAR(text->preferredSize().x, 5 * 0.55f * 20, 1e-3);
    Text::SetMeasurer([](const Text& t) { return Vec2(t.text().size(), 7); });
    // This measurer counts bytes: 3 for "ab" and the newline, 6 for the second line, where é takes
    // two.
    EXPECT_EQ(text->preferredSize(), Vec2(9, 7));
    // The measurer is shared by the class, so leaving it set would change sizes in later tests.
    Text::SetMeasurer({});
}

}  // namespace
}  // namespace zs::test
