/*
 * One list macro is expanded into both the hashed ids and their spelled names, which keeps the two
 * in step.
 */
#include "app/GuiWidgetNames.h"

#include <array>
#include <cstdio>
#include <string>

namespace Korvath::Game::Gui {

#define KV_DEFINE_GWID(name) const GWID name = GwidHash(#name);
KV_GUI_WIDGET_NAMES(KV_DEFINE_GWID)
#undef KV_DEFINE_GWID

std::span<const char* const> WidgetNames()
{
#define KV_NAME_TEXT(name) #name,
    static constexpr const char* names[] = {KV_GUI_WIDGET_NAMES(KV_NAME_TEXT)};
#undef KV_NAME_TEXT
    return names;
}

GWID FamilyId(const char* stem, int number, int digits)
{
    std::array<char, 16> suffix{};
    // Zero-padded to at least digits places: 7 with 2 digits appends "07" before hashing.
    std::snprintf(suffix.data(), suffix.size(), "%0*d", digits, number);
    return GwidHash((std::string(stem) + suffix.data()).c_str());
}

} // namespace Korvath::Game::Gui
