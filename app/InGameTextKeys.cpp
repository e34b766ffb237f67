/*
 * Text keys are put together from two fixed tables, the tutorial's chapter buttons and the
 * switch-units titles. The panels ask for one key at a time and can view the button table
 * directly. InGameTextKeys walks the same tables, so a new entry reaches both the single lookups
 * and the full list.
 */
#include "app/InGameTextKeys.h"

#include "app/CSwitchUnitLists.h"

#include <array>

namespace Korvath::Game::Gui {
namespace {

constexpr std::string_view ChapterPrefix = "GWID_SIMPLEBUTTON_TUTORIAL";

// What follows the prefix becomes the chapter word of the text keys, so renaming an entry also
// changes the title and text keys looked up for it.
constexpr std::array<std::string_view, 23> ChapterButtons{"GWID_SIMPLEBUTTON_TUTORIALINTRODUCTION",
                                                          "GWID_SIMPLEBUTTON_TUTORIALHANDLING",
                                                          "GWID_SIMPLEBUTTON_TUTORIALTURNBASEDGAME",
                                                          "GWID_SIMPLEBUTTON_TUTORIALYOURUNITS",
                                                          "GWID_SIMPLEBUTTON_TUTORIALGROUPSOFUNITS",
                                                          "GWID_SIMPLEBUTTON_TUTORIALJOININGGROUPS",
                                                          "GWID_SIMPLEBUTTON_TUTORIALMOVEMENT",
                                                          "GWID_SIMPLEBUTTON_TUTORIALATTACK",
                                                          "GWID_SIMPLEBUTTON_TUTORIALVEHICLES",
                                                          "GWID_SIMPLEBUTTON_TUTORIALPLANES",
                                                          "GWID_SIMPLEBUTTON_TUTORIALARTILLERY",
                                                          "GWID_SIMPLEBUTTON_TUTORIALINFANTRY",
                                                          "GWID_SIMPLEBUTTON_TUTORIALSPECIALUNITS",
                                                          "GWID_SIMPLEBUTTON_TUTORIALUNITATTRIBUTES",
                                                          "GWID_SIMPLEBUTTON_TUTORIALAMMUNITIONANDFUEL",
                                                          "GWID_SIMPLEBUTTON_TUTORIALTERRAIN",
                                                          "GWID_SIMPLEBUTTON_TUTORIALTERRAIN2",
                                                          "GWID_SIMPLEBUTTON_TUTORIALREINFORCEMENTS",
                                                          "GWID_SIMPLEBUTTON_TUTORIALREINFORCEMENTPLACES",
                                                          "GWID_SIMPLEBUTTON_TUTORIALCREDITS",
                                                          "GWID_SIMPLEBUTTON_TUTORIALSPECIALACTIONS",
                                                          "GWID_SIMPLEBUTTON_TUTORIALSPECIALACTIONSLIST",
                                                          "GWID_SIMPLEBUTTON_TUTORIALSABOTAGE"};

// The aircraft title borrows the tutorial's chapter on planes.
constexpr std::array<const char*, SwitchClassWords.size()> SwitchTitleKeys{
    "ID_UNIT_TYPE_tank", "ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_PLANES_TITLE", "ID_UNIT_TYPE_artillery",
    "ID_UNIT_TYPE_infantry", "ID_UNIT_TYPE_special"};

} // namespace

std::span<const std::string_view> TutorialChapterButtons()
{
    return ChapterButtons;
}

std::string TutorialChapterKey(std::string_view button, std::string_view part)
{
    // The clamp keeps substr from throwing when the name is shorter than the prefix; the word is
    // then empty. The prefix is cut off by its length, 26 characters, without being compared, so
    // the caller must pass a chapter button's name: "GWID_SIMPLEBUTTON_TUTORIALATTACK" leaves
    // "ATTACK".
    const std::string_view word = button.substr(std::min(button.size(), ChapterPrefix.size()));
    return "ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_" + std::string(word) + "_" + std::string(part);
}

const char* SwitchTitleKey(int cls)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. A class outside
    // the table gives "" and not null.
    return cls >= 0 && static_cast<size_t>(cls) < SwitchTitleKeys.size() ? SwitchTitleKeys[static_cast<size_t>(cls)]
                                                                         : "";
}

// The caption comes first, then a title and a text for each of the 23 buttons, then the class
// titles. Duplicates stay in: the planes chapter's title comes once from its button and once from
// the aircraft class.
std::vector<std::string> InGameTextKeys()
{
    std::vector<std::string> keys{"ID_TOOLTIPTEXT_SPECIALSKILL"};
    for (const std::string_view button : ChapterButtons) {
        keys.push_back(TutorialChapterKey(button, "TITLE"));
        keys.push_back(TutorialChapterKey(button, "TEXT"));
    }
    // Needs a title for each entry of SwitchClassWords: a slot left without one would be null, and
    // no string can be made from that.
    for (const char* key : SwitchTitleKeys) {
        keys.emplace_back(key);
    }
    return keys;
}

} // namespace Korvath::Game::Gui
