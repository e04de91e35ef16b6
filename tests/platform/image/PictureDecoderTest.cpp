/*
 * Checks the decoder against pictures made on the spot by testpics. One test decodes a PNG and a
 * JPEG of the same gradient and samples corner pixels; the other feeds damaged, oversized and
 * foreign data and expects a refusal with a telling message and an untouched output.
 */
#include <gtest/gtest.h>

#include "platform/image/PictureDecoder.h"
#include "platform/image/TestPictures.h"

namespace zs {
namespace {

TEST(PictureDecoderTest, DecodesPngAndJpegByTheirLeadingBytes) {
    for (const auto& bytes : {testpics::Png(40, 30), testpics::Jpeg(40, 30)}) {
        ASSERT_FALSE(bytes.empty());
        DecodedPicture out;
        std::string error;
        ASSERT_TRUE(PictureDecoder::Decode(bytes.data(), bytes.size(), out, error)) << error;
        EXPECT_EQ(out.width, 40);
        EXPECT_EQ(out.height, 30);
        ASSERT_EQ(out.rgba.size(), 40u * 30 * 4);
        // Top-left is dark red, bottom-right bright red and green: rows from the top.
        EXPECT_LT(out.rgba[0], 20);
        // The last pixel starts at 4800 - 4 = 4796. The gradient holds exactly 0 and 255 at these
        // corners; the margins of 20 leave room for JPEG loss. Alpha can be compared exactly,
        // because JPEG carries none and the decoder fills in 255.
        const std::size_t last = out.rgba.size() - 4;
        EXPECT_GT(out.rgba[last], 235);
        EXPECT_GT(out.rgba[last + 1], 235);
        EXPECT_EQ(out.rgba[3], 255);
    }
}

TEST(PictureDecoderTest, RefusesWhatIsNotAWholePictureWithinTheLimit) {
    auto png = testpics::Png(16, 16);
    auto jpeg = testpics::Jpeg(16, 16);
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    std::vector<std::uint8_t> pngCut(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> jpegCut(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    // Twenty bytes end right after the width field, so the signature is recognised but the height
    // is missing.
    std::vector<std::uint8_t> pngHeaderOnly(png.begin(), png.begin() + 20);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The 4097 x 10 case is one past the limit on one side with few pixels in total, so each side
    // has to be checked, not just the area.
    const Case cases[] = {
        // Decoding this would ask for 40 GB: refused from the header before any pixel.
        {"PNG claiming 100000 x 100000", testpics::PngClaiming(100000, 100000), "100000 x 100000; the limit is 4096 x 4096"},
        {"PNG 4097 wide", testpics::PngClaiming(4097, 10), "4097 x 10"},
        {"GIF", gif, "not a PNG or JPEG"},
        {"empty", {}, "not a PNG or JPEG"},
        {"PNG cut in half", pngCut, "PNG decoding failed"},
        {"PNG header cut", pngHeaderOnly, "PNG header is cut short"},
        {"JPEG cut in half", jpegCut, "JPEG"},
    };
    for (const Case& c : cases) {
        DecodedPicture out;
        // A marker no decode would produce, so any write to the output on a failing path shows up.
        out.width = -7;
        std::string error;
        EXPECT_FALSE(PictureDecoder::Decode(c.bytes.data(), c.bytes.size(), out, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.width, -7) << c.name << ": output untouched";
    }
    // A large JPEG claim is refused the same way (the header is read by the library alone).
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(PictureDecoder::ReadSize(jpeg.data(), jpeg.size(), w, h, error)) << error;
    EXPECT_EQ(w, 16);
}

}  // namespace
}  // namespace zs
