// Every text key the in-game panels form from their tables has a German
// text, and every tutorial chapter has its button in the chapter menu.
#include "app/InGameTextKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace {

using namespace Korvath::Game::Gui;

// The key is whatever stands before the first colon, so "KEY:a:b" gives KEY, and lines without a
// colon are skipped. A missing file gives an empty set, which the caller must rule out.
std::set<std::string> KeysOf(const std::string& path)
{
    std::set<std::string> keys;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            keys.insert(line.substr(0, colon));
        }
    }
    return keys;
}

TEST(InGameTextContent, EveryFormedKeyHasAText)
{
    const std::set<std::string> keys = KeysOf(std::string(KV_SOURCE_DIR) + "/content/lang/de/loka.txt");
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : InGameTextKeys()) {
        EXPECT_EQ(1u, keys.count(key)) << "lang/de/loka.txt has no text for " << key;
    }
}

TEST(InGameTextContent, EveryChapterHasItsButtonInTheChapterMenu)
{
    std::ifstream file(std::string(KV_SOURCE_DIR) + "/content/gui/NewMenues/InGame.txt", std::ios::binary);
    const std::string menus((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t menu = menus.find("record GWID_MENU_TUTORIALBUTTONMENU");
    ASSERT_NE(std::string::npos, menu);
    // The record ends at the first blank line. Without one the length is far too large, and substr
    // cuts it at the end of the text.
    std::string record = menus.substr(menu, menus.find("\n\n", menu) - menu) + "\n";
    // Line ends become spaces so that a name at the end of a line is also followed by one. The
    // search for name plus space then cannot take a longer name with the same beginning for the
    // button.
    std::replace(record.begin(), record.end(), '\n', ' ');
    EXPECT_EQ(23u, TutorialChapterButtons().size());
    for (const std::string_view button : TutorialChapterButtons()) {
        EXPECT_NE(std::string::npos, record.find(std::string(button) + " ")) << button;
    }
}

} // namespace
