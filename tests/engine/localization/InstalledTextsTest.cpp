// The shipped text file: one "KEY:TEXT" per line in the fonts' single-byte
// code page, so that every key the game asks for finds its own line.
#include "engine/localization/CLocalizationManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string TextFile = std::string(KV_SOURCE_DIR) + "/content/lang/de/loka.txt";

std::string FileBytes()
{
    std::ifstream file(TextFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A lead byte followed by a continuation byte: UTF-8 where Windows-1252 belongs.
bool LooksLikeUtf8(const std::string& bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        if (lead >= 0xC2 && lead <= 0xF4 && next >= 0x80 && next <= 0xBF) {
            return true;
        }
    }
    return false;
}

TEST(InstalledTexts, EveryLineIsAKeyOfItsOwnInWindows1252)
{
    const std::string bytes = FileBytes();
    ASSERT_FALSE(bytes.empty()) << TextFile;
    EXPECT_NE(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << "a byte-order mark joins the first key";
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_FALSE(LooksLikeUtf8(bytes));

    Localization::CLocalizationManager texts;
    texts.LoadTexts(TextFile.c_str());
    std::set<std::string> keys;
    std::istringstream lines(bytes);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const size_t colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << "line " << number;
        ASSERT_GT(colon, 0u) << "line " << number;
        const std::string key = line.substr(0, colon);
        EXPECT_TRUE(keys.insert(key).second) << "line " << number << " repeats " << key;
        const std::wstring wideKey(key.begin(), key.end());
        EXPECT_EQ(texts.GetText(wideKey.c_str()), line.substr(colon + 1)) << "line " << number;
    }
}

} // namespace
