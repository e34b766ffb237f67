// The shipped theme list must name eight existing folders, each in the form
// the GUI toolkit copies into its fixed-size slots.
#include "engine/xml/CXmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(GuiIni, NamesEightThemeFolders)
{
    const std::filesystem::path content = std::filesystem::path(KV_SOURCE_DIR) / "content";
    std::ifstream file(content / "ini/gui.ini", std::ios::binary);
    CXmlDocument doc;
    ASSERT_TRUE(doc.ParseStream(file));
    ASSERT_TRUE(doc.EnterFirstChild());
    int children = 0;
    do {
        ++children;
        bool found = false;
        const std::string folder = doc.GetElementText(&found);
        SCOPED_TRACE("child " + std::to_string(children) + ": " + folder);
        EXPECT_TRUE(found);
        EXPECT_LE(folder.size(), 255u);
        EXPECT_EQ(folder.back(), '/');
        EXPECT_TRUE(std::filesystem::is_directory(content / folder));
    } while (doc.NextSiblingAny());
    EXPECT_EQ(children, 8);
}

} // namespace
