#pragma once
// A picture the UI draws: RGBA8 pixels, rows from the top. Sprites are generated
// (solid, rounded rectangle, circle, ring; white so an Image's colour tints them) or
// loaded from a PNG file with SDL2_image. Shared and immutable once made; the
// SpriteRegistry names them for content.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace zs {

class Sprite {
public:
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// width × height × 4 bytes, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Colour of pixel (x, y), y from the top.
    Color PixelAt(int x, int y) const;
    /// A 0..1 channel as the byte a pixel stores (clamped, rounded).
    static std::uint8_t Channel(float v);
    /// Where the file came from; empty for generated sprites.
    const std::string& sourcePath() const { return path_; }

    // Generated sprites. Sizes in pixels (clamped to at least 1); edges are anti-aliased.
    static std::shared_ptr<const Sprite> Solid(std::string name, int width, int height,
                                               Color color = {1, 1, 1, 1});
    static std::shared_ptr<const Sprite> RoundedRect(std::string name, int width, int height,
                                                     float radius, Color color = {1, 1, 1, 1});
    static std::shared_ptr<const Sprite> Circle(std::string name, int diameter,
                                                Color color = {1, 1, 1, 1});
    static std::shared_ptr<const Sprite> Ring(std::string name, int diameter, float thickness,
                                              Color color = {1, 1, 1, 1});

    /// A PNG file; null and an error line naming the file and the reason when it cannot
    /// be read.
    static std::shared_ptr<const Sprite> LoadPng(std::string name, const std::string& path);

private:
    std::string name_;
    std::string path_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace zs
