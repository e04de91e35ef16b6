/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels, choosing the library by the leading
 * bytes, not by a file name. Decode reads the size from the header and holds it against the limits
 * before any pixel buffer is allocated, then hands over to libspng or TurboJPEG. ReadSize stops
 * after the header and applies no limits. Pixels are built in a local picture and moved out only
 * on success, so a failed Decode leaves the caller's picture as it was.
 */
#include "platform/image/PictureDecoder.h"

#include <cstring>
#include <memory>

#include <fmt/format.h>
#include <spng.h>
#include <turbojpeg.h>

namespace zs {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Bytes are widened to unsigned before shifting, since a plain byte would promote to signed int
// and 0x80 or more shifted by 24 would not fit. The bytes 00 00 02 80 give 640.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The first chunk of a PNG is IHDR; width and height are its first eight bytes.
bool PngSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error) {
    // 24 bytes cover the signature (8), the chunk length (4), the chunk type at 12 and the two
    // sizes at 16 and 20, so the reads below stay inside the data.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "PNG header is cut short or its first chunk is not IHDR";
        return false;
    }
    const std::uint32_t w = BigEndian32(data + 16), h = BigEndian32(data + 20);
    // The upper bound also keeps the casts to int below from changing the value.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = fmt::format("PNG header gives an impossible size {} x {}", w, h);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Owns a decompressor for one scope, so every return path frees it. The handle can be null when
// TurboJPEG fails to start, so callers test h before use.
struct TjHandle {
    tjhandle h = tjInitDecompress();
    ~TjHandle() {
        if (h) tjDestroy(h);
    }
};

bool JpegSize(tjhandle tj, const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error) {
    // The call demands these two outputs; only the size is used.
    int subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &width, &height, &subsamp, &colorspace) != 0) {
        error = std::string("JPEG header unreadable: ") + tjGetErrorStr2(tj);
        return false;
    }
    return true;
}

// Each step runs only while rc is 0, so the first failing call's code reaches the error text. The
// context is freed on every return by its unique_ptr.
bool DecodePng(const std::uint8_t* data, std::size_t size, const PictureLimits& limits, DecodedPicture& out,
               std::string& error) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), &spng_ctx_free);
    if (!ctx) {
        error = "PNG decoder could not start";
        return false;
    }
    // The library checks again, and bounds the chunks it keeps (text, ICC) so a picture
    // cannot make it hold more than the picture itself.
    spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(limits.maxWidth),
                          static_cast<std::uint32_t>(limits.maxHeight));
    // At most 1 MiB for one chunk and 4 MiB for all that are kept.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    // A checksum mismatch is an error in critical and in ancillary chunks alike, so damage in mere
    // metadata refuses the picture too.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    int rc = spng_set_png_buffer(ctx.get(), data, size);
    std::size_t bytes = 0;
    // The output size is for RGBA8 whatever the file stores: 640 x 480 needs 1,228,800 bytes.
    if (rc == 0) rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
    DecodedPicture picture;
    spng_ihdr ihdr{};
    if (rc == 0) rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc == 0) {
        picture.rgba.resize(bytes);
        // SPNG_DECODE_TRNS turns a tRNS chunk's transparency into alpha.
        rc = spng_decode_image(ctx.get(), picture.rgba.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (rc != 0) {
        error = std::string("PNG decoding failed: ") + spng_strerror(rc);
        return false;
    }
    picture.width = static_cast<int>(ihdr.width);
    picture.height = static_cast<int>(ihdr.height);
    out = std::move(picture);
    return true;
}

// Width and height must be those JpegSize read from the same data: they size the buffer and ask
// TurboJPEG for an unscaled picture.
bool DecodeJpeg(tjhandle tj, const std::uint8_t* data, std::size_t size, int width, int height, DecodedPicture& out,
                std::string& error) {
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, more than an int holds. The
    // pitch of 0 in the call below means rows without padding, which matches this size.
    picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A warning (a truncated or damaged stream) fails too: a picture is whole or refused.
    if (tjDecompress2(tj, data, static_cast<unsigned long>(size), picture.rgba.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_STOPONWARNING) != 0) {
        error = std::string("JPEG decoding failed: ") + tjGetErrorStr2(tj);
        return false;
    }
    out = std::move(picture);
    return true;
}

}  // namespace

// Each length test comes before its byte reads, so empty or very short input is Unknown and
// nothing past its end is read.
PictureFormat PictureDecoder::Sniff(const std::uint8_t* data, std::size_t size) {
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return PictureFormat::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

const char* PictureDecoder::FormatName(PictureFormat f) {
    return f == PictureFormat::Png ? "PNG" : f == PictureFormat::Jpeg ? "JPEG" : "unknown";
}

bool PictureDecoder::ReadSize(const std::uint8_t* data, std::size_t size, int& width, int& height,
                              std::string& error) {
    switch (Sniff(data, size)) {
        case PictureFormat::Png: return PngSize(data, size, width, height, error);
        case PictureFormat::Jpeg: {
            TjHandle tj;
            return tj.h && JpegSize(tj.h, data, size, width, height, error);
        }
        case PictureFormat::Unknown: break;
    }
    error = "not a PNG or JPEG picture (leading bytes)";
    return false;
}

bool PictureDecoder::Decode(const std::uint8_t* data, std::size_t size, DecodedPicture& out, std::string& error,
                            const PictureLimits& limits) {
    const PictureFormat format = Sniff(data, size);
    if (format == PictureFormat::Unknown) {
        error = "not a PNG or JPEG picture (leading bytes)";
        return false;
    }
    // Made for PNG as well, where it goes unused, so a null handle matters only for JPEG.
    TjHandle tj;
    if (format == PictureFormat::Jpeg && !tj.h) {
        error = "JPEG decoder could not start";
        return false;
    }
    int width = 0, height = 0;
    const bool sized = format == PictureFormat::Png ? PngSize(data, size, width, height, error)
                                                    : JpegSize(tj.h, data, size, width, height, error);
    if (!sized) return false;
    // The limits are inclusive: a picture exactly at maxWidth x maxHeight passes.
    if (width > limits.maxWidth || height > limits.maxHeight) {
        error = fmt::format("{} is {} x {}; the limit is {} x {}", FormatName(format), width, height,
                            limits.maxWidth, limits.maxHeight);
        return false;
    }
    return format == PictureFormat::Png ? DecodePng(data, size, limits, out, error)
                                        : DecodeJpeg(tj.h, data, size, width, height, out, error);
}

}  // namespace zs
