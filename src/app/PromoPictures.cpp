/*
 * Draws a fixed table of small pictures in memory, encodes each as PNG or JPEG and writes it to a
 * folder. Draw makes the RGBA pixels, PictureEncoder turns them into file bytes and Save writes
 * those out. The pixels depend only on the table's sizes and colours.
 */
#include "app/PromoPictures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/image/PictureEncoder.h"

namespace zs {
namespace {

struct Rgb {
    float r, g, b;
};

// A diagonal two-colour gradient with a light band and a dark frame: plain, but each
// picture is told apart at a glance.
std::vector<std::uint8_t> Draw(int w, int h, Rgb a, Rgb b) {
    // The cast comes first so the whole product is worked out in size_t, not int; four bytes a
    // pixel, rows from the top.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs from 0 in the top-left corner to just under 1 in the bottom-right: at x 240, y
            // 135 of a 480 by 270 picture it is (0.5 + 0.5) * 0.5 = 0.5.
            const float t = (static_cast<float>(x) / w + static_cast<float>(y) / h) * 0.5f;
            const float band = std::fabs(static_cast<float>(y) / h - 0.5f) < 0.08f ? 0.35f : 0.0f;
            const bool frame = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            auto mix = [&](float p, float q) {
                // The clamp matters inside the band: red going from 0.5 to 1.0 is 0.75 halfway,
                // and 0.35 more gives 1.1, which would wrap round to a dark byte. The frame wins
                // over both gradient and band.
                const float v = frame ? 0.1f : std::min(1.0f, p + (q - p) * t + band);
                return static_cast<std::uint8_t>(std::lround(v * 255));
            };
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = mix(a.r, b.r);
            p[1] = mix(a.g, b.g);
            p[2] = mix(a.b, b.b);
            p[3] = 255;
        }
    return px;
}

// Empty bytes count as a failed write, so an encoder that returns nothing is reported here too.
bool Save(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    if (bytes.empty() || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool PromoPictures::Write(const std::string& dir, std::string& error) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path d(dir);
    struct Pic {
        const char* name;
        int w, h;
        Rgb a, b;
        bool jpeg;
    };
    const Pic pics[] = {
        {"menu_ad_landscape.png", 480, 270, {0.8f, 0.2f, 0.1f}, {0.2f, 0.1f, 0.4f}, false},
        {"menu_ad_portrait.png", 270, 480, {0.8f, 0.2f, 0.1f}, {0.2f, 0.1f, 0.4f}, false},
        {"exit_ad_landscape.jpg", 480, 270, {0.1f, 0.5f, 0.2f}, {0.9f, 0.8f, 0.2f}, true},
        {"exit_ad_portrait.jpg", 270, 480, {0.1f, 0.5f, 0.2f}, {0.9f, 0.8f, 0.2f}, true},
        {"mg_1.png", 128, 128, {0.1f, 0.3f, 0.8f}, {0.6f, 0.9f, 1.0f}, false},
        {"mg_2.jpg", 128, 128, {0.5f, 0.1f, 0.5f}, {1.0f, 0.5f, 0.7f}, true},
        {"mg_3.png", 128, 128, {0.3f, 0.3f, 0.3f}, {0.9f, 0.6f, 0.1f}, false},
    };
    // Stops at the first failure with `error` set; pictures already written stay in the folder.
    for (const Pic& p : pics) {
        const auto rgba = Draw(p.w, p.h, p.a, p.b);
        if (!Save(d / p.name, p.jpeg ? PictureEncoder::Jpeg(p.w, p.h, rgba, 80) : PictureEncoder::Png(p.w, p.h, rgba), error))
            return false;
    }
    return true;
}

}  // namespace zs
