// One window record as the GUI sources describe it, before it is written
// in the definition-file format.
#pragma once

#include <string>
#include <vector>

struct SGuiSourceLine {
    std::string tag; // at most 6 characters; the writer adds ':'
    std::string value;
};

struct SGuiSourceRecord {
    std::string name;
    std::string className;
    std::string origin; // "file:line" of the record, for messages
    std::string description;
    std::string text;
    bool atlas = false;
    std::string atlasPicture;
    std::string position = "0 0";
    std::string size = "0 0";
    std::string pictures[4]; // texture names or decimal colours; in atlas mode four numbers each
    std::string fontName = "Arial";
    std::string fontSize = "16";
    std::string colours = "4294967295";
    std::string style = "0";
    std::string alignment = "0";
    bool parent = false;
    std::string draggable = "0";
    std::vector<std::string> children;
    std::vector<SGuiSourceLine> ownLines;
};
