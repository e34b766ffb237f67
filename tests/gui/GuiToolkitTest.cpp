// Starting the toolkit: the theme folders from gui.ini, whatever shape the
// file is in.
#include "gui/core/GuiToolkit.h"
#include "gui/core/SGUIState.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

namespace {

std::string Ini(const std::string& children)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<GUI>" + children + "</GUI>\n";
}

// Numbers each element and its text, so a test can tell which element reached which slot:
// Folders(2) gives <F0>f0/</F0><F1>f1/</F1>.
std::string Folders(int count)
{
    std::string children;
    for (int i = 0; i < count; ++i) {
        children += "<F" + std::to_string(i) + ">f" + std::to_string(i) + "/</F" + std::to_string(i) + ">";
    }
    return children;
}

struct SIniCase {
    const char* name;
    const char* file; // null: no file
    std::string text;
    int folders; // how many of the eight come out filled
    bool told;   // one line on standard error
};

// The case's name in test listings, not its bytes.
void PrintTo(const SIniCase& test, std::ostream* out)
{
    *out << test.name;
}

// The counts follow from the elements: in F6_AnEmptyElement one filled, two empty and five more
// filled give 6, and in the over-long case the 300 characters still fill a slot, which makes 1 + 7
// = 8, but are reported.
const SIniCase IniCases[] = {
    {"Complete", "gui.ini", Ini(Folders(8)), 8, false},
    {"F6_NoFile", nullptr, "", 0, true},
    {"F6_FiveChildren", "gui.ini", Ini(Folders(5)), 5, true},
    {"F6_AnEmptyElement", "gui.ini", Ini("<A>a/</A><B></B><C/>" + Folders(5)), 6, true},
    {"F6_AFolderOver255Characters", "gui.ini", Ini("<A>" + std::string(300, 'x') + "</A>" + Folders(7)), 8, true},
    {"F6_NotXml", "gui.ini", "GUI folders", 0, true},
};

class GuiIni : public ::testing::TestWithParam<SIniCase> {};

TEST_P(GuiIni, FillsTheFoldersItCanAndTellsWhatIsMissing)
{
    const SIniCase& row = GetParam();
    Support::CSandboxFolder folder;
    if (row.file) {
        folder.WriteFile(std::string("ini/") + row.file, row.text);
    }
    testing::internal::CaptureStderr();
    // Starting succeeds in every row, even with no file or one that is not XML; the trouble shows
    // only in the folders and on standard error.
    EXPECT_TRUE(InitGui(nullptr, nullptr, "Arial", "ini/gui.ini"));
    const std::string told = testing::internal::GetCapturedStderr();
    const SGUIState& state = GetGuiState();
    int filled = 0;
    for (const std::string& themeFolder : state.themeFolders) {
        filled += themeFolder.empty() ? 0 : 1;
        EXPECT_LE(themeFolder.size(), SGUIState::FolderCapacity);
    }
    EXPECT_EQ(filled, row.folders);
    // This slot stays empty even when all eight elements are present.
    EXPECT_TRUE(state.themeFolders[GuiFolderProgressBars].empty());
    // One line in total, not one for each missing folder: five children leave three folders
    // unfilled and still give a single line.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), row.told ? 1 : 0) << told;
    if (row.told) {
        EXPECT_NE(told.find("ini/gui.ini"), std::string::npos);
    }
    (void)ShutdownGui();
}

INSTANTIATE_TEST_SUITE_P(Files, GuiIni, ::testing::ValuesIn(IniCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuiToolkit, TheFoldersLandInTheirSlots)
{
    Support::CSandboxFolder folder;
    // The XML comment comes before the first element and must not use up a slot, so f0/ still
    // lands in the first one.
    folder.WriteFile("ini/gui.ini", Ini("<!-- themes -->" + Folders(8)));
    EXPECT_TRUE(InitGui(nullptr, nullptr, "Arial", "ini/gui.ini"));
    const SGUIState& state = GetGuiState();
    EXPECT_EQ(state.themeFolders[GuiFolderMenus], "f0/");
    EXPECT_EQ(state.themeFolders[GuiFolderListFields], "f3/");
    EXPECT_EQ(state.themeFolders[GuiFolderTables], "f6/");
    EXPECT_EQ(state.themeFolders[GuiFolderScrollBars], "f7/");
    // Fonts are keyed by name followed by size.
    EXPECT_EQ(state.fonts.count("Arial16"), 1u);
    (void)ShutdownGui();
}

} // namespace

namespace {

TEST(GuiToolkitDeathTest, C6_ACallOffTheThreadThatStartedTheToolkitAsserts)
{
    // The statement below starts a thread, so the death test runs in a freshly started process
    // instead of a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Support::CSandboxFolder folder;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(InitGui(nullptr, nullptr, "Arial", "ini/gui.ini"));
    testing::internal::GetCapturedStderr();
    // On the starting thread the same call passes, so the death below comes from the thread and
    // not from the toolkit's state.
    AssertGuiThread();
    // Without debug assertions the statement simply runs and no death is expected, which is why
    // the worker is joined.
    EXPECT_DEBUG_DEATH(
        {
            std::thread worker([] { AssertGuiThread(); });
            worker.join();
        },
        "off the main thread");
    (void)ShutdownGui();
}

} // namespace
