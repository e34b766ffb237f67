/*
 * Turns the unit and bridge prototypes into picture sheets in two passes. The first reads both XML
 * files into one list of orders, where an order pairs a target file with the look to paint. The
 * second paints an order's six facings side by side and writes the sheet. As the list is complete
 * before painting starts, an unreadable file or a type without a look stops the run before any
 * sheet is written, while a failed write leaves the earlier sheets in place.
 */
#include "tools/picture_builder/UnitPictures.h"

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/UnitLooks.h"

#include "engine/xml/CXmlDocument.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

namespace PictureBuilder {

namespace {

constexpr int Facings = 6;
constexpr int UnitFrameSize = 64;
constexpr int BridgeFrameWidth = 96;
constexpr int BridgeFrameHeight = 64;

struct SSheetOrder {
    std::string file;
    SUnitLook look;
};

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The side shows in the picture's folder or name.
int SideOf(const std::string& lowerPath)
{
    // Expects lower case. This test runs first, so a path matching both sides gets 0.
    if (lowerPath.find("/usa/") != std::string::npos || lowerPath.find("_usa") != std::string::npos) {
        return 0;
    }
    if (lowerPath.find("/ger/") != std::string::npos || lowerPath.find("_ger") != std::string::npos) {
        return 1;
    }
    return 2;
}

// Both pictures of every element: element@texture and element@texture_destroyed.
bool ReadOrders(const std::filesystem::path& path, const char* elements, const char* fixedType,
                std::vector<SSheetOrder>& orders, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    CXmlDocument document;
    if (!document.ParseStream(file)) {
        error = path.string() + ": cannot read the prototypes";
        return false;
    }
    // A file without such elements is no error and adds no orders.
    if (!document.EnterChild(elements)) {
        return true;
    }
    // NextSibling gets only the last part of a dotted path. Without a dot, npos + 1 wraps to 0 and
    // the name stays whole.
    const std::string element = std::string(elements).substr(std::string(elements).rfind('.') + 1);
    do {
        const std::string type = fixedType ? fixedType : document.GetString("type");
        const std::string name = document.GetString("name");
        // Checked before the pictures, so even an element that names no texture fails here.
        if (!HasUnitLook(type)) {
            error = path.string() + ": no look for the unit type \"" + type + "\" of " + name;
            return false;
        }
        for (const bool wreck : {false, true}) {
            bool named = false;
            const std::string picture = document.GetString(wreck ? "texture_destroyed" : "texture", &named);
            if (named && !picture.empty()) {
                const std::string lower = Lower(picture);
                // The file keeps its original spelling. The variant joins name and picture path,
                // so a look can match words from either, but the side comes from the path alone.
                orders.push_back({picture, {type, Lower(name) + " " + lower, SideOf(lower), wreck}});
            }
        }
    } while (document.NextSibling(element.c_str()));
    return true;
}

bool PaintSheet(const CPictureFolders& folders, const SSheetOrder& order, std::string& error)
{
    const bool bridge = order.look.type == "bridge";
    const int width = bridge ? BridgeFrameWidth : UnitFrameSize;
    const int height = bridge ? BridgeFrameHeight : UnitFrameSize;
    // The view objects place the point 70 % down (ships: the middle) on the tile.
    const int anchorY = order.look.type == "ship" ? height / 2 : height * 7 / 10;
    CCanvas canvas(Facings * width, height);
    for (int facing = 0; facing < Facings; ++facing) {
        // The anchor is the same for all six facings, as the cell moves the origin.
        canvas.EnterCell(facing * width, 0, width, height);
        PaintUnitLook(canvas, order.look, {width / 2, anchorY}, facing);
        canvas.LeaveCell();
    }
    return folders.Write(canvas, order.file, error);
}

} // namespace

bool PaintUnitPictures(const CPictureFolders& folders, std::string& error)
{
    std::vector<SSheetOrder> orders;
    if (!ReadOrders(folders.GetContentFile("data/prototypes/units.xml"), "unit", nullptr, orders, error) ||
        !ReadOrders(folders.GetContentFile("data/prototypes/bridges.xml"), "bridge", "bridge", orders, error)) {
        return false;
    }
    for (const SSheetOrder& order : orders) {
        if (!PaintSheet(folders, order, error)) {
            return false;
        }
    }
    return true;
}

} // namespace PictureBuilder
