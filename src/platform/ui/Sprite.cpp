/*
 * Makes RGBA pixel buffers, either by evaluating a shape's signed distance at each pixel or by
 * decoding a PNG. The generated shapes differ only in the distance function they hand to
 * FromDistance, which turns distance into alpha and builds the sprite. LoadPng copies the decoded
 * rows into the same tightly packed layout. The constructor forces the buffer to match the size,
 * and PixelAt relies on that when it indexes.
 */
#include "platform/ui/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Log.h"

namespace zs {
namespace {

/// Fills a sprite from a signed distance (negative inside, in pixels) sampled at pixel
/// centres; one pixel of ramp gives the anti-aliased edge.
std::shared_ptr<const Sprite> FromDistance(std::string name, int w, int h, Color color,
                                           const std::function<float(float, float)>& distance) {
    // At least one pixel each way, so a zero or negative size still yields a valid sprite. Callers
    // that derive geometry from the size repeat this clamp to stay in step.
    w = std::max(w, 1);
    h = std::max(h, 1);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            // Half a pixel inside (d = -0.5) is fully covered, the edge itself (d = 0) gets 0.5,
            // and half a pixel outside gets 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = Sprite::Channel(color.r);
            p[1] = Sprite::Channel(color.g);
            p[2] = Sprite::Channel(color.b);
            // Only alpha carries the coverage. The colour bytes stay at full strength (straight
            // alpha), so edge pixels do not darken.
            p[3] = Sprite::Channel(color.a * coverage);
        }
    }
    return std::make_shared<const Sprite>(std::move(name), w, h, std::move(px));
}

float RoundedBoxDistance(float x, float y, float w, float h, float r) {
    // A radius above half the shorter side would make the corner circles overlap, so it is capped
    // there.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
    // Past the inner box the corner distance counts; inside it the larger of qx and qy does. For a
    // 20 x 10 box with r = 4, point (19.5, 5) gives qx = 3.5, qy = -1 and 3.5 + 0 - 4 = -0.5, just
    // inside. Point (19.5, 0.5) gives 3.5 twice and about 4.95 - 4 = 0.95, outside the rounded
    // corner.
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
    // A short buffer is padded with zero bytes and a long one cut. A negative size counts as 0 and
    // leaves no pixels.
    pixels_.resize(static_cast<std::size_t>(std::max(width_, 0)) * std::max(height_, 0) * 4);
}

// Rounds to the nearest byte: 0.5 * 255 = 127.5 becomes 128.
std::uint8_t Sprite::Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

Color Sprite::PixelAt(int x, int y) const {
    // Coordinates off the picture read as kClear, so callers may sample past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<const Sprite> Sprite::Solid(std::string name, int width, int height, Color color) {
    // A constant distance of -1 gives every pixel full coverage, so there is no soft edge.
    return FromDistance(std::move(name), width, height, color, [](float, float) { return -1.0f; });
}

std::shared_ptr<const Sprite> Sprite::RoundedRect(std::string name, int width, int height,
                                                  float radius, Color color) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    return FromDistance(std::move(name), width, height, color,
                        [=](float x, float y) { return RoundedBoxDistance(x, y, w, h, radius); });
}

std::shared_ptr<const Sprite> Sprite::Circle(std::string name, int diameter, Color color) {
    const float r = std::max(diameter, 1) * 0.5f;
    // The centre lies at (r, r). With diameter 4, the corner pixel's centre is about 2.12 away, so
    // d is about 0.12 and coverage about 0.38.
    return FromDistance(std::move(name), diameter, diameter, color,
                        [=](float x, float y) { return std::hypot(x - r, y - r) - r; });
}

std::shared_ptr<const Sprite> Sprite::Ring(std::string name, int diameter, float thickness,
                                           Color color) {
    const float r = std::max(diameter, 1) * 0.5f;
    const float half = std::clamp(thickness, 1.0f, r) * 0.5f;
    return FromDistance(std::move(name), diameter, diameter, color, [=](float x, float y) {
        // Distance from the ring's centre line, less half its thickness, so the outer edge meets
        // the sprite's border. Diameter 10 and thickness 2 put the centre line at radius 4 and the
        // band from 3 to 5.
        return std::abs(std::hypot(x - r, y - r) - (r - half)) - half;
    });
}

std::shared_ptr<const Sprite> Sprite::LoadPng(std::string name, const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Errorf("sprite '{}': cannot read PNG '{}': {}", name, path, IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in R, G, B, A order on any endianness, as pixels_ expects,
    // whatever format the PNG decoded to.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Errorf("sprite '{}': cannot convert '{}' to RGBA: {}", name, path, SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4; the copy drops that padding.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(w) * 4, &px[static_cast<std::size_t>(y) * w * 4]);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Built non-const so that path_ can be set; it becomes const on return.
    auto sprite = std::make_shared<Sprite>(std::move(name), w, h, std::move(px));
    sprite->path_ = path;
    return sprite;
}

}  // namespace zs
