// The lines every tooltip and unit panel shows about units, terrain and
// cities, built from the tooltip context (the hovered tile and its stack,
// the stack selected on the map). Each builder empties the one shared line
// stream, writes one line and hands back its text, so a caller holds a copy
// before the next builder runs. Texts are looked up through the function
// given; numbers go through the stream (floats with its default six
// significant digits).
#pragma once

#include "gui/core/STooltipContent.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
struct SCityProtection;
class CPrototypeTerrain;
class CPrototypeUnit;
class CPrototypeWeapon;
} // namespace Korvath::Prototypes

namespace Korvath::Game {
class CCity;
class CGridTile;
class CLevel;
class CPlayer;
class CUnitCommander;
struct SCombatForecast;
} // namespace Korvath::Game

namespace Korvath::Game::Gui {

// Packed a << 24 | r << 16 | g << 8 | b.
constexpr uint32_t PackColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return a << 24 | r << 16 | g << 8 | b;
}
constexpr uint32_t TooltipWhite = PackColour(255, 255, 255, 255);
constexpr uint32_t TooltipGreen = PackColour(54, 230, 0, 255);
constexpr uint32_t TooltipRed = PackColour(255, 1, 1, 255);

// Row kinds and layouts of STooltipRow.
constexpr int32_t TooltipKindText = 0;
constexpr int32_t TooltipKindPicture = 1;
constexpr int32_t TooltipKindHidden = 2;
constexpr int32_t TooltipLayoutBelow = 0;
constexpr int32_t TooltipLayoutAt = 1;
constexpr int32_t TooltipLayoutSameLine = 2;
constexpr int32_t TooltipLayoutNextLine = 3;
constexpr int32_t TooltipLayoutRectangle = 4;

// Appends one row; rectangle null gives four zeros.
void AddTooltipRow(STooltipContent& content, GWID element, const std::string& text, uint32_t colour, int32_t kind,
                   int32_t layout, float x, float y, const int32_t* rectangle);

// What the lines are about. SetContext fills it from a hovered tile; panels
// that show a stack without hovering it set hoveredUnit and
// hoveredPrototype themselves, the buy tooltip only hoveredPrototype.
struct STooltipContext {
    CLevel* level = nullptr;
    const Prototypes::CPrototypeTerrain* terrain = nullptr; // of the hovered tile
    CGridTile* selectedTile = nullptr;
    CGridTile* hoveredTile = nullptr;
    CUnitCommander* selectedUnit = nullptr; // the stack on the selected tile
    CUnitCommander* hoveredUnit = nullptr;  // the stack on the hovered tile
    const Prototypes::CPrototypeUnit* hoveredPrototype = nullptr;
};

// The rules the weapon and container lines read.
struct STooltipRules {
    float minDamageMultiplier = 0.0f; // "min_damage.multiplier"
    int maxListedStacks = 0;          // "container.max_stacks"
};
// The prototype database's rules; zeros without a database.
STooltipRules TooltipRulesFromDatabase();

// "ID_WEAPON_CATEGORY_" + the first of kwk, pak, flak, howitzer, mg, bomb
// found in the weapon's name, else "unknown".
std::string WeaponCategoryKey(const std::string& weaponName);
// The flag picture of a city or city part by its owner: none, side 0, other.
std::string OwnerFlagPicture(const CPlayer* owner);
// Every fixed text key the builders and the tooltip windows form.
std::vector<std::string> TooltipTextKeys();

class CTooltipLines {
public:
    using TextLookup = std::function<std::string(const std::string& key)>;

    // The game's texts and the prototype database's rules at each use.
    CTooltipLines();
    // Fixed texts and rules.
    CTooltipLines(TextLookup text, STooltipRules rules);

    // The level's selected tile and stack, the tile's terrain and stack.
    void SetContext(CLevel* level, CGridTile* tile);
    STooltipContext& Context() { return m_context; }
    const STooltipContext& Context() const { return m_context; }

    // --- a unit: the hovered stack and prototype ---
    std::string BuildUnitNameLine();
    std::string BuildHitPointsLine();
    std::string BuildUnitTypeLine();
    std::string BuildArmorTypeLine();
    // Empty for buildings.
    std::string BuildMovePointsLine();
    // Empty for buildings; "??" for stacks not of side 0.
    std::string BuildFuelLine();
    std::string BuildTargetSizeLine();
    // Empty when the first member has no weapons; count: 1 while a member
    // may still attack (answer fire), else 0.
    std::string BuildAttackCountLine(int& count);
    std::string BuildCounterAttackCountLine(int& count);

    // --- a combat forecast of the selected stack on the hovered one ---
    std::string BuildDamageLine(const SCombatForecast& forecast);
    std::string BuildHitProbabilityLine(const SCombatForecast& forecast);
    std::string BuildCounterDamageLine(const SCombatForecast& forecast);
    std::string BuildCounterHitProbabilityLine(const SCombatForecast& forecast);
    // Empty unless the forecast has no attack (no return fire).
    std::string BuildNotAttackableLine(const SCombatForecast& forecast);
    std::string BuildNotCounterAttackableLine(const SCombatForecast& forecast);

    // --- the hovered terrain, for the selected stack's type when there is one ---
    std::string BuildTerrainNameLine();
    std::string BuildFuelCostsLine();
    std::string BuildMovementCostsLine();
    // Type of the hovered stack, else the selected one, else the default.
    std::string BuildCoverLine();
    // Empty (total 0) without a selected stack; total -1 when it cannot
    // enter, else the reachable entry's cost truncated (0 when unreachable).
    std::string BuildTotalMovementCostsLine(int& total);
    // Empty (fuel 0) without a selected stack.
    std::string BuildFuelConsumptionLine(int& fuel);

    // --- the hovered tile's city ---
    std::string BuildCityNameLine();
    std::string BuildCitySizeLine();
    std::string BuildCityFlagLine(); // a picture file
    std::string BuildCityPartsLine();
    std::string BuildCityPartOccupiedLine();
    std::string BuildCityPartFlagLine(); // a picture file
    std::string BuildCityCoverLine();
    std::string BuildCityDamageReductionLine();

    // --- lists: one string per line appended to lines; true when the named
    // condition holds (the lines may not be all the stream built) ---
    // Each weapon of the hovered prototype: damage span and range. True:
    // lines were added.
    bool BuildPrototypeWeaponLines(std::vector<std::string>& lines);
    // Each weapon slot of the hovered stack's first member, with the largest
    // ammunition in the stack ("??" for stacks not of the player on turn).
    bool BuildStackWeaponLines(std::vector<std::string>& lines);
    // Skill name texts of the hovered prototype.
    bool BuildSkillNameLines(std::vector<std::string>& lines);
    // "name: description" of the prototype's skills: only "alert" when
    // alertOnly, else all others.
    bool BuildSkillDescriptionLines(std::vector<std::string>& lines, bool alertOnly);
    // Skills of the first member with ": -cooldown"; tooltips gets each
    // skill's button tooltip. True: the member has skills.
    bool BuildMemberSkillLines(std::vector<std::string>& lines, std::vector<std::string>& tooltips);
    // One line per skill slot that some member has active.
    bool BuildActiveSkillLines(std::vector<std::string>& lines);
    // Skills acting on the hovered stack; foreign[i]: line i's skill belongs
    // to another side. True: some skill acts on the stack, listed or not.
    bool BuildOtherSkillLines(std::vector<std::string>& lines, std::vector<bool>& foreign);
    // Names of the stacks loaded in the hovered stack's containers; returns
    // the "units in container" label, or "" without a name.
    std::string BuildContainerUnitLines(std::vector<std::string>& lines);

private:
    std::ostringstream& Begin();
    std::string Take() const { return m_line.str(); }
    std::string Text(const std::string& key) const { return m_text(key); }
    std::string Text(const std::wstring& key) const;
    std::string Label(const char* key) const; // its text followed by ": "
    int CoverUnitType() const;
    int SelectedUnitType() const;
    std::string CoverText(float modifier, const char* labelKey);
    // A line about the hovered tile's city as write puts it; empty without one.
    std::string CityLine(const std::function<void(std::ostringstream&, const CCity&)>& write);
    // The city's protection for CoverUnitType's type, as CoverText puts it.
    std::string CityProtectionLine(float Prototypes::SCityProtection::*modifier, const char* labelKey);
    std::string DamageSpan(const Prototypes::CPrototypeWeapon& weapon) const;
    STooltipRules Rules() const;

    TextLookup m_text;
    STooltipRules m_rules;
    bool m_fixedRules = false;
    STooltipContext m_context;
    std::ostringstream m_line;
};

} // namespace Korvath::Game::Gui
