// The layout of the campaign menu, the tutorial selection and the in-game
// manual as written in the GUI sources: buttons clear of the stretched
// frame, and no window over what the player must still see beside it.
#include "tools/gui_builder/CGuiSourceParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SRect {
    int x = 0, y = 0, width = 0, height = 0;
};

bool Overlap(const SRect& a, const SRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class MenuLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(KV_SOURCE_DIR) / "content/gui")) {
            if (entry.is_regular_file() && entry.path().extension() == ".txt") {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        CGuiSourceParser parser;
        std::vector<SGuiSourceRecord> records;
        for (const auto& file : files) {
            ASSERT_TRUE(parser.ParseFile(file.string(), records)) << parser.GetError();
        }
        for (SGuiSourceRecord& record : records) {
            s_records[record.name] = std::move(record);
        }
    }

    static const SGuiSourceRecord& Record(const std::string& name)
    {
        static const SGuiSourceRecord missing;
        const auto found = s_records.find(name);
        EXPECT_NE(found, s_records.end()) << name;
        return found != s_records.end() ? found->second : missing;
    }

    // Relative to the owner for a child, on the design screen for a window.
    static SRect RectOf(const std::string& name)
    {
        const SGuiSourceRecord& record = Record(name);
        SRect rect;
        std::istringstream(record.position) >> rect.x >> rect.y;
        std::istringstream(record.size) >> rect.width >> rect.height;
        return rect;
    }

    static SRect OnScreen(const std::string& owner, const std::string& child)
    {
        const SRect window = RectOf(owner);
        SRect rect = RectOf(child);
        rect.x += window.x;
        rect.y += window.y;
        return rect;
    }

    static std::map<std::string, SGuiSourceRecord> s_records;
};

std::map<std::string, SGuiSourceRecord> MenuLayout::s_records;

// The panel picture is 128 pixels with its frame and dark edge in the outer
// five, stretched over the window; a button must start past six.
TEST_F(MenuLayout, ButtonsLieInsideTheStretchedFrame)
{
    for (const char* window : {"GWID_MENU_CAMPAIGNMENU", "GWID_MENU_TUTORIALSELECTION", "GWID_MENU_TUTORIALBUTTONMENU",
                               "GWID_MENU_TUTORIALINFOMENU"}) {
        const SRect frame = RectOf(window);
        const double marginX = frame.width * 6.0 / 128.0;
        const double marginY = frame.height * 6.0 / 128.0;
        for (const std::string& child : Record(window).children) {
            if (child.rfind("GWID_SIMPLEBUTTON_", 0) != 0) {
                continue;
            }
            const SRect button = RectOf(child);
            EXPECT_GE(button.x, marginX) << child << " in " << window;
            EXPECT_GE(button.y, marginY) << child << " in " << window;
            EXPECT_LE(button.x + button.width, frame.width - marginX) << child << " in " << window;
            EXPECT_LE(button.y + button.height, frame.height - marginY) << child << " in " << window;
        }
    }
}

TEST_F(MenuLayout, TheManualLeavesTheControllerMenuAndTheMinimapFree)
{
    for (const char* manual : {"GWID_MENU_TUTORIALBUTTONMENU", "GWID_MENU_TUTORIALINFOMENU"}) {
        for (const char* panel : {"GWID_MENU_CONTROLLMENU", "GWID_MENU_MINIMAP"}) {
            EXPECT_FALSE(Overlap(RectOf(manual), RectOf(panel))) << manual << " covers " << panel;
        }
    }
}

// The selection fills the briefing in: it may cover the mission column only.
TEST_F(MenuLayout, TheTutorialSelectionLeavesTheBriefingFree)
{
    const SRect selection = RectOf("GWID_MENU_TUTORIALSELECTION");
    for (const char* label :
         {"GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE", "GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION",
          "GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE"}) {
        EXPECT_FALSE(Overlap(selection, OnScreen("GWID_MENU_CAMPAIGNMENU", label))) << label;
    }
    EXPECT_FALSE(
        Overlap(selection, OnScreen("GWID_MENU_CAMPAIGNMENU", "GWID_SIMPLEBUTTON_CAMPAIGNMENUTUTORIALSELECTION")))
        << "the selection hides the button that opened it";
}

} // namespace
