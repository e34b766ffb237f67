// The text keys the in-game panels form from their tables: the tutorial's
// chapters and the switch-units titles, in one place for the panels and the
// content test that checks every key has a text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Game::Gui {

// The chapter buttons of the tutorial info menu, in the menu's order.
std::span<const std::string_view> TutorialChapterButtons();
// "ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_" + the button's chapter word + "_" + part
// ("TITLE" or "TEXT").
std::string TutorialChapterKey(std::string_view button, std::string_view part);
// The title key of a switch-units class (in the order of SwitchClassWords).
const char* SwitchTitleKey(int cls);
// Every key above, and the special-action caption.
std::vector<std::string> InGameTextKeys();

} // namespace Korvath::Game::Gui
