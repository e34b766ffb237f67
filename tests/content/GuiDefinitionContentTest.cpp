// The built GUI definition files through the toolkit's validator, with the
// window names the code spells out: a sound installation has no problem, and
// a removed record, a wrong line count or a missing picture is named with its
// file and record.
#include "engine/os/Files.h"
#include "gui/core/CGUIDefinitionValidator.h"
#include "gui/core/GuiToolkit.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Binary mode keeps line ends as they are on disk, so the searches for "\n" and the counted erases
// below work on the real bytes. A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Every "GWID_..." the game's code spells out.
std::set<std::string> CodeNames()
{
    std::set<std::string> names;
    // The quotes must stand directly around the name, and the capture group leaves them out:
    // "GWID_MENU_LOADING" in quotes yields GWID_MENU_LOADING. A name inside a longer literal or a
    // comment without quotes does not count.
    const std::regex literal("\"(GWID_[A-Za-z0-9_]*)\"");
    for (const char* area : {"gui", "game", "app"}) {
        const std::filesystem::path root = std::filesystem::path(KV_SOURCE_DIR) / area;
        // The recursive iterator throws on a folder that does not exist, so a missing area is
        // passed over first.
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            // The match iterators point into this string, so it has to stay a named local that
            // outlives the loop.
            const std::string text = ReadBytes(entry.path());
            for (auto match = std::sregex_iterator(text.begin(), text.end(), literal); match != std::sregex_iterator();
                 ++match) {
                names.insert((*match)[1].str());
            }
        }
    }
    return names;
}

class GuiDefinitions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // What reading gui.ini prints to stderr is captured and dropped, to keep it out of the
        // test output. Its result is ignored too; the tests judge the definition files themselves.
        testing::internal::CaptureStderr();
        (void)ReadGuiIni((m_installation / "ini/gui.ini").c_str());
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override { (void)ShutdownGui(); }

    const std::filesystem::path m_installation = KV_GAME_DIR;
};

std::string Joined(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems) {
        text += problem + "\n";
    }
    return text;
}

TEST_F(GuiDefinitions, TheInstallationHoldsAllThirteenFiles)
{
    // The list comes from the validator, so this test and the copies below follow it when a file
    // is added there.
    for (const std::string& file : CGUIDefinitionValidator::DefinitionFiles()) {
        EXPECT_TRUE(Os::IsRegularFile((m_installation / "ini/gui" / file).string())) << file;
    }
}

TEST_F(GuiDefinitions, EveryBuiltRecordIsSound)
{
    // The first path is the folder of definition files, the second the installation in which their
    // pictures are looked up. The tests below swap only the first for a changed copy.
    const std::vector<std::string> problems =
        CGUIDefinitionValidator(m_installation / "ini/gui", m_installation).Run(CodeNames());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(GuiDefinitions, ARemovedRecordIsNamedWithItsFileAndTheRecordThatNeedsIt)
{
    Support::CTempFolder copy;
    for (const std::string& file : CGUIDefinitionValidator::DefinitionFiles()) {
        std::string bytes = ReadBytes(m_installation / "ini/gui" / file);
        if (file == "LabelFields.txt") {
            // The tab and the line end pin the whole name, so a longer name that merely starts the
            // same way is not hit.
            const std::size_t start = bytes.find("ID:\tGWID_LABELFIELD_LOADINGMENU\n");
            ASSERT_NE(start, std::string::npos);
            // Searching from start + 1 passes over the record's own header. With start 100 and the
            // next "\nID:" at 250, 151 bytes go, 100 to 250, and the following record still begins
            // with its "ID:". The last record of a file is cut to the end.
            const std::size_t next = bytes.find("\nID:\t", start + 1);
            bytes.erase(start, next == std::string::npos ? std::string::npos : next + 1 - start);
        }
        copy.WriteFile(file, bytes);
    }
    const std::string problems = Joined(CGUIDefinitionValidator(copy.Path(), m_installation).Run(CodeNames()));
    EXPECT_NE(problems.find("NewMenues.txt: GWID_MENU_LOADING: names GWID_LABELFIELD_LOADINGMENU, which has no "
                            "record in LabelFields.txt"),
              std::string::npos)
        << problems;
}

TEST_F(GuiDefinitions, AWrongLineCountAndAMissingPictureAreNamed)
{
    Support::CTempFolder copy;
    for (const std::string& file : CGUIDefinitionValidator::DefinitionFiles()) {
        std::string bytes = ReadBytes(m_installation / "ini/gui" / file);
        if (file == "NewMenues.txt") {
            const std::size_t record = bytes.find("ID:\tGWID_MENU_LOADING\n");
            // If the record itself is missing, the search starts at npos and finds nothing, so the
            // one assertion below covers both lookups.
            const std::size_t input = bytes.find("Input:\t1\n", record);
            ASSERT_NE(input, std::string::npos);
            // The nine bytes are the complete line "Input:\t1\n" with its line end, so the record
            // loses exactly one line: 20 become the 19 reported below.
            bytes.erase(input, 9);
            // The offset in record is still good after the erase, because the removed line lay
            // behind it. The new name is two characters longer, which replace allows.
            const std::size_t picture = bytes.find("panel.png", record);
            bytes.replace(picture, 9, "nothing.png");
        }
        copy.WriteFile(file, bytes);
    }
    const std::string problems = Joined(CGUIDefinitionValidator(copy.Path(), m_installation).Run(CodeNames()));
    EXPECT_NE(problems.find("NewMenues.txt: GWID_MENU_LOADING: 19 lines, a MENU has 18 + 2"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("GWID_MENU_LOADING: the picture graphics/gui/menus/nothing.png is not in the installation"),
              std::string::npos)
        << problems;
}

} // namespace
