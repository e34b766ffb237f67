// The built GUI definition files, read with the toolkit's own reader: every
// record a window names exists, class words are known, each class has its
// number of lines, names are plain and their ids unique across the data and
// the code, every picture and font named is in the installation, and no
// byte ends a file early. A failure names the file and the record.
#include "engine/core/GwidHash.h"
#include "engine/os/Files.h"
#include "gui/core/CGUIDefinitionReader.h"
#include "gui/core/CGUIWindowCreators.h"
#include "gui/core/GuiFonts.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/SGUIState.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* DefinitionFiles[] = {
    "NewMenues.txt",      "Dialogs.txt",      "SimpleButtons.txt", "NewCommonButtons.txt", "CheckButtons.txt",
    "ElementButtons.txt", "LabelFields.txt",  "ListFields.txt",    "RadioGroups.txt",      "Tables.txt",
    "Scrollbars.txt",     "ProgressBars.txt", "EditFields.txt"};

constexpr unsigned CommonLines = 15;
constexpr int NotCheckedYet = -1;

struct SClassLines {
    bool parent;  // carries the draggable flag, the count and the child names
    int ownLines; // lines after those; NotCheckedYet until its class says
};

// Per class word: the lines its records have after the common ones. The
// widget classes fill in their own counts as they come.
const std::map<std::string, SClassLines> ClassLines = {
    {"MENU_TOOLTIP", {true, 2}},
    {"MENU", {true, 2}},
    {"DIALOG", {true, 4}},
    {"SimpleButton", {false, NotCheckedYet}},
    {"LabelField", {true, 5}},
    {"EditField", {false, NotCheckedYet}},
    {"CommonButton", {false, NotCheckedYet}},
    {"ProgressBar", {false, NotCheckedYet}},
    {"ListField", {true, NotCheckedYet}},
    {"RadioGroup", {true, NotCheckedYet}},
    {"Table", {true, NotCheckedYet}},
    {"ScrollBarContainer", {true, NotCheckedYet}},
    {"ScrollBar", {true, NotCheckedYet}},
    {"CheckButton", {false, NotCheckedYet}},
    {"ElementButton", {false, NotCheckedYet}},
};

bool IsPlainName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class CGuiDefinitionValidator {
public:
    // folder holds the definition files; installation the pictures and fonts.
    CGuiDefinitionValidator(std::filesystem::path folder, std::filesystem::path installation)
        : m_folder(std::move(folder))
        , m_installation(std::move(installation))
    {}

    std::vector<std::string> Run()
    {
        for (const char* file : DefinitionFiles) {
            CheckFile(file);
        }
        CheckChildRecords();
        CheckIds(CodeNames());
        return m_problems;
    }

private:
    struct SRecordInfo {
        std::string file;
        std::string className;
        std::vector<std::string> children;
    };

    void Fail(const std::string& file, const std::string& record, const std::string& what)
    {
        m_problems.push_back(file + ": " + record + ": " + what);
    }

    std::string PathOf(const std::string& file) const { return (m_folder / file).string(); }

    // Names from the ID lines, in file order.
    static std::vector<std::string> RecordNames(const std::string& bytes)
    {
        std::vector<std::string> names;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
            const std::string line = bytes.substr(start, end - start);
            if (line.rfind("ID:\t", 0) == 0) {
                names.push_back(line.substr(4));
            }
            start = end + 1;
        }
        return names;
    }

    std::string ClassOf(const std::string& file, const std::string& name)
    {
        if (file == "NewMenues.txt") {
            return name.find("MENU_TOOLTIP") != std::string::npos ? "MENU_TOOLTIP" : "MENU";
        }
        if (file == "Dialogs.txt") {
            return "DIALOG";
        }
        if (file == "ElementButtons.txt") {
            return "ElementButton";
        }
        const CGUIWindowCreators::SEntry* entry = m_creators.FindChild(name.c_str());
        if (!entry) {
            Fail(file, name, "the name holds no class word");
            return "";
        }
        if (entry->definitionFile != file) {
            Fail(file, name, "a " + entry->word + " belongs in " + entry->definitionFile);
        }
        return entry->word;
    }

    void CheckFile(const std::string& file)
    {
        const std::string bytes = ReadBytes(m_folder / file);
        if (bytes.rfind("HEADER:\tHEADER\nDATA:\tDATA\n", 0) != 0) {
            Fail(file, "(file)", "does not open with its HEADER and DATA lines");
        }
        if (bytes.find('\xFF') != std::string::npos) {
            Fail(file, "(file)", "holds the byte 0xFF, which ends the file for the reader");
        }
        if (bytes.find('\r') != std::string::npos) {
            Fail(file, "(file)", "holds a CR; lines end with LF");
        }
        for (const std::string& name : RecordNames(bytes)) {
            CheckRecord(file, name);
        }
    }

    void CheckRecord(const std::string& file, const std::string& name)
    {
        if (!IsPlainName(name)) {
            Fail(file, name, "a name of A-Z, 0-9 and _ only");
        }
        if (m_records.count(name) != 0) {
            Fail(file, name, "also a record in " + m_records[name].file);
            return;
        }
        SRecordInfo& info = m_records[name];
        info.file = file;
        info.className = ClassOf(file, name);
        const auto lines = ClassLines.find(info.className);
        if (lines == ClassLines.end()) {
            return;
        }
        CGUIDefinitionReader reader;
        std::vector<std::string> values(400);
        for (std::size_t i = 0; i < values.size(); ++i) {
            reader.AddField(CGUIDefinitionReader::T_PCHAR, {&values[i], CGUIDefinitionReader::ValueCapacity}, i == 0);
        }
        testing::internal::CaptureStderr();
        const bool found = reader.ReadRecord(name.c_str(), PathOf(file).c_str(), 0);
        testing::internal::GetCapturedStderr();
        if (!found) {
            Fail(file, name, "the reader does not find the record");
            return;
        }
        const unsigned count = reader.GetFilledCount();
        values.resize(count);
        unsigned expected = CommonLines;
        if (lines->second.parent) {
            const unsigned children = count > 16 ? GuiReadUnsigned(values[16].c_str()) : 0;
            expected += 2 + children;
            for (unsigned i = 0; i < children && 17 + i < count; ++i) {
                info.children.push_back(values[17 + i]);
            }
        }
        if (count < expected || (lines->second.ownLines != NotCheckedYet &&
                                 count != expected + static_cast<unsigned>(lines->second.ownLines))) {
            Fail(file, name,
                 std::to_string(count) + " lines, a " + info.className + " has " + std::to_string(expected) +
                     (lines->second.ownLines == NotCheckedYet ? " or more"
                                                              : " + " + std::to_string(lines->second.ownLines)));
        }
        if (count >= CommonLines) {
            CheckPictures(file, name, values);
            CheckFont(file, name, values);
        }
    }

    bool Installed(const std::string& path) const
    {
        return Os::IsRegularFile((m_installation / Os::NormalizePath(path)).string());
    }

    void CheckPictures(const std::string& file, const std::string& name, const std::vector<std::string>& values)
    {
        if (GuiReadInt(values[2].c_str()) != 0) {
            // The atlas: its lower-cased name, or the theme's copy of it.
            std::string atlas = values[3];
            std::transform(atlas.begin(), atlas.end(), atlas.begin(), [](unsigned char c) { return std::tolower(c); });
            const std::size_t slash = atlas.find_last_of("/\\");
            const std::string themed = slash == std::string::npos ? "" : atlas.substr(slash + 1);
            const bool inTheme = !themed.empty() && (Installed(GetGuiState().themeFolders[GuiFolderDialogs] + themed) ||
                                                     Installed(GetGuiState().themeFolders[GuiFolderMenus] + themed) ||
                                                     Installed(GetGuiState().themeFolders[GuiFolderButtons] + themed));
            if (!Installed(atlas) && !inTheme) {
                Fail(file, name, "the atlas picture " + values[3] + " is not in the installation");
            }
            return;
        }
        const std::string& folder = GetGuiThemeFolderOfFile(file);
        for (int state = 0; state < 4; ++state) {
            const std::string& picture = values[6 + state];
            if (!picture.empty() && GuiReadsAsZero(picture.c_str()) && !Installed(folder + picture)) {
                Fail(file, name, "the picture " + folder + picture + " is not in the installation");
            }
        }
    }

    void CheckFont(const std::string& file, const std::string& name, const std::vector<std::string>& values)
    {
        SGUIFontDescription font;
        font.name = values[10];
        font.size = GuiReadInt(values[11].c_str());
        font.style = GuiReadInt(values[13].c_str());
        const std::string key = MakeGuiFontKey(font);
        if (!Installed("data/fonts/" + key + ".fnt")) {
            Fail(file, name, "the font " + key + " is not in the installation");
        }
        if (values[12].empty()) {
            Fail(file, name, "no text colour");
        }
    }

    void CheckChildRecords()
    {
        for (const auto& [name, info] : m_records) {
            for (const std::string& child : info.children) {
                if (!IsPlainName(child)) {
                    Fail(info.file, name, "the child name \"" + child + "\" is not of A-Z, 0-9 and _");
                }
                const CGUIWindowCreators::SEntry* entry = m_creators.FindChild(child.c_str());
                if (!entry) {
                    Fail(info.file, name, "the child " + child + " holds no class word");
                } else if (m_records.count(child) == 0 || m_records.at(child).file != entry->definitionFile) {
                    Fail(info.file, name, "names " + child + ", which has no record in " + entry->definitionFile);
                }
            }
        }
    }

    // Every "GWID_..." the game's code spells out.
    static std::set<std::string> CodeNames()
    {
        std::set<std::string> names;
        const std::regex literal("\"(GWID_[A-Za-z0-9_]*)\"");
        for (const char* area : {"gui", "game", "app"}) {
            const std::filesystem::path root = std::filesystem::path(KV_SOURCE_DIR) / area;
            if (!std::filesystem::is_directory(root)) {
                continue;
            }
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                const std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                    continue;
                }
                const std::string text = ReadBytes(entry.path());
                for (auto match = std::sregex_iterator(text.begin(), text.end(), literal);
                     match != std::sregex_iterator(); ++match) {
                    names.insert((*match)[1].str());
                }
            }
        }
        return names;
    }

    void CheckIds(const std::set<std::string>& codeNames)
    {
        std::map<GWID, std::string> owners;
        std::set<std::string> names = codeNames;
        for (const auto& record : m_records) {
            names.insert(record.first);
        }
        for (const std::string& name : names) {
            const GWID id = GwidHash(name.c_str());
            const auto [owner, fresh] = owners.emplace(id, name);
            if (!fresh) {
                const auto record = m_records.find(name);
                Fail(record == m_records.end() ? "(code)" : record->second.file, name,
                     "has the same id " + std::to_string(id) + " as " + owner->second);
            }
        }
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_installation;
    const CGUIWindowCreators m_creators; // the class words and their files
    std::map<std::string, SRecordInfo> m_records;
    std::vector<std::string> m_problems;
};

class GuiDefinitions : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    for (const char* file : DefinitionFiles) {
        EXPECT_TRUE(Os::IsRegularFile((m_installation / "ini/gui" / file).string())) << file;
    }
}

TEST_F(GuiDefinitions, EveryBuiltRecordIsSound)
{
    const std::vector<std::string> problems = CGuiDefinitionValidator(m_installation / "ini/gui", m_installation).Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(GuiDefinitions, ARemovedRecordIsNamedWithItsFileAndTheRecordThatNeedsIt)
{
    Support::CTempFolder copy;
    for (const char* file : DefinitionFiles) {
        std::string bytes = ReadBytes(m_installation / "ini/gui" / file);
        if (std::string(file) == "LabelFields.txt") {
            const std::size_t start = bytes.find("ID:\tGWID_LABELFIELD_LOADINGMENU\n");
            ASSERT_NE(start, std::string::npos);
            const std::size_t next = bytes.find("\nID:\t", start + 1);
            bytes.erase(start, next == std::string::npos ? std::string::npos : next + 1 - start);
        }
        copy.WriteFile(file, bytes);
    }
    const std::string problems = Joined(CGuiDefinitionValidator(copy.Path(), m_installation).Run());
    EXPECT_NE(problems.find("NewMenues.txt: GWID_MENU_LOADING: names GWID_LABELFIELD_LOADINGMENU, which has no "
                            "record in LabelFields.txt"),
              std::string::npos)
        << problems;
}

TEST_F(GuiDefinitions, AWrongLineCountAndAMissingPictureAreNamed)
{
    Support::CTempFolder copy;
    for (const char* file : DefinitionFiles) {
        std::string bytes = ReadBytes(m_installation / "ini/gui" / file);
        if (std::string(file) == "NewMenues.txt") {
            const std::size_t record = bytes.find("ID:\tGWID_MENU_LOADING\n");
            const std::size_t input = bytes.find("Input:\t1\n", record);
            ASSERT_NE(input, std::string::npos);
            bytes.erase(input, 9);
            const std::size_t picture = bytes.find("panel.png", record);
            bytes.replace(picture, 9, "nothing.png");
        }
        copy.WriteFile(file, bytes);
    }
    const std::string problems = Joined(CGuiDefinitionValidator(copy.Path(), m_installation).Run());
    EXPECT_NE(problems.find("NewMenues.txt: GWID_MENU_LOADING: 19 lines, a MENU has 18 + 2"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("GWID_MENU_LOADING: the picture graphics/gui/menus/nothing.png is not in the installation"),
              std::string::npos)
        << problems;
}

} // namespace
