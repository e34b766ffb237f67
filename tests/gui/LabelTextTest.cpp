// Label text rules without a font: wrapping, cutting and the spin value.
#include "gui/widgets/labels/LabelText.h"

#include <gtest/gtest.h>

namespace {

// Letters 10 pixels, '.' 3 pixels, so "..." is narrow as in a real font.
class CFixedMeasure final : public Widgets::ITextMeasure {
public:
    unsigned Width(const std::string& text) const override
    {
        unsigned width = 0;
        for (char c : text) {
            width += c == '.' ? 3 : 10;
        }
        return width;
    }
};

// Every character 0 pixels: a font that failed to load.
class CZeroMeasure final : public Widgets::ITextMeasure {
public:
    unsigned Width(const std::string&) const override { return 0; }
};

const CFixedMeasure measure;

TEST(LabelText, WrapsAtBlanksLineFeedsAndHashes)
{
    const auto lines = Widgets::WrapLabelText("aaa bbb ccc#dd\nee", 75, measure);
    EXPECT_EQ(lines, (std::vector<std::string>{"aaa bbb", "ccc", "dd", "ee"}));
}

TEST(LabelText, WrapOf4095BytesWithOneBlankEndsAndFits_L2)
{
    std::string text(4095, 'W');
    text[100] = ' ';
    const int width = 150;
    const auto lines = Widgets::WrapLabelText(text, width, measure);
    std::size_t characters = 0;
    for (const auto& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(measure.Width(line), static_cast<unsigned>(width));
        characters += line.size();
    }
    EXPECT_EQ(characters, text.size() - 1); // only the blank went
}

TEST(LabelText, WrapInAWidthBelowOneCharacterStillEnds_L2)
{
    const auto lines = Widgets::WrapLabelText("ab cd", 5, measure);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(LabelText, CutKeepsTheFirstGuessWhenItFits_L4)
{
    // 20 characters, 200 pixels, label 150: (200 - 150) / (200 / 20) = 5
    // dropped, the first 14 shown.
    const std::string text(20, 'a');
    EXPECT_EQ(Widgets::CutLabelText(text, 200, 150, measure), std::string(14, 'a') + "...");
}

TEST(LabelText, CutDropsMoreUntilTheDotsFit_L4)
{
    // The first guess (14 + "...") is 149 pixels; a 120-pixel label needs 11.
    const std::string text(20, 'a');
    const std::string cut = Widgets::CutLabelText(text, 200, 120, measure);
    EXPECT_EQ(cut, std::string(11, 'a') + "...");
}

TEST(LabelText, CutWithoutAFontOrRoom_L4)
{
    EXPECT_EQ(Widgets::CutLabelText("abc", 0, 10, CZeroMeasure()), "abc");
    // Measured wide but measured as nothing per character: no division.
    EXPECT_EQ(Widgets::CutLabelText("abcdef", 5, 2, CZeroMeasure()), "abc...");
    EXPECT_EQ(Widgets::CutLabelText("abcdef", 60, 4, measure), "...");
    EXPECT_EQ(Widgets::CutLabelText("", 30, 4, measure), "...");
}

TEST(LabelText, SpinValueRoundsHalfAwayFromZero_L3)
{
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},      {0.3f, "0"},    {-0.3f, "0"},
        {0.5f, "1"},      {-0.5f, "- 1"}, {2.49f, "2"},
        {-12.0f, "- 12"}, {7.0f, "7"},    {1e30f, "1000000015047466219876688855040"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Widgets::FormatSpinValue(value), text) << value;
    }
}

} // namespace
