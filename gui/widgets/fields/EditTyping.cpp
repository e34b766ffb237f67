/*
 * Applies one character code to a text and tells the caller what to do next. The three editing
 * codes are handled first; other codes must pass the table and then the room test. Nothing is
 * measured here, so the caller's typedWidth must match the text.
 */
#include "gui/widgets/fields/EditTyping.h"

namespace Widgets {

namespace {

bool IsAppendable(unsigned char code)
{
    return code == ' ' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// Signed, so a field of 10 pixels or less takes no character at all.
bool HasRoom(const std::string& text, unsigned typedWidth, int fieldWidth)
{
    // The width is the one before the new character: in a field of 100 pixels a text 89 wide still
    // takes one, a text 90 wide does not.
    return static_cast<long long>(typedWidth) < static_cast<long long>(fieldWidth) - 10 && text.size() < MaxTypedLength;
}

} // namespace

ETypedKey ApplyTypedCharacter(std::string& text, unsigned char code, unsigned typedWidth, int fieldWidth)
{
    switch (code) {
    case 8:
        if (text.empty()) {
            return ETypedKey::LaidOut;
        }
        text.pop_back();
        return ETypedKey::Changed;
    case 13: return ETypedKey::EndEditing;
    // Code 46, '.' in ASCII, removes the first character, so a full stop can never be typed.
    case 46:
        if (text.empty()) {
            return ETypedKey::LaidOut;
        }
        text.erase(0, 1);
        return ETypedKey::Changed;
    default: break;
    }
    if (!IsAppendable(code)) {
        return ETypedKey::Ignored;
    }
    // A full field leaves the text as it is but still answers LaidOut, because the code is in the
    // table.
    if (!HasRoom(text, typedWidth, fieldWidth)) {
        return ETypedKey::LaidOut;
    }
    text.push_back(static_cast<char>(code));
    return ETypedKey::Changed;
}

} // namespace Widgets
