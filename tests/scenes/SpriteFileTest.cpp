// The generated UI sprites: a good entry is registered under its name (a banner with its
// words painted on), a bad one is reported with its name and field and left out.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/SpriteRegistry.h"
#include "scenes/SpriteFile.h"

namespace zs::test {
namespace {

TEST(SpriteFile, GoodEntriesRegisterAndBadOnesAreNamed) {
    const auto path = std::filesystem::path(ZS_BINARY_DIR) / "sprite_file_test.json";
    std::ofstream(path) << R"({"sprites": {
        "ok_ring": {"shape": "ring", "size": [64, 64], "thickness": 4, "color": [1, 0, 0, 1]},
        "bad_shape": {"shape": "star", "size": [8, 8]},
        "bad_size": {"shape": "solid", "size": [0, 8]},
        "no_thickness": {"shape": "ring", "size": [8, 8]},
        "stray_key": {"shape": "solid", "size": [8, 8], "colour": [1, 1, 1, 1]},
        "banner": {"shape": "rounded", "size": [300, 60], "radius": 8, "color": [0.8, 0, 0, 1],
                   "text": "FAILED", "textSize": 40},
        "text_too_wide": {"shape": "solid", "size": [40, 20], "text": "LEVEL FAILED"},
        "text_not_words": {"shape": "solid", "size": [64, 64], "text": 7},
        "text_too_small": {"shape": "solid", "size": [64, 64], "text": "A", "textSize": 1}}})";
    SpriteRegistry::Clear();
    ContentErrors errors;
    EXPECT_EQ(SpriteFile::Load(path, "ui/sprites.json", errors), 2);
    auto ring = SpriteRegistry::Find("ok_ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->width(), 64);
    EXPECT_EQ(ring->PixelAt(32, 1).r, ring->PixelAt(32, 1).a);  // red where drawn

    // The words are white across the middle of the red banner, and only there.
    auto banner = SpriteRegistry::Find("banner");
    ASSERT_NE(banner, nullptr);
    int white = 0;
    for (int x = 0; x < banner->width(); ++x) white += banner->PixelAt(x, 30).g > 0.9f ? 1 : 0;
    EXPECT_GT(white, 10);
    EXPECT_LT(banner->PixelAt(10, 30).g, 0.01f);  // left of the text: the banner's own red
    EXPECT_NEAR(banner->PixelAt(150, 2).r, 0.8f, 0.01f);  // above it

    struct Expected {
        const char *entry, *field, *mention;
    };
    for (const Expected& x : {Expected{"bad_shape", "shape", "expected solid, rounded"},
                              Expected{"bad_size", "size", "1 to 2048"},
                              Expected{"no_thickness", "thickness", "missing required key"},
                              Expected{"stray_key", "colour", "unknown field"},
                              Expected{"text_too_wide", "text", "larger than the sprite"},
                              Expected{"text_not_words", "text", "expected a line of text"},
                              Expected{"text_too_small", "textSize", "4 or more"}}) {
        bool found = false;
        for (const ContentIssue& i : errors.issues())
            found |= i.file == "ui/sprites.json" && i.entry == x.entry && i.field == x.field &&
                     i.message.find(x.mention) != std::string::npos;
        EXPECT_TRUE(found) << x.entry;
        EXPECT_EQ(SpriteRegistry::Find(x.entry), nullptr) << x.entry;
    }
}

}  // namespace
}  // namespace zs::test
