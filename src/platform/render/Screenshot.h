#pragma once
// Reading back the frame and writing it as a PNG (SDL2_image).

#include <cstdint>
#include <string>
#include <vector>

namespace zs {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
    std::uint32_t Pixel(int x, int y) const;  // 0xRRGGBBAA
};

class Screenshot {
public:
    /// The current GL read framebuffer (the back buffer before the swap).
    static Image ReadFramebuffer(int width, int height);
    /// False and a log line naming the path when it cannot be written; makes the folder.
    static bool SavePng(const Image& image, const std::string& path);
    static Image LoadPng(const std::string& path);
    /// screenshots/zs-YYYYMMDD-HHMMSS-N.png below `folder`.
    static std::string NextPath(const std::string& folder = "screenshots");
};

}  // namespace zs
