#pragma once
// Writes RGBA8 pictures (rows from the top) as PNG or JPEG: the generated promotion
// pictures of the local config server and the pictures tests feed the decoder.

#include <cstdint>
#include <vector>

namespace zs {

class PictureEncoder {
public:
    /// Empty on failure (a size of 0, or pixels not width × height × 4 bytes).
    static std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba);
    /// quality 1..100; alpha is dropped.
    static std::vector<std::uint8_t> Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba,
                                          int quality = 85);
};

}  // namespace zs
