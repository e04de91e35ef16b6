/*
 * Turns a packed RGBA8 pixel block into a complete PNG or JPEG in memory. Both paths first check
 * the vector's length against the picture size, then run a library encoder and copy its buffer
 * into a vector the caller owns. An empty result stands for failure, with no reason given.
 */
#include "platform/image/PictureEncoder.h"

#include <cstdlib>
#include <memory>

#include <spng.h>
#include <turbojpeg.h>

namespace zs {
namespace {
// A 2 x 3 picture needs exactly 24 bytes. Width is widened first, so the product is formed in
// size_t, not int.
bool Fits(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
}
}  // namespace

std::vector<std::uint8_t> PictureEncoder::Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (!Fits(width, height, rgba)) return {};
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
    if (!ctx) return {};
    // Must come before encoding: spng_get_png_buffer has a buffer to hand over only in this mode.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return {};
    if (spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0) return {};
    std::size_t len = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &len, &error);
    if (!buffer || error != 0) return {};
    std::vector<std::uint8_t> out(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + len);
    // The buffer became ours with spng_get_png_buffer; freeing the context does not release it.
    std::free(buffer);
    return out;
}

std::vector<std::uint8_t> PictureEncoder::Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba,
                                               int quality) {
    if (!Fits(width, height, rgba)) return {};
    tjhandle tj = tjInitCompress();
    if (!tj) return {};
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> out;
    if (tjCompress2(tj, rgba.data(), width, 0, height, TJPF_RGBA, &jpeg, &size, TJSAMP_420, quality,
                    TJFLAG_ACCURATEDCT) == 0)
        out.assign(jpeg, jpeg + size);
    // TurboJPEG allocated this itself, as jpeg started null; a failed compression passes here too.
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

}  // namespace zs
