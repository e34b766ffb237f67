// What one typed character does to an edit field's text: the field's table
// of accepted codes, apart from its window so it can be tested alone.
#pragma once

#include <string>

namespace Widgets {

enum class ETypedKey {
    Ignored,   // not in the table: nothing changes, nothing is laid out
    LaidOut,   // in the table; the text may or may not have changed
    Changed,   // the text changed: measure it again, then lay it out
    EndEditing // Enter
};

inline constexpr std::size_t MaxTypedLength = 127;

// code is the character's byte (Windows-1252), compared unsigned, so no
// letter above 0x7F can pass for an ASCII one. typedWidth is the text's
// width before the character; fieldWidth the field's width in pixels.
ETypedKey ApplyTypedCharacter(std::string& text, unsigned char code, unsigned typedWidth, int fieldWidth);

} // namespace Widgets
