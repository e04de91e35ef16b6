/*
 * Makes the test pictures by running a computed gradient through PictureEncoder, and forges a PNG
 * header by patching an encoded file in place.
 */
#include "platform/image/TestPictures.h"

#include "platform/image/PictureEncoder.h"

namespace zs::testpics {
namespace {
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, so
        // the constant is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
}  // namespace

std::vector<std::uint8_t> Gradient(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Dividing by width - 1 makes the last column reach 255: 39 * 255 / 39 at width 40. A
            // width of 1 divides by 1 instead of zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = 128;
            p[3] = 255;
        }
    return rgba;
}

std::vector<std::uint8_t> Png(int width, int height) { return PictureEncoder::Png(width, height, Gradient(width, height)); }
std::vector<std::uint8_t> Jpeg(int width, int height) { return PictureEncoder::Jpeg(width, height, Gradient(width, height)); }

std::vector<std::uint8_t> PngClaiming(int claimedW, int claimedH) {
    std::vector<std::uint8_t> png = Png(8, 8);
    // Writes big-endian, as PNG stores numbers: 4097 becomes 0, 0, 16, 1. The size must be patched
    // before the checksum, which covers it.
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, static_cast<std::uint32_t>(claimedW));
    put(20, static_cast<std::uint32_t>(claimedH));
    // CRC over the chunk type and data (13 bytes), at offset 29.
    put(29, Crc32(png.data() + 12, 17));
    return png;
}

}  // namespace zs::testpics
