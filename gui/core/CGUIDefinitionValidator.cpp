/*
 * Checks the GUI definition files and collects a line of text for each problem instead of stopping
 * at the first. Run goes through the files one by one and fills m_records with the file, class
 * word and child names of each record. The checks of child names and ids come last because they
 * need the records of all files. Record names are taken from the raw bytes, but a record's lines
 * are read through CGUIDefinitionReader, so they are counted as the reader counts them.
 */
#include "gui/core/CGUIDefinitionValidator.h"

#include "engine/core/GwidHash.h"
#include "engine/os/Files.h"
#include "gui/core/CGUIDefinitionReader.h"
#include "gui/core/GuiFonts.h"
#include "gui/core/SGUIState.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

// Values 0 to 14 of a record. In a class with a parent part, 15 is the draggable flag, 16 the
// child count, and the child names start at 17.
constexpr unsigned CommonLines = 15;
// Negative, so it cannot be mistaken for a real count; such a class is checked for a minimum of
// lines only.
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
    // The test for empty is needed because all_of is true for an empty range. Lower-case letters
    // fail.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps any CR for CheckFile to find. A file that cannot be opened gives an empty
    // string, which then fails the test for the opening lines.
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Names from the ID lines, in file order.
std::vector<std::string> RecordNames(const std::string& bytes)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A last line without LF ends at the size of the text. Without the min, npos + 1 would
        // wrap start to 0 and the loop would never end.
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string line = bytes.substr(start, end - start);
        // Searching back from position 0 matches only at the start of the line. The rest of the
        // line is taken as it stands, so a trailing comment or CR becomes part of the name and
        // fails IsPlainName.
        if (line.rfind("ID:\t", 0) == 0) {
            names.push_back(line.substr(4));
        }
        start = end + 1;
    }
    return names;
}

} // namespace

CGUIDefinitionValidator::CGUIDefinitionValidator(std::filesystem::path folder, std::filesystem::path installation)
    : m_folder(std::move(folder))
    , m_installation(std::move(installation))
{}

const std::vector<std::string>& CGUIDefinitionValidator::DefinitionFiles()
{
    // The order decides which of two records with one name is kept: the one met first.
    static const std::vector<std::string> files = {
        "NewMenues.txt",      "Dialogs.txt",      "SimpleButtons.txt", "NewCommonButtons.txt", "CheckButtons.txt",
        "ElementButtons.txt", "LabelFields.txt",  "ListFields.txt",    "RadioGroups.txt",      "Tables.txt",
        "Scrollbars.txt",     "ProgressBars.txt", "EditFields.txt"};
    return files;
}

std::vector<std::string> CGUIDefinitionValidator::Run(const std::set<std::string>& codeNames)
{
    // m_records and m_problems are not emptied here, so a validator serves one Run; a second would
    // find each name already recorded.
    for (const std::string& file : DefinitionFiles()) {
        CheckFile(file);
    }
    CheckChildRecords();
    CheckIds(codeNames);
    return m_problems;
}

void CGUIDefinitionValidator::Fail(const std::string& file, const std::string& record, const std::string& what)
{
    m_problems.push_back(file + ": " + record + ": " + what);
}

std::string CGUIDefinitionValidator::ClassOf(const std::string& file, const std::string& name)
{
    // In three of the files the file itself settles the class; elsewhere a class word in the name
    // does.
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
        // The empty word has no entry in ClassLines, so CheckRecord leaves the record's lines
        // unread.
        return "";
    }
    if (entry->definitionFile != file) {
        // Only reported: the record is still checked as the class its name gives.
        Fail(file, name, "a " + entry->word + " belongs in " + entry->definitionFile);
    }
    return entry->word;
}

void CGUIDefinitionValidator::CheckFile(const std::string& file)
{
    const std::string bytes = ReadBytes(m_folder / file);
    if (bytes.rfind("HEADER:\tHEADER\nDATA:\tDATA\n", 0) != 0) {
        Fail(file, "(file)", "does not open with its HEADER and DATA lines");
    }
    if (bytes.find('\xFF') != std::string::npos) {
        Fail(file, "(file)", "holds the byte 0xFF, which ends the file for the reader");
    }
    // Stricter than the reader, which drops a CR before an LF; the raw comparisons in this class
    // would keep it.
    if (bytes.find('\r') != std::string::npos) {
        Fail(file, "(file)", "holds a CR; lines end with LF");
    }
    for (const std::string& name : RecordNames(bytes)) {
        CheckRecord(file, name);
    }
}

void CGUIDefinitionValidator::CheckRecord(const std::string& file, const std::string& name)
{
    if (!IsPlainName(name)) {
        Fail(file, name, "a name of A-Z, 0-9 and _ only");
    }
    // A repeated name is reported and left there, so the lines and children of the first record
    // stay in m_records.
    if (m_records.count(name) != 0) {
        Fail(file, name, "also a record in " + m_records[name].file);
        return;
    }
    // Entered before the checks that may return early, so a faulty record still counts as present
    // for CheckChildRecords and CheckIds.
    SRecordInfo& info = m_records[name];
    info.file = file;
    info.className = ClassOf(file, name);
    const auto lines = ClassLines.find(info.className);
    if (lines == ClassLines.end()) {
        return;
    }
    CGUIDefinitionReader reader;
    // Full size from the start, because the reader holds the address of each string and growth
    // could move them. Reading every line as text accepts any content, and a text continued with
    // >cont counts as one line. A longer record counts as 400.
    std::vector<std::string> values(400);
    for (std::size_t i = 0; i < values.size(); ++i) {
        reader.AddField(CGUIDefinitionReader::T_PCHAR, {&values[i], CGUIDefinitionReader::ValueCapacity}, i == 0);
    }
    if (!reader.ReadRecord(name.c_str(), (m_folder / file).string().c_str(), 0)) {
        Fail(file, name, "the reader does not find the record");
        return;
    }
    // The reader stops at the next ID line without counting it, so this is the number of lines in
    // this record alone.
    const unsigned count = reader.GetFilledCount();
    values.resize(count);
    // A DIALOG with 5 children needs 15 + 2 + 5 = 22 lines here and 4 of its own, 26 in all.
    unsigned expected = CommonLines;
    if (lines->second.parent) {
        const unsigned children = count > 16 ? GuiReadUnsigned(values[16].c_str()) : 0;
        expected += 2 + children;
        // The names stop where the record does, even when its count promises more. With 20 lines
        // and a count of 9, values 17 to 19 are taken, and the expected 26 lines then bring the
        // report below.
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
    CheckScrollbarParts(file, name, info);
    // Both checks index values up to 13 without testing the size, so a shorter record must not
    // reach them.
    if (count >= CommonLines) {
        CheckPictures(file, name, values);
        CheckFont(file, name, values);
    }
}

// A scrollbar addresses its two step buttons and its thumb (the spin bar its
// two buttons) by index among the children its parent part made, and only
// names with a class word make one.
void CGUIDefinitionValidator::CheckScrollbarParts(const std::string& file, const std::string& name,
                                                  const SRecordInfo& info)
{
    if (info.className != "ScrollBar" && info.className != "ScrollBarContainer") {
        return;
    }
    const bool spinBar = name == "GWID_SCROLLBAR_SPINBAR";
    // A name without a class word makes no window, so two buttons and one such name give 2 of the
    // 3 parts needed.
    const auto made = std::count_if(info.children.begin(), info.children.end(), [this](const std::string& child) {
        return m_creators.FindChild(child.c_str()) != nullptr;
    });
    const int uses = spinBar ? 2 : 3;
    if (made < uses) {
        Fail(file, name,
             "child windows: " + std::to_string(made) + " of the " + std::to_string(uses) + " it uses (" +
                 (spinBar ? "its two step buttons" : "two step buttons, then the thumb") + ")");
    }
}

bool CGUIDefinitionValidator::Installed(const std::string& path) const
{
    return Os::IsRegularFile((m_installation / Os::NormalizePath(path)).string());
}

void CGUIDefinitionValidator::CheckPictures(const std::string& file, const std::string& name,
                                            const std::vector<std::string>& values)
{
    // A non-zero value 2 selects the atlas named in value 3; the four state pictures are then not
    // looked at.
    if (GuiReadInt(values[2].c_str()) != 0) {
        // The atlas: its lower-cased name, or the theme's copy of it.
        std::string atlas = values[3];
        // The cast to unsigned char matters: tolower is undefined for a negative char other than
        // EOF.
        std::transform(atlas.begin(), atlas.end(), atlas.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t slash = atlas.find_last_of("/\\");
        // "Gui\Main.tga" is looked for as "gui\main.tga", then as "main.tga" in three theme
        // folders. A name without a folder part is tried only as it stands.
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
        // Values 6 to 9. Text such as "button.tga" has the integer reading 0 and is looked for as
        // a file; "4278190335" does not and is passed over.
        if (!picture.empty() && GuiReadsAsZero(picture.c_str()) && !Installed(folder + picture)) {
            Fail(file, name, "the picture " + folder + picture + " is not in the installation");
        }
    }
}

void CGUIDefinitionValidator::CheckFont(const std::string& file, const std::string& name,
                                        const std::vector<std::string>& values)
{
    SGUIFontDescription font;
    // Values 10, 11 and 13 make up the font key; value 12 between them is the text colour, tested
    // only for being there.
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

void CGUIDefinitionValidator::CheckChildRecords()
{
    for (const auto& [name, info] : m_records) {
        for (const std::string& child : info.children) {
            // This does not end the checks for the child, so one name can bring two reports.
            if (!IsPlainName(child)) {
                Fail(info.file, name, "the child name \"" + child + "\" is not of A-Z, 0-9 and _");
            }
            const CGUIWindowCreators::SEntry* entry = m_creators.FindChild(child.c_str());
            if (!entry) {
                Fail(info.file, name, "the child " + child + " holds no class word");
            } else if (m_records.count(child) == 0 || m_records.at(child).file != entry->definitionFile) {
                // A record of that name in another file counts as missing. Using count and at, not
                // the index operator, keeps the lookup from adding entries to the map being
                // walked.
                Fail(info.file, name, "names " + child + ", which has no record in " + entry->definitionFile);
            }
        }
    }
}

void CGUIDefinitionValidator::CheckIds(const std::set<std::string>& codeNames)
{
    std::map<GWID, std::string> owners;
    // One set for both sources, so a name used in code and in a record is hashed once and cannot
    // clash with itself.
    std::set<std::string> names = codeNames;
    for (const auto& record : m_records) {
        names.insert(record.first);
    }
    for (const std::string& name : names) {
        const GWID id = GwidHash(name.c_str());
        // The first name keeps the id. If three names share one, the second and the third are each
        // reported against the first.
        const auto [owner, fresh] = owners.emplace(id, name);
        if (!fresh) {
            const auto record = m_records.find(name);
            Fail(record == m_records.end() ? "(code)" : record->second.file, name,
                 "has the same id " + std::to_string(id) + " as " + owner->second);
        }
    }
}
