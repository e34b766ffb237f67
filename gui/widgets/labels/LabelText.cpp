/*
 * Fits text to a width in pixels, using the measure the caller passes in, and formats a spinner's
 * number. Wrapping builds its lines character by character, while cutting estimates how much to
 * drop and then trims until the result fits. Nothing is kept between calls.
 */
#include "gui/widgets/labels/LabelText.h"

#include <cmath>
#include <cstdio>

namespace Widgets {

namespace {

bool IsLineBreak(char c)
{
    return c == '\n' || c == '#';
}

} // namespace

std::vector<std::string> WrapLabelText(std::string_view text, int width, const ITextMeasure& measure)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t lastBlank = std::string::npos; // in line
    for (char c : text) {
        if (IsLineBreak(c)) {
            lines.push_back(line);
            line.clear();
            lastBlank = std::string::npos;
            continue;
        }
        line.push_back(c);
        if (c == ' ') {
            lastBlank = line.size() - 1;
        }
        // Loops because the rest after a break can still be too wide. A single character stays
        // even if it is wider than the label; without that limit the loop would never end.
        while (line.size() > 1 && static_cast<long long>(measure.Width(line)) > width) {
            if (lastBlank != std::string::npos) {
                // The blank at the break is dropped: "one tw" becomes the line "one" and goes on
                // with "tw".
                lines.push_back(line.substr(0, lastBlank));
                line.erase(0, lastBlank + 1);
                lastBlank = std::string::npos;
            } else {
                // No blank left in this line: the word breaks before the
                // character that overflowed.
                lines.push_back(line.substr(0, line.size() - 1));
                line.erase(0, line.size() - 1);
            }
        }
    }
    lines.push_back(line);
    return lines;
}

std::string CutLabelText(const std::string& text, unsigned textWidth, int width, const ITextMeasure& measure)
{
    if (static_cast<long long>(textWidth) <= width) {
        return text;
    }
    const long long length = static_cast<long long>(text.size());
    const long long perCharacter = length > 0 ? textWidth / length : 0;
    // A text of 20 characters, 200 wide, for 150 pixels: 10 per character, so 5 are dropped and 20
    // - 5 - 1 = 14 kept ahead of the dots.
    long long drop = perCharacter > 0 ? (static_cast<long long>(textWidth) - width) / perCharacter : 0;
    if (drop < 2) {
        drop = 2;
    }
    long long keep = length - drop - 1;
    if (keep < 0) {
        keep = 0;
    }
    std::string cut = text.substr(0, static_cast<std::size_t>(keep)) + "...";
    // The estimate can fall short with uneven letters, so the character before the dots goes until
    // the text fits. At 0 only "..." is left, even if that is too wide.
    while (keep > 0 && static_cast<long long>(measure.Width(cut)) > width) {
        --keep;
        cut.erase(static_cast<std::size_t>(keep), 1);
    }
    return cut;
}

std::string FormatSpinValue(float value)
{
    if (!std::isfinite(value)) {
        return "0";
    }
    const double rounded = std::round(static_cast<double>(value));
    // Also catches the negative zero that -0.4 rounds to, which would otherwise bypass the plain
    // "0". A value of -2.6 gives "- 3".
    if (rounded == 0.0) {
        return "0";
    }
    // The largest float has 39 digits before the point, so 64 characters are enough.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    return rounded < 0.0 ? std::string("- ") + digits : std::string(digits);
}

} // namespace Widgets
