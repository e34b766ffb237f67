// The GUI content builder: writes the toolkit's 13 definition files from
// the readable sources, byte for byte the same on every run.
//
//   kv_gui_builder <source folder> <output folder> [<campaign file>]
//
// With a campaign file the template mission button becomes one button per
// mission (CMissionButtons.h).
//
// Each definition file <Stem>.txt is built from every file in the folder
// <source folder>/<Stem>/, in sorted file-name order, so that each task
// keeps its records in files of its own. A stem without a folder gives a
// file with only its HEADER and DATA lines.
//
// Source format, one field a line ('#' starts a comment line):
//
//   record GWID_MENU_EXAMPLE            starts a record; the name is its GWID
//   class Menu                          Menu, TooltipMenu, Dialog, LabelField,
//                                       ListField, RadioGroup, Table, ScrollBar,
//                                       ScrollBarContainer (these carry children),
//                                       SimpleButton, CommonButton, CheckButton,
//                                       ElementButton, EditField, ProgressBar
//   description Example menu            line 0, kept and not used
//   text Hello|Hallo                    line 1; '|' separates the two variants
//   at 760 390                          position on the 1920 x 1080 design screen
//                                       (a child: relative to its owner)
//   size 400 300
//   pictures a.png | 0xFF0000FF | |     states 0-3: a texture name, a colour
//                                       0xAARRGGBB or nothing
//   atlas buttons\sheet.png             instead of pictures: one picture of
//   frames 0 0 0 4 | 0 1 0 4 | ...      frames, four numbers a b c d per state
//   font Arial 16 bold                  name, size, normal/bold/italic/bolditalic
//   colours 0xFFFFFFFF 0xFF000000       text colour per state (missing ones
//                                       repeat the first)
//   align 5                             text alignment 0-8
//   drag 1                              parents: draggable with the left button
//   children GWID_SIMPLEBUTTON_A ...    parents: child names, record order
//   line Header 40                      the class's own lines, in order; the
//                                       tag has at most 6 characters
//
// Defaults: empty texts and pictures, at 0 0, size 0 0, Arial 16 normal,
// colour 0xFFFFFFFF, alignment 0, not draggable, no children.
// Values hold no '/' (paths use '\'), no TAB, no 0xFF byte and never end in
// ">cont"; the builder refuses them, naming the file and line.
#include "tools/gui_builder/CGuiSourceParser.h"
#include "tools/gui_builder/CMissionButtons.h"
#include "tools/gui_builder/GuiDefinitionWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* Stems[] = {"NewMenues",      "Dialogs",      "SimpleButtons", "NewCommonButtons", "CheckButtons",
                                 "ElementButtons", "LabelFields",  "ListFields",    "RadioGroups",      "Tables",
                                 "Scrollbars",     "ProgressBars", "EditFields"};

bool IsStem(const std::string& name)
{
    return std::find(std::begin(Stems), std::end(Stems), name) != std::end(Stems);
}

std::vector<std::filesystem::path> SourcesOf(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.empty() && name[0] != '.') {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

bool Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(file);
}

// A folder that names no definition file is a typo that would drop records.
bool CheckFolders(const std::filesystem::path& root)
{
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "%s: no source folder\n", root.string().c_str());
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.is_directory() && !IsStem(entry.path().filename().string())) {
            std::fprintf(stderr, "%s: names no definition file\n", entry.path().string().c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: kv_gui_builder <source folder> <output folder> [<campaign file>]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path output = argv[2];
    if (!CheckFolders(root)) {
        return 1;
    }
    CMissionButtons missionButtons;
    if (argc == 4 && !missionButtons.CountMissions(argv[3])) {
        std::fprintf(stderr, "%s\n", missionButtons.GetError().c_str());
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(output, error);
    for (const char* stem : Stems) {
        std::vector<SGuiSourceRecord> records;
        CGuiSourceParser parser;
        for (const auto& source : SourcesOf(root / stem)) {
            if (!parser.ParseFile(source.string(), records)) {
                std::fprintf(stderr, "%s\n", parser.GetError().c_str());
                return 1;
            }
        }
        if (!missionButtons.Expand(records)) {
            std::fprintf(stderr, "%s\n", missionButtons.GetError().c_str());
            return 1;
        }
        const std::filesystem::path target = output / (std::string(stem) + ".txt");
        if (!Write(target, WriteGuiDefinitions(records))) {
            std::fprintf(stderr, "%s: cannot be written\n", target.string().c_str());
            return 1;
        }
    }
    return 0;
}
