/*
 * Moves pictures between the GL framebuffer, memory and PNG files. All of them meet in one layout:
 * RGBA bytes, four per pixel, rows tightly packed and top row first, so a frame read back and a
 * picture loaded from disk can be compared directly. A read or load that fails gives an empty
 * Image, which SavePng refuses to write. Reading needs a current GL context; saving and loading
 * need none.
 */
#include "platform/render/Screenshot.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace zs {

// x and y must lie inside the image. Bytes 0x12, 0x34, 0x56, 0xFF come out as 0x123456FF, whatever
// the byte order of the machine.
std::uint32_t Image::Pixel(int x, int y) const {
    const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

Image Screenshot::ReadFramebuffer(int width, int height) {
    Image img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    std::vector<std::uint8_t> upside(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upside.data());
    img.rgba.resize(upside.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With height 3, row 0 of the image is copied from row 2 of the read, row 1 from row 1, and
    // row 2 from row 0.
    for (int y = 0; y < height; ++y)  // GL's rows start at the bottom
        std::copy_n(&upside[static_cast<std::size_t>(height - 1 - y) * row], row, &img.rgba[y * row]);
    // Alpha is byte 3 of each pixel. What blending left there would otherwise show as see-through
    // patches in the PNG.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window is opaque
    return img;
}

bool Screenshot::SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.rgba.empty()) {
        Log::Errorf("screenshot {} not written: no frame to save", path);
        return false;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // The error code keeps this from throwing. If the folder cannot be made, the save below fails
    // and logs the path.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the image's pixels and does not free them. ABGR8888 names the packed
    // 32-bit value, which on a little-endian machine lies in memory as R, G, B, A.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Errorf("screenshot {} not written: {}", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

Image Screenshot::LoadPng(const std::string& path) {
    Image img;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row because the surface's pitch may be wider than its pixels.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, s->w * 4, &img.rgba[y * s->w * 4]);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

std::string Screenshot::NextPath(const std::string& folder) {
    static int counter = 0;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // The counter runs on for the whole process, so two shots within the same second still get
    // different names.
    return fmt::format("{}/zs-{}-{}.png", folder, stamp, ++counter);
}

}  // namespace zs
