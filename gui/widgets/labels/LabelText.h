// How a label fits its text into its width: wrapping into lines at blanks,
// line feeds and '#', cutting a single line with "...", and the text the
// spin bar's value shows. Pure functions over a width measure, so the rules
// are tested without a font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Widgets {

// The width in pixels a text takes in some font.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    virtual unsigned Width(const std::string& text) const = 0;
};

// The lines of a text wrapped into width. A line break ('\n' or '#') always
// starts a new line; a line wider than width goes back to its last blank,
// and a word wider than width is broken before its first character that
// does not fit. Every line takes at least one character, so wrapping ends.
std::vector<std::string> WrapLabelText(std::string_view text, int width, const ITextMeasure& measure);

// The text shortened with "..." so that it fits width; the text itself
// when it fits. textWidth is the text's measured width and gives the first
// guess of how many characters to drop; "..." alone when nothing fits.
std::string CutLabelText(const std::string& text, unsigned textWidth, int width, const ITextMeasure& measure);

// A spin value as the label shows it: rounded half away from zero, "0" for
// anything that rounds to 0, "- N" for negative values.
std::string FormatSpinValue(float value);

} // namespace Widgets
