#pragma once
// Pictures from the network: PNG or JPEG, told apart by their leading bytes (never by the
// address or the server's content type), their size read from the header and refused
// above the limits before any pixel is decoded, then decoded by the format's own library
// (libspng, TurboJPEG). Any thread: the HTTP worker decodes, the main thread never does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zs {

enum class PictureFormat { Unknown, Png, Jpeg };

struct PictureLimits {
    int maxWidth = 4096;   ///< px
    int maxHeight = 4096;  ///< px
};

/// RGBA8, rows from the top (as Sprite takes them).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class PictureDecoder {
public:
    static PictureFormat Sniff(const std::uint8_t* data, std::size_t size);
    static const char* FormatName(PictureFormat f);

    /// Width and height from the header alone. False, with the reason, when the bytes are
    /// not a PNG or JPEG or the header is unreadable.
    static bool ReadSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error);

    /// The whole check and decode. False, with the reason ("PNG is 100000 x 100000; the
    /// limit is 4096 x 4096", "not a PNG or JPEG picture", the library's message), and
    /// `out` untouched.
    static bool Decode(const std::uint8_t* data, std::size_t size, DecodedPicture& out, std::string& error,
                       const PictureLimits& limits = {});
};

}  // namespace zs
