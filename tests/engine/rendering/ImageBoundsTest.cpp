// Picture headers that claim more pixels than any picture of the game are
// refused before a pixel is allocated; a few damaged bytes must not cost
// gigabytes.
#include "engine/rendering/images/JpegDecoder.h"
#include "engine/rendering/images/PngDecoder.h"
#include "tests/engine/rendering/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Rendering::MaxImageSide;

Rendering::SDecodedImage Decode(const std::string& file, bool jpeg)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.data());
    return jpeg ? Rendering::DecodeJpeg(data, file.size()) : Rendering::DecodePng(data, file.size());
}

void ExpectRefused(const Rendering::SDecodedImage& image)
{
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
}

std::string ReadRepro(const std::string& name)
{
    std::ifstream file(KV_SOURCE_DIR "/tests/engine/rendering/repro/" + name, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ImageBounds, F2_AJpegClaiming32272By32258IsRefused)
{
    const std::string bytes = ReadRepro("jpeg-huge-dimensions.jpg");
    ASSERT_EQ(bytes.size(), 178u);
    ExpectRefused(Decode(bytes, true));
}

// libjpeg fills every row a cut file lacks and only warns; inside the side
// bound that is still 200 MB written for a file of a few bytes.
TEST(ImageBounds, F2_ACutJpegIsRefusedInsteadOfFilled)
{
    std::vector<std::uint8_t> pattern(64 * 64 * 3);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = static_cast<std::uint8_t>(i * 37 % 251);
    }
    const std::string whole = RenderTest::EncodeJpeg(pattern, 64, 64, 3);
    ASSERT_NE(Decode(whole, true).pixels, nullptr);
    struct SCut {
        const char* what;
        std::string file;
    };
    const SCut cuts[] = {{"the first KiB of an 8192 x 8192 picture", ReadRepro("jpeg-cut-8192.jpg")},
                         {"the first half of a 64 x 64 picture", whole.substr(0, whole.size() / 2)},
                         {"all of a 64 x 64 picture but its last 100 bytes", whole.substr(0, whole.size() - 100)}};
    for (const SCut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        ASSERT_FALSE(cut.file.empty());
        const Rendering::SDecodedImage image = Decode(cut.file, true);
        ExpectRefused(image);
        EXPECT_STREQ(image.failure, "the JPEG data ends before the picture is complete");
    }
}

TEST(ImageBounds, F2_APngOf69BytesClaiming30000By30000IsRefused)
{
    // Signature, IHDR (30000 x 30000, 8-bit RGBA), one IDAT of 12 bytes, IEND.
    const std::uint8_t png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                0x44, 0x52, 0x00, 0x00, 0x75, 0x30, 0x00, 0x00, 0x75, 0x30, 0x08, 0x06, 0x00, 0x00,
                                0x00, 0x66, 0x27, 0xF8, 0xBA, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78,
                                0xDA, 0x63, 0x60, 0x60, 0x60, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0xC8, 0xEA, 0xEB,
                                0xF9, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    static_assert(sizeof png == 69);
    ExpectRefused(Rendering::DecodePng(png, sizeof png));
}

// Inside the side bound a forged header still claimed 256 MB of pixels,
// allocated before libpng found the data missing.
TEST(ImageBounds, F2_ACutPngIsRefusedBeforeItsPixelsAreAllocated)
{
    const std::string cut = ReadRepro("png-cut-8192.png"); // 8192 x 8192 RGBA, 600 bytes of image data
    ASSERT_EQ(cut.size(), 657u);
    // The same, its image data chunk claiming 2 GB the file does not hold.
    std::string forged = cut;
    forged[33] = '\x7F';
    for (const std::string& file : {cut, forged}) {
        const Rendering::SDecodedImage image = Decode(file, false);
        ExpectRefused(image);
        EXPECT_STREQ(image.failure, "the PNG data is too short for its picture");
    }

    // One colour packs almost as tightly as deflate can: still whole.
    const std::string plain =
        RenderTest::EncodePng(std::vector<std::uint8_t>(1024 * 1024 * 4, 90), 1024, 1024, RenderTest::EPngKind::Rgba8);
    ASSERT_LT(plain.size(), 1024u * 1024u * 4u / 500u);
    const Rendering::SDecodedImage whole = Decode(plain, false);
    ASSERT_NE(whole.pixels, nullptr);
    EXPECT_EQ(whole.pixels[1024 * 1024 * 4 - 1], 90);
}

struct SBoundCase {
    const char* name;
    bool jpeg;
    unsigned width;
    unsigned height;
    bool decodes;
};

// The case's name in test listings, not its bytes.
void PrintTo(const SBoundCase& test, std::ostream* out)
{
    *out << test.name;
}

class ImageBoundsSide : public ::testing::TestWithParam<SBoundCase> {};

TEST_P(ImageBoundsSide, F2_WholePicturesDecodeUpToTheBoundAndNotBeyond)
{
    const SBoundCase& c = GetParam();
    const std::size_t pixels = static_cast<std::size_t>(c.width) * c.height;
    const std::string file =
        c.jpeg ? RenderTest::EncodeJpeg(std::vector<std::uint8_t>(pixels, 120), static_cast<int>(c.width),
                                        static_cast<int>(c.height), 1)
               : RenderTest::EncodePng(std::vector<std::uint8_t>(pixels * 4, 120), static_cast<int>(c.width),
                                       static_cast<int>(c.height), RenderTest::EPngKind::Rgba8);
    ASSERT_FALSE(file.empty());
    const Rendering::SDecodedImage image = Decode(file, c.jpeg);
    if (!c.decodes) {
        ExpectRefused(image);
        return;
    }
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, static_cast<int>(c.width));
    EXPECT_EQ(image.height, static_cast<int>(c.height));
}

INSTANTIATE_TEST_SUITE_P(Sides, ImageBoundsSide,
                         ::testing::Values(SBoundCase{"PngAtTheBound", false, MaxImageSide, 1, true},
                                           SBoundCase{"PngOneWider", false, MaxImageSide + 1, 1, false},
                                           SBoundCase{"PngOneTaller", false, 1, MaxImageSide + 1, false},
                                           SBoundCase{"JpegAtTheBound", true, 8, MaxImageSide, true},
                                           SBoundCase{"JpegOneWider", true, MaxImageSide + 1, 8, false},
                                           SBoundCase{"JpegOneTaller", true, 8, MaxImageSide + 1, false}),
                         [](const ::testing::TestParamInfo<SBoundCase>& info) { return info.param.name; });

} // namespace
