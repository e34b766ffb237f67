// The edit field's typing table on its own.
#include "gui/widgets/fields/EditTyping.h"

#include <gtest/gtest.h>

namespace {

using Widgets::ETypedKey;

// Types a string with every character 10 pixels wide.
std::string Type(const std::string& keys, int fieldWidth, std::string text = "")
{
    for (unsigned char key : keys) {
        Widgets::ApplyTypedCharacter(text, key, static_cast<unsigned>(text.size() * 10), fieldWidth);
    }
    return text;
}

TEST(EditTyping, LettersDigitsBlanksAndBackspace)
{
    EXPECT_EQ(Type("ab\b", 300), "a");
    EXPECT_EQ(Type("Zz 09", 300), "Zz 09");
    std::string empty;
    EXPECT_EQ(Widgets::ApplyTypedCharacter(empty, 8, 0, 300), ETypedKey::LaidOut);
    EXPECT_EQ(Widgets::ApplyTypedCharacter(empty, 13, 0, 300), ETypedKey::EndEditing);
    EXPECT_EQ(Widgets::ApplyTypedCharacter(empty, '!', 0, 300), ETypedKey::Ignored);
}

// Code 46 keeps the table's meaning: it removes the first character.
TEST(EditTyping, FullStopRemovesTheFirstCharacter_E1)
{
    EXPECT_EQ(Type(".", 300, "abc"), "bc");
    EXPECT_EQ(Type("ab\b.", 300), "");
    EXPECT_EQ(Type("Ab.1\xE4"
                   "2",
                   300),
              "b12");
    std::string empty;
    EXPECT_EQ(Widgets::ApplyTypedCharacter(empty, 46, 0, 300), ETypedKey::LaidOut);
}

TEST(EditTyping, WidthLimitIsSignedAndBelowWidthMinusTen_E2)
{
    // 100 pixels: characters go in while the text is narrower than 90.
    EXPECT_EQ(Type(std::string(40, 'W'), 100), std::string(9, 'W'));
    for (int width : {10, 5, 0, -20}) {
        EXPECT_EQ(Type("abc", width), "") << width;
    }
    EXPECT_EQ(Type(std::string(200, 'a'), 100000).size(), Widgets::MaxTypedLength);
}

TEST(EditTyping, BytesAbove0x7FAreIgnored_E3)
{
    for (int code : {0xE4, 0xDF, 0x80, 0xFF, 0xC1, 0xE1}) {
        std::string text = "a";
        EXPECT_EQ(Widgets::ApplyTypedCharacter(text, static_cast<unsigned char>(code), 10, 300), ETypedKey::Ignored)
            << code;
        EXPECT_EQ(text, "a");
    }
}

} // namespace
