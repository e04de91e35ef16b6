#pragma once
// Pictures for the decoder's tests, made by the encoder: a small gradient, and a PNG whose
// header claims another size with its checksum made right, so only the size is wrong.

#include <cstdint>
#include <vector>

namespace zs::testpics {

std::vector<std::uint8_t> Gradient(int width, int height);  ///< RGBA
std::vector<std::uint8_t> Png(int width, int height);
std::vector<std::uint8_t> Jpeg(int width, int height);
/// A valid PNG of w x h whose IHDR then claims claimedW x claimedH (CRC recomputed).
std::vector<std::uint8_t> PngClaiming(int claimedW, int claimedH);

}  // namespace zs::testpics
