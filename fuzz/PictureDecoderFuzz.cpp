// The picture decoder on any bytes: it refuses or yields a whole picture within the limits
// (width x height x 4 bytes). The limit is 1024 x 1024 here, not the game's 4096, so the
// fuzzer spends its time on the decoders' paths rather than on filling large pictures;
// the size check is the same code either way.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/image/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zs::PictureLimits limits;
    limits.maxWidth = limits.maxHeight = 1024;
    zs::DecodedPicture out;
    std::string error;
    if (zs::PictureDecoder::Decode(data, size, out, error, limits)) {
        if (out.width < 1 || out.height < 1 || out.width > limits.maxWidth || out.height > limits.maxHeight) std::abort();
        if (out.rgba.size() != static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
