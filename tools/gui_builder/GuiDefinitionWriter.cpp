/*
 * Serialises GUI records as tagged text lines. WriteGuiDefinitions puts two fixed lines first and
 * appends the records in vector order through WriteRecord, which sends its fields through Line so
 * that the tag format is set in one place.
 */
#include "tools/gui_builder/GuiDefinitionWriter.h"

namespace {

void Line(std::string& out, const char* tag, const std::string& value)
{
    out += tag;
    out += ":\t";
    out += value;
    out += '\n';
}

void WriteRecord(std::string& out, const SGuiSourceRecord& record)
{
    static constexpr const char* PictureTags[] = {"Pic0", "Pic1", "Pic2", "Pic3"};
    static constexpr const char* FrameTags[] = {"Frame0", "Frame1", "Frame2", "Frame3"};
    out += '\n';
    Line(out, "ID", record.name);
    Line(out, "Desc", record.description);
    Line(out, "Text", record.text);
    Line(out, "Atlas", record.atlas ? "1" : "0");
    Line(out, "AtlasP", record.atlasPicture);
    Line(out, "Pos", record.position);
    Line(out, "Size", record.size);
    for (int state = 0; state < 4; ++state) {
        // The slots hold texture entries or frame numbers depending on the atlas flag, so the same
        // flag must choose the tag.
        Line(out, record.atlas ? FrameTags[state] : PictureTags[state], record.pictures[state]);
    }
    Line(out, "Font", record.fontName);
    Line(out, "FSize", record.fontSize);
    Line(out, "Colour", record.colours);
    Line(out, "Style", record.style);
    Line(out, "Align", record.alignment);
    if (record.parent) {
        Line(out, "Drag", record.draggable);
        // Count comes from the same list as the Child lines after it, so the two agree, also at 0.
        Line(out, "Count", std::to_string(record.children.size()));
        for (const std::string& child : record.children) {
            Line(out, "Child", child);
        }
    }
    for (const SGuiSourceLine& line : record.ownLines) {
        Line(out, line.tag.c_str(), line.value);
    }
}

} // namespace

std::string WriteGuiDefinitions(const std::vector<SGuiSourceRecord>& records)
{
    std::string out;
    Line(out, "HEADER", "HEADER");
    Line(out, "DATA", "DATA");
    for (const SGuiSourceRecord& record : records) {
        WriteRecord(out, record);
    }
    return out;
}
