/*
 * Turns a mission name and a broken-down time into the two names of a new save, and a listed file
 * name into readable text. MakeSaveNames cuts the mission name once and puts both time forms
 * behind the same cut text, so the file name and the shown name begin alike.
 */
#include "app/SaveNames.h"

#include <array>
#include <cstdio>

namespace Korvath::App {
namespace {

// Negative values become 0, since as unsigned they would print as ten digits and overrun the
// field.
unsigned Field(int value)
{
    return static_cast<unsigned>(value < 0 ? 0 : value);
}

std::string Format(const char* format, const std::tm& when)
{
    // The longer form, "-05-03-2024-14-07-09.sav", takes 24 characters, so it fits, and with 39
    // bytes of name makes 63.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), format, Field(when.tm_mday), Field(when.tm_mon + 1),
                  Field(when.tm_year + 1900), Field(when.tm_hour), Field(when.tm_min), Field(when.tm_sec));
    return text.data();
}

} // namespace

std::string CutSaveMissionName(const std::string& missionName)
{
    return missionName.substr(0, MaxSaveMissionNameBytes);
}

SSaveNames MakeSaveNames(const std::string& missionName, const std::tm& when)
{
    const std::string name = CutSaveMissionName(missionName);
    return {name + Format("-%02u-%02u-%u-%02u-%02u-%02u.sav", when),
            name + Format(" - %02u.%02u.%u %02u:%02u:%02u", when)};
}

std::string DisplayNameOfSaveFile(const std::string& fileName)
{
    static const std::array<const char*, 6> replacements{" - ", ".", ".", " ", ":", ":"};
    std::string display;
    // The first dash grows from one character to three, hence the 2 extra.
    display.reserve(fileName.size() + 2);
    std::size_t dashes = 0;
    // "Alpha-05-03-2024-14-07-09.sav" becomes "Alpha - 05.03.2024 14:07:09.sav"; the extension
    // stays.
    for (const char c : fileName) {
        if (c != '-') {
            display += c;
        } else if (dashes < replacements.size()) {
            display += replacements[dashes++];
        }
    }
    return display;
}

} // namespace Korvath::App
