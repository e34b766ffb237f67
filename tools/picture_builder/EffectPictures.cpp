/*
 * Paints one PNG sheet for each texture file that the effects XML names. The XML is read in full
 * into a map from file name to frame grid, so a bad grid ends the run before any sheet is written.
 * Each entry is then matched by its file stem to a look, which supplies the frame size and the
 * function that paints each cell. The first failure fills the caller's error text and ends the
 * run, and sheets written before it are not removed.
 */
#include "tools/picture_builder/EffectPictures.h"

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/EffectLooks.h"

#include "engine/xml/CXmlDocument.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace PictureBuilder {

namespace {

// Larger grids are no animation the game would play.
constexpr int MaxGridSide = 32;

struct SSheet {
    int cols = 0;
    int rows = 0;
};

// Collects file -> grid from every texture of every animation.
bool ReadSheets(const std::filesystem::path& path, std::map<std::string, SSheet>& sheets, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    CXmlDocument document;
    if (!document.ParseStream(file)) {
        error = path.string() + ": cannot read the effects";
        return false;
    }
    // A document without animations is no error: the map stays empty and no sheet is painted.
    if (!document.EnterChild("animations.animation")) {
        return true;
    }
    do {
        // The texture loop moves the cursor down a level. It must be back on the animation before
        // NextSibling looks for the next one.
        document.PushPosition();
        if (document.EnterChild("texture")) {
            do {
                const std::string name = document.GetString("file");
                const SSheet sheet = {document.GetInt("cols"), document.GetInt("rows")};
                if (sheet.cols < 1 || sheet.rows < 1 || sheet.cols > MaxGridSide || sheet.rows > MaxGridSide) {
                    error = path.string() + ": the texture \"" + name + "\" has no usable frame grid";
                    return false;
                }
                // A file may be named repeatedly as long as the grid agrees: emplace keeps the
                // first entry, and a later 4 x 2 against a stored 4 x 4 is refused.
                const auto [known, added] = sheets.emplace(name, sheet);
                if (!added && (known->second.cols != sheet.cols || known->second.rows != sheet.rows)) {
                    error = path.string() + ": the texture \"" + name + "\" is named with two frame grids";
                    return false;
                }
            } while (document.NextSibling("texture"));
        }
        document.PopPosition();
    } while (document.NextSibling("animation"));
    return true;
}

bool PaintSheet(const CPictureFolders& folders, const std::string& name, const SSheet& sheet, std::string& error)
{
    const std::string stem = std::filesystem::path(name).stem().string();
    const SEffectLook* look = FindEffectLook(stem);
    if (!look || std::filesystem::path(name).extension() != ".png") {
        error = "effects.xml: no look for the effect sheet \"" + name + "\"";
        return false;
    }
    CCanvas canvas(sheet.cols * look->frameWidth, sheet.rows * look->frameHeight);
    const int count = sheet.cols * sheet.rows;
    for (int index = 0; index < count; ++index) {
        // With 4 columns, index 5 lands in column 1, row 1. ReadSheets has ensured at least one
        // column, so the division cannot be by zero.
        const int x = index % sheet.cols * look->frameWidth;
        const int y = index / sheet.cols * look->frameHeight;
        canvas.EnterCell(x, y, look->frameWidth, look->frameHeight);
        look->paint(canvas, {index, count, look->frameWidth, look->frameHeight});
        canvas.LeaveCell();
    }
    return folders.Write(canvas, name, error);
}

} // namespace

bool PaintEffectPictures(const CPictureFolders& folders, std::string& error)
{
    std::map<std::string, SSheet> sheets;
    if (!ReadSheets(folders.GetContentFile("data/prototypes/effects.xml"), sheets, error)) {
        return false;
    }
    for (const auto& [name, sheet] : sheets) {
        if (!PaintSheet(folders, name, sheet, error)) {
            return false;
        }
    }
    return true;
}

} // namespace PictureBuilder
