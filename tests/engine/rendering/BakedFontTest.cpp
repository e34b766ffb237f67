/*
 * Loads each baked font by name from the installation folder and checks its single page, its
 * glyphs and their boxes. The fixture changes the working directory so that the fonts are found
 * there, and the test runs once for each listed name.
 */
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/text/CBitmapFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The fonts the build baked into the installation folder.
class BakedFontTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The working directory belongs to the whole process, so TearDown has to put it back.
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(KV_GAME_DIR);
    }
    void TearDown() override { std::filesystem::current_path(m_previous); }

    // Constructed before SetUp changes the folder, so fonts are requested only in the test body.
    Rendering::CRenderer renderer;

private:
    std::filesystem::path m_previous;
};

TEST_P(BakedFontTest, HasTheCodePageOnItsOnePage)
{
    const CBitmapFont* font = renderer.GetFont(GetParam());
    ASSERT_EQ(font->GetPageCount(), 1);
    const Rendering::CImage* page = font->GetPageTexture(0)->GetImage();
    ASSERT_NE(page->GetData(), nullptr);
    EXPECT_EQ(page->GetSize(0), font->GetCommon().pageWidth);
    EXPECT_EQ(page->GetSize(1), font->GetCommon().pageHeight);
    EXPECT_GT(font->GetInfo().fontSize, 0);
    for (int code = 32; code <= 126; ++code) {
        EXPECT_NE(font->FindGlyph(static_cast<unsigned char>(code)), nullptr) << code;
    }
    // The German umlauts and sharp s in Windows-1252, and 0x80, the euro sign.
    for (unsigned char umlaut : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC, 0x80}) {
        EXPECT_NE(font->FindGlyph(umlaut), nullptr) << int(umlaut);
    }
    for (int code = 32; code <= 255; ++code) {
        const CBitmapFont::SGlyph* g = font->FindGlyph(static_cast<unsigned char>(code));
        // Gaps are allowed here, since the codes that must exist were checked above.
        if (!g) {
            continue;
        }
        // Leaves the last column free: on a page 256 wide, x plus width may reach 255 at most.
        EXPECT_LE(g->x + g->width, page->GetSize(0) - 1) << code;
        EXPECT_LE(g->y + g->height, page->GetSize(1) - 1) << code;
        EXPECT_GT(g->xAdvance, 0) << code;
    }
    const CBitmapFont::SGlyph* space = font->FindGlyph(' ');
    EXPECT_EQ(space->width, 0);
    // The literal is split because a hex escape takes in all hex digits that follow, and the e
    // would count as one.
    EXPECT_GT(font->GetTextWidth("Gr\xFC\xDF"
                                 "e"),
              font->GetTextWidth("Gr"));
}

INSTANTIATE_TEST_SUITE_P(Installation, BakedFontTest,
                         ::testing::Values("Arial12", "Arial14", "Arial16", "Arial_bold16", "Arial_bold20",
                                           "Arial_bolditalic16"));

} // namespace
