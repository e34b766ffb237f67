/*
 * Checks vertex layouts, bounding spheres, the PNG and JPEG decoders and the renderer's resource
 * caches, all without a GL context. Pictures are encoded in memory by the RenderTest helpers. The
 * decoder tests hand those bytes straight to the decoders, while the renderer tests write them to
 * a sandbox folder and request them by path, often overwriting a file to see whether it is read
 * again. The language test also registers a resolver with the process-wide file system, which has
 * to be removed again when the test ends.
 */
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/images/JpegDecoder.h"
#include "engine/rendering/images/PngDecoder.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "tests/engine/rendering/PictureFixtures.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Rendering::CImage;

std::vector<std::uint8_t> Checker(int width, int height)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool on = (x + y) % 2 == 0;
            // Red and alpha alternate, while green and blue carry the column and row: pixel (1, 0)
            // is 10, 40, 0, 128. From column or row 7 on the product wraps in its byte, so 280 is
            // stored as 24.
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(on ? 250 : 10), static_cast<std::uint8_t>(x * 40),
                                     static_cast<std::uint8_t>(y * 40), static_cast<std::uint8_t>(on ? 255 : 128)});
        }
    }
    return rgba;
}

TEST(VertexFormatTest, InterleavesPresentAttributesInTheirOrder)
{
    CVertexFormat format;
    format.SetPosition(1);
    format.SetColor(0, 2);
    format.SetTexCoord(0, 2);
    // Offsets are in bytes: the position fills 0 to 11, the colour 12 to 27 and the texture
    // coordinate 28 to 35.
    EXPECT_EQ(format.ComputeStride(), 36);
    EXPECT_EQ(format.positionOffset, 0);
    EXPECT_EQ(format.colorOffsets[0], 12);
    EXPECT_EQ(format.texCoordOffsets[0], 28);
    for (int offset :
         {format.normalOffset, format.colorOffsets[1], format.texCoordOffsets[1], format.texCoordOffsets[2]}) {
        // An absent attribute is marked with -1, because 0 is a valid offset.
        EXPECT_EQ(offset, -1);
    }

    Rendering::CVertexBuffer buffer(format, 2);
    // GetData counts in floats, so a stride of 36 bytes is 9 elements. The texture coordinate of
    // vertex 1 follows at 9 + 28 / 4 = 16.
    EXPECT_EQ(buffer.GetVertex(1).position, buffer.GetData() + 9);
    EXPECT_EQ(buffer.GetVertex(1).texCoords[0], buffer.GetData() + 16);
    EXPECT_EQ(buffer.GetVertex(0).normal, nullptr);
}

TEST(VertexBufferTest, BoundingSphereIsTheMeanAndTheFarthestVertex)
{
    CVertexFormat format;
    format.SetPosition(1);
    Rendering::CVertexBuffer empty(format, 0);
    // With no vertices there is no mean to take; the radius must come out as 0 and not as the
    // result of a division by zero.
    empty.UpdateBoundingSphere();
    EXPECT_EQ(empty.GetSphereRadius(), 0.0f);

    Rendering::CVertexBuffer buffer(format, 3);
    // The mean is (2, 1, 0). The farthest vertex from it is (6, 0, 0), at the root of 4 * 4 + 1 *
    // 1 = 17; the others lie at the roots of 5 and 8.
    const float positions[3][3] = {{0, 0, 0}, {6, 0, 0}, {0, 3, 0}};
    for (unsigned i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            buffer.GetVertex(i).position[k] = positions[i][k];
        }
    }
    buffer.UpdateBoundingSphere();
    EXPECT_FLOAT_EQ(buffer.GetSphereCentre().x, 2.0f);
    EXPECT_FLOAT_EQ(buffer.GetSphereCentre().y, 1.0f);
    EXPECT_FLOAT_EQ(buffer.GetSphereRadius(), std::sqrt(17.0f));
}

TEST(ImageDecoderTest, PngVariantsBecomeRgba8)
{
    std::vector<std::uint8_t> rgba = Checker(3, 2);
    // 16-bit channels are written as linear light: only 0 and full survive exactly.
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // Colours are pushed to 0 or 255 and alpha is always 255. Full alpha matters because
        // libpng's linear format expects premultiplied colours, which are then the same as the
        // plain ones.
        rgba[i] = rgba[i] > 127 || i % 4 == 3 ? 255 : 0;
    }
    for (RenderTest::EPngKind kind :
         {RenderTest::EPngKind::Rgba8, RenderTest::EPngKind::Palette, RenderTest::EPngKind::Rgba16}) {
        const std::string file = RenderTest::EncodePng(rgba, 3, 2, kind);
        ASSERT_FALSE(file.empty());
        const Rendering::SDecodedImage image =
            Rendering::DecodePng(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        ASSERT_NE(image.pixels, nullptr);
        EXPECT_EQ(image.format, CImage::FormatRgba);
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            EXPECT_NEAR(image.pixels[i], rgba[i], 1) << i;
        }
    }
}

TEST(ImageDecoderTest, JpegsBecomeRgbOrNothing)
{
    struct Case {
        int components;
        bool decodes;
    };
    for (const Case c : {Case{3, true}, Case{1, true}, Case{4, false}}) {
        // One flat value in all channels keeps the JPEG loss small and makes the expected result
        // easy to state.
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(8 * 4 * c.components), 200);
        const std::string file = RenderTest::EncodeJpeg(pixels, 8, 4, c.components);
        const Rendering::SDecodedImage image =
            Rendering::DecodeJpeg(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        EXPECT_EQ(image.pixels != nullptr, c.decodes) << c.components;
        // The CMYK file is valid, yet it must give no pixels, so there is nothing further to
        // compare.
        if (!c.decodes) {
            continue;
        }
        EXPECT_EQ(image.format, CImage::FormatRgb);
        EXPECT_EQ(image.width, 8);
        EXPECT_EQ(image.height, 4);
        // The last of the 96 RGB bytes is read for the grey file too, which shows that one channel
        // was widened to three. The tolerance of 3 allows for lossy compression.
        EXPECT_NEAR(image.pixels[8 * 4 * 3 - 1], 200, 3);
    }
}

TEST(ImageDecoderTest, DamagedFilesGiveNothingAndTheProcessLives)
{
    const std::vector<std::uint8_t> pixels(8 * 8 * 3, 90);
    const std::string jpeg = RenderTest::EncodeJpeg(pixels, 8, 8, 3);
    const std::string png = RenderTest::EncodePng(Checker(8, 8), 8, 8, RenderTest::EPngKind::Rgba8);
    std::string corrupt = jpeg;
    // The first 20 bytes stay intact, which covers the start marker and the JFIF header, so the
    // data still begins like a JPEG and the damage is met further in.
    for (std::size_t i = 20; i < corrupt.size(); i += 3) {
        corrupt[i] = static_cast<char>(0xFF);
    }
    struct Case {
        std::string file;
        bool mayDecode; // libjpeg fills a damaged scan and only warns
    };
    const Case cases[] = {{"", false},
                          {jpeg.substr(0, 10), false},
                          {"garbage", false},
                          {jpeg.substr(0, jpeg.size() / 2), false},
                          {corrupt, true}};
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(c.file.data());
        const Rendering::SDecodedImage fromJpeg = Rendering::DecodeJpeg(data, c.file.size());
        // For the corrupt file both outcomes are accepted, but a picture must have the right width
        // and a failure must report a width of 0.
        if (fromJpeg.pixels) {
            EXPECT_TRUE(c.mayDecode);
            EXPECT_EQ(fromJpeg.width, 8);
        } else {
            EXPECT_EQ(fromJpeg.width, 0);
        }
        // None of these inputs is a PNG, so the PNG decoder must refuse them all, including the
        // one that may pass as a JPEG.
        const Rendering::SDecodedImage fromPng = Rendering::DecodePng(data, c.file.size());
        EXPECT_EQ(fromPng.pixels, nullptr);
        EXPECT_EQ(fromPng.width, 0);
    }
    // Half a real PNG has a valid signature and header, so this failure comes later than that of
    // the inputs above.
    const std::string cut = png.substr(0, png.size() / 2);
    EXPECT_EQ(Rendering::DecodePng(reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size()).pixels, nullptr);
}

class RendererResourceTest : public ::testing::Test {
protected:
    Support::CSandboxFolder sandbox;
    // Declared after the sandbox, the renderer is destroyed first, while its folder still exists.
    Rendering::CRenderer renderer; // no context: resources stay plain data
};

TEST_F(RendererResourceTest, DecodesByExactExtension)
{
    const std::string png = RenderTest::EncodePng(Checker(4, 2), 4, 2, RenderTest::EPngKind::Rgba8);
    const std::string jpeg = RenderTest::EncodeJpeg(std::vector<std::uint8_t>(4 * 2 * 3, 7), 4, 2, 3);
    sandbox.WriteFile("a.png", png);
    // The bytes are a good PNG; only the capital letters in the extension keep it from being
    // decoded.
    sandbox.WriteFile("a.PNG", png);
    sandbox.WriteFile("a.jpg", jpeg);
    sandbox.WriteFile("a.jpeg", jpeg);
    struct Case {
        const char* path;
        int width;
        int format;
    };
    for (const Case c : {Case{"a.png", 4, 1}, Case{"a.PNG", 0, 0}, Case{"a.jpg", 4, 0}, Case{"a.jpeg", 4, 0},
                         Case{"missing.png", 0, 0}}) {
        // The result is used without a null check even for paths that fail: a picture that cannot
        // be loaded is expected to be an image object with size 0 and no data.
        const CImage* image = renderer.GetImage(c.path);
        EXPECT_EQ(image->GetSize(0), c.width) << c.path;
        EXPECT_EQ(image->GetFormat(), c.format) << c.path;
        EXPECT_EQ(image->GetData() != nullptr, c.width != 0) << c.path;
    }
}

TEST_F(RendererResourceTest, F2_APictureThatDoesNotDecodeIsNamedWithTheReason)
{
    const std::string jpeg = RenderTest::EncodeJpeg(std::vector<std::uint8_t>(16 * 16 * 3, 7), 16, 16, 3);
    // This takes off the two-byte end marker and the six bytes before it, so the headers are
    // complete and only the picture data falls short.
    sandbox.WriteFile("cut.jpg", jpeg.substr(0, jpeg.size() - 8));
    // These are four of the eight signature bytes, too few to be recognised as a PNG.
    sandbox.WriteFile("torn.png", "\x89PNG");
    // The messages go to stderr during the loads, so capturing has to start before them.
    testing::internal::CaptureStderr();
    EXPECT_EQ(renderer.GetImage("cut.jpg")->GetData(), nullptr);
    EXPECT_EQ(renderer.GetImage("torn.png")->GetData(), nullptr);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("cut.jpg: the JPEG data ends before the picture is complete\n"), std::string::npos) << told;
    EXPECT_NE(told.find("torn.png: the picture cannot be decoded\n"), std::string::npos) << told;
}

TEST_F(RendererResourceTest, SweepDeletesUnreferencedTexturesWithTheirImages)
{
    sandbox.WriteFile("p.png", RenderTest::EncodePng(Checker(2, 2), 2, 2, RenderTest::EPngKind::Rgba8));
    Rendering::CTexture* first = renderer.GetTexture("p.png");
    // A second request for the same path must return the cached texture, not a new one.
    EXPECT_EQ(renderer.GetTexture("p.png"), first);
    CImage* image = first->GetImage();
    {
        // The raw pointers above do not count as references. This one does, so the sweep in this
        // block must spare the texture and, through it, the image.
        Service::CSmartPointer<Rendering::CTexture> held(first);
        renderer.SweepResources();
        EXPECT_EQ(renderer.GetTexture("p.png"), first);
        EXPECT_EQ(renderer.GetImage("p.png"), image);
    }
    // The holder went out of scope, so nothing refers to the texture any more and this sweep may
    // delete it. From here on first and image must not be used.
    renderer.SweepResources();
    // Both are gone: the next request decodes the file again.
    sandbox.WriteFile("p.png", RenderTest::EncodePng(Checker(5, 1), 5, 1, RenderTest::EPngKind::Rgba8));
    // The new width of 5 proves that the file was read again. Comparing pointers would not, since
    // a new object may be given the old address.
    EXPECT_EQ(renderer.GetTexture("p.png")->GetImage()->GetSize(0), 5);
}

TEST_F(RendererResourceTest, NamedIndexBuffersAreCachedAndTheFirstNameWins)
{
    Rendering::CIndexBuffer* first = renderer.CreateIndexBuffer(6, "ibuf-text-1");
    // The same name with another size must neither replace the cached buffer nor change what the
    // lookup returns.
    renderer.CreateIndexBuffer(12, "ibuf-text-1");
    EXPECT_EQ(renderer.FindIndexBuffer("ibuf-text-1"), first);
    EXPECT_EQ(renderer.FindIndexBuffer("ibuf-text-2"), nullptr);
}

// Stands in for the language folder: it tells the renderer when it serves
// one of its files, and lets the plain open do the reading.
class CLanguageFolder : public FileSystem::IFileResolver {
public:
    CLanguageFolder(Rendering::CRenderer& renderer, std::string path)
        : m_renderer(renderer)
        , m_path(std::move(path))
    {
        // Registration comes last, when both members are set, because from here on the file system
        // may call OpenFile.
        FileSystem::CFileSystem::GetInstance().AddResolver(this);
    }
    // The file system outlives this object, so it must not keep a pointer to it.
    ~CLanguageFolder() override { FileSystem::CFileSystem::GetInstance().RemoveResolver(this); }

    CFileWithResolver* OpenFile(const char* path, const int&) override
    {
        // This runs inside the renderer's own file open, which is how the renderer learns that the
        // picture it is loading depends on the language.
        if (m_path == path) {
            m_renderer.OnLocalizedFileOpened(path);
        }
        return nullptr;
    }
    bool ReleaseFile(CFileWithResolver* stream) override
    {
        delete stream;
        return false;
    }

private:
    Rendering::CRenderer& m_renderer;
    std::string m_path;
};

TEST_F(RendererResourceTest, LanguageImagesAreDecodedAgainWhenTheLanguageChanges)
{
    const CLanguageFolder folder(renderer, "flag.png");
    sandbox.WriteFile("flag.png", RenderTest::EncodePng(Checker(2, 2), 2, 2, RenderTest::EPngKind::Rgba8));
    sandbox.WriteFile("plain.png", RenderTest::EncodePng(Checker(2, 2), 2, 2, RenderTest::EPngKind::Rgba8));
    CImage* flag = renderer.GetImage("flag.png");
    CImage* plain = renderer.GetImage("plain.png");
    // 250 is the red value of Checker's first pixel; the replaced files below carry 7 there, so
    // this one byte tells old data from new.
    EXPECT_EQ(flag->GetData()[0], 250);

    std::vector<std::uint8_t> other = Checker(2, 2);
    other[0] = 7;
    sandbox.WriteFile("flag.png", RenderTest::EncodePng(other, 2, 2, RenderTest::EPngKind::Rgba8));
    sandbox.WriteFile("plain.png", RenderTest::EncodePng(other, 2, 2, RenderTest::EPngKind::Rgba8));
    renderer.OnLanguageChanged();
    // The same image object must hold the new pixels, so pointers taken before the language change
    // stay usable. The raised flag marks it for upload at the next bind.
    EXPECT_EQ(flag->GetData()[0], 7);
    EXPECT_TRUE(flag->IsChanged());
    // Its file changed as well, but the resolver never reported this path, so the image keeps its
    // old pixels.
    EXPECT_EQ(plain->GetData()[0], 250);
    EXPECT_FALSE(plain->IsChanged());

    // A picture of another size would be read past by the next upload.
    flag->SetChanged(false);
    sandbox.WriteFile("flag.png", RenderTest::EncodePng(Checker(3, 3), 3, 3, RenderTest::EPngKind::Rgba8));
    renderer.OnLanguageChanged();
    // The 3 x 3 picture begins with 250, so a 7 here shows that it was turned down and the old 2 x
    // 2 pixels were kept.
    EXPECT_EQ(flag->GetData()[0], 7);
    EXPECT_FALSE(flag->IsChanged());
}

} // namespace
