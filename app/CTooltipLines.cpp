/*
 * Turns the hovered tile, its stack, terrain and city, and the selected stack into the text lines
 * of the tooltips. SetContext takes a snapshot of these objects for the unit, terrain, city and
 * list builders, so it has to run before them and again when the tile or the selection changes.
 * Combat lines read the forecast they are given instead. Builders share one string stream, which
 * Begin empties and Take finishes, so two lines can't be under construction at once. Texts come
 * from a replaceable lookup by key, and the rules are either fixed or read from the database.
 */
#include "app/CTooltipLines.h"

#include "app/MediatorTexts.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/SCombatForecast.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace Korvath::Game::Gui {

namespace {

// The order decides for a name that contains several of these words: the earliest entry here wins,
// wherever it stands in the name. Each word is also the ending of a text key, so a new word needs
// a matching text.
constexpr std::array<std::string_view, 6> WeaponCategoryWords = {"kwk", "pak", "flak", "howitzer", "mg", "bomb"};
constexpr const char* FlagFolder = "graphics/gui/labelfields/";
// Stands for "no stack" wherever a unit type is asked for; it is passed on to the terrain and city
// lookups like a real type.
constexpr int DefaultUnitType = -1;
// Skills of this activation type act without being listed on the target.
constexpr int ActivationPassive = 3;
// Listed on the target only when a foreign side put it there.
constexpr int ActivationAutomatic = 1;
// Its cooldown shows even while it is active.
constexpr int ActivationToggled = 2;

// The fixed keys the builders below look up. TooltipTextKeys hands this table out, so a key newly
// used in a builder has to be added here as well, or that list no longer covers it. Keys made from
// skill names or read from prototypes are not part of it.
const char* const FixedKeys[] = {
    "ID_TOOLTIPTEXT_HITPOINTS",
    "ID_TOOLTIPTEXT_UNITTYPE",
    "ID_TOOLTIPTEXT_ARMORTYPE",
    "ID_TOOLTIPTEXT_MOVEPOINTS",
    "ID_TOOLTIPTEXT_FUEL",
    "ID_TOOLTIPTEXT_INFINITE",
    "ID_TOOLTIPTEXT_TARGETSIZE",
    "ID_TOOLTIPTEXT_ATTACKCOUNT",
    "ID_TOOLTIPTEXT_COUNTERATTACKCOUNT",
    "ID_TOOLTIPTEXT_ATTACK",
    "ID_TOOLTIPTEXT_DAMAGE",
    "ID_TOOLTIPTEXT_HITPROBABILITY",
    "ID_TOOLTIPTEXT_COUNTERATTACK",
    "ID_TOOLTIPTEXT_UNITNOTATTACKABLE",
    "ID_TOOLTIPTEXT_UNITNOTCOUNTERATTACKABLE",
    "ID_TOOLTIPTEXT_FUELCOSTS",
    "ID_TOOLTIPTEXT_MOVEMENTCOSTS",
    "ID_TOOLTIPTEXT_CANNOTENTERTERRAIN",
    "ID_TOOLTIPTEXT_COVER",
    "ID_TOOLTIPTEXT_NONE",
    "ID_TOOLTIPTEXT_UNITCANNOTENTERTERRAIN",
    "ID_TOOLTIPTEXT_TOTALMOVEMENTCOSTS",
    "ID_TOOLTIPTEXT_UNITCANNOTREACHTERRAIN",
    "ID_TOOLTIPTEXT_FUELCONSUMPTION",
    "ID_TOOLTIPTEXT_CITYPARTS",
    "ID_TOOLTIPTEXT_CITYPARTOCCUPIED",
    "ID_TOOLTIPTEXT_DAMAGEREDUCTION",
    "ID_TOOLTIPTEXT_RANGE",
    "ID_TOOLTIPTEXT_EXPLOSIVE",
    "ID_TOOLTIPTEXT_SPECIALSKILLACTIVE",
    "ID_TOOLTIPTEXT_UNITSINCONTAINER",
};

// A stack that is not null must have a prototype, as it is read without a test.
int UnitTypeOf(const CUnitCommander* stack)
{
    return stack != nullptr ? stack->GetPrototype()->GetUnitType() : DefaultUnitType;
}

// Buildings are told apart by the type's name, not its number; the comparison is exact and
// case-sensitive.
bool IsBuilding(const Prototypes::CPrototypeUnit& prototype)
{
    return prototype.GetUnitTypeName() == "building";
}

// Null for no stack and for a stack without members, so callers need one test before they read the
// member that stands for the whole stack.
const CUnitMember* FirstMember(const CUnitCommander* stack)
{
    return stack != nullptr && !stack->GetMembers().empty() ? stack->GetMembers().front() : nullptr;
}

CSpecialSkillBase* SkillAt(const CUnitMember& member, size_t slot)
{
    // The slot is checked against this member's own skills, since a slot taken from the first
    // member may not exist on another one. Callers test the result for null.
    return slot < member.GetSkills().size() ? CSpecialSkillBase::From(member.GetSkills()[slot].get()) : nullptr;
}

CCity* CityOf(const CGridTile* tile)
{
    return tile != nullptr ? tile->GetCity() : nullptr;
}

// The minimum of a damage span: the rule's share of d, rounded half up.
int MinimumDamage(float multiplier, int damage)
{
    // Taking off 0.5 and rounding up gives the nearest whole number, and an exact half goes to the
    // lower one. With a multiplier of 0.75, damage 40 gives 30 - 0.5 = 29.5 and so 30; damage 10
    // gives 7.5 - 0.5 = 7 and so 7.
    return static_cast<int>(std::ceil(multiplier * static_cast<float>(damage) - 0.5f));
}

} // namespace

void AddTooltipRow(STooltipContent& content, GWID element, const std::string& text, uint32_t colour, int32_t kind,
                   int32_t layout, float x, float y, const int32_t* rectangle)
{
    STooltipRow row;
    row.element = element;
    row.text = text;
    row.colour = colour;
    row.kind = kind;
    row.layout = layout;
    row.x = x;
    row.y = y;
    // The rectangle is optional, but when given it must point to at least four values, as exactly
    // four are copied. Without it the row keeps its default.
    if (rectangle != nullptr) {
        std::copy(rectangle, rectangle + 4, row.rectangle);
    }
    content.rows.push_back(std::move(row));
}

STooltipRules TooltipRulesFromDatabase()
{
    const Prototypes::CPrototypeDatabase* database = Prototypes::CPrototypeDatabase::GetInstance();
    if (database == nullptr) {
        // With no database the rules keep the defaults of their type.
        return {};
    }
    return {database->GetMinDamageMultiplier(), database->GetMaxListedStacks()};
}

// The search is case-sensitive and matches anywhere in the name. A name such as "mg_flak" gives
// the flak key, because flak comes before mg in the table.
std::string WeaponCategoryKey(const std::string& weaponName)
{
    for (std::string_view word : WeaponCategoryWords) {
        if (weaponName.find(word) != std::string::npos) {
            return "ID_WEAPON_CATEGORY_" + std::string(word);
        }
    }
    // This key is also listed by TooltipTextKeys, so a weapon that fits no word still has a text
    // to look up.
    return "ID_WEAPON_CATEGORY_unknown";
}

std::string OwnerFlagPicture(const CPlayer* owner)
{
    // The owner is tested before its side is read. Side 0 gets the first flag, and any other side
    // number gets the second, so there is no separate picture for a third side.
    const char* file = owner == nullptr        ? "OwnerFlag_NEUT.png"
                       : owner->GetSide() == 0 ? "OwnerFlag_USA.png"
                                               : "OwnerFlag_GER.png";
    return std::string(FlagFolder) + file;
}

// The category keys are composed here exactly as in WeaponCategoryKey; a change to the prefix has
// to be made in both places.
std::vector<std::string> TooltipTextKeys()
{
    std::vector<std::string> keys(std::begin(FixedKeys), std::end(FixedKeys));
    for (std::string_view word : WeaponCategoryWords) {
        keys.push_back("ID_WEAPON_CATEGORY_" + std::string(word));
    }
    keys.emplace_back("ID_WEAPON_CATEGORY_unknown");
    return keys;
}

CTooltipLines::CTooltipLines()
    : m_text(LocalizedText)
{}

// For callers that bring their own texts and limits. The flag makes Rules return the given values,
// so the database is not consulted for them.
CTooltipLines::CTooltipLines(TextLookup text, STooltipRules rules)
    : m_text(std::move(text))
    , m_rules(rules)
    , m_fixedRules(true)
{}

// Takes the snapshot the builders work from. Either argument may be null, and the parts derived
// from it are then null too. Nothing refreshes the pointers later, so the objects must outlive the
// builder calls that follow.
void CTooltipLines::SetContext(CLevel* level, CGridTile* tile)
{
    m_context.level = level;
    m_context.hoveredTile = tile;
    m_context.terrain = tile != nullptr ? tile->GetTerrain() : nullptr;
    m_context.selectedTile = level != nullptr ? level->GetSelectedTile() : nullptr;
    // Depends on the selected tile set just above, so the order of these lines matters; the
    // hovered prototype likewise needs the hovered unit first.
    m_context.selectedUnit = m_context.selectedTile != nullptr ? m_context.selectedTile->GetUnit() : nullptr;
    m_context.hoveredUnit = tile != nullptr ? tile->GetUnit() : nullptr;
    m_context.hoveredPrototype = m_context.hoveredUnit != nullptr ? m_context.hoveredUnit->GetPrototype() : nullptr;
}

// Starts a new line in the shared stream. The reference is to the member itself, so calling Begin
// again before Take wipes what has been written.
std::ostringstream& CTooltipLines::Begin()
{
    m_line.str(std::string());
    // Emptying the text does not reset the stream's error flags; without this a failed write would
    // silence every later line.
    m_line.clear();
    return m_line;
}

std::string CTooltipLines::Text(const std::wstring& key) const
{
    // Keys are 8-bit text widened byte by byte.
    std::string narrow;
    // One byte comes out per character, so the final size is known in advance.
    narrow.reserve(key.size());
    for (wchar_t c : key) {
        // Only the low byte survives, so a key with characters beyond 8 bits would turn into a
        // different key.
        narrow.push_back(static_cast<char>(c));
    }
    return m_text(narrow);
}

std::string CTooltipLines::Label(const char* key) const
{
    return Text(key) + ": ";
}

STooltipRules CTooltipLines::Rules() const
{
    // Without fixed rules the database is asked on each call, so a database that appears or
    // changes later is taken into account.
    return m_fixedRules ? m_rules : TooltipRulesFromDatabase();
}

// The default type -1 when nothing is selected; the cost lines then look up the terrain's costs
// for that type.
int CTooltipLines::SelectedUnitType() const
{
    return UnitTypeOf(m_context.selectedUnit);
}

int CTooltipLines::CoverUnitType() const
{
    // Cover is shown for whoever stands on the tile; on an empty tile it is shown for the selected
    // stack, as if it stood there.
    return m_context.hoveredUnit != nullptr ? UnitTypeOf(m_context.hoveredUnit) : SelectedUnitType();
}

std::string CTooltipLines::CoverText(float modifier, const char* labelKey)
{
    // The modifier is the share that remains, and the line shows what is taken off. 0.75 gives 75
    // and prints 25%, 1.0 gives 100 and prints the "none" text, and a modifier above 1 such as
    // 1.25 prints -25%.
    const int blocked = static_cast<int>(std::ceil(modifier * 100.0f - 0.5f));
    // Begins the line itself, so a caller must not have a line of its own under way.
    std::ostringstream& line = Begin();
    line << Label(labelKey);
    if (blocked == 100) {
        line << Text("ID_TOOLTIPTEXT_NONE");
    } else {
        line << 100 - blocked << "%";
    }
    return Take();
}

std::string CTooltipLines::DamageSpan(const Prototypes::CPrototypeWeapon& weapon) const
{
    const int damage = weapon.GetAttackDamage();
    // A stream of its own, because callers are in the middle of writing to the shared one when
    // they ask for the span; Begin would erase their text.
    std::ostringstream span;
    span << MinimumDamage(Rules().minDamageMultiplier, damage) << " - " << damage << ", "
         << Label("ID_TOOLTIPTEXT_RANGE") << weapon.GetMaxRange();
    // The minimum is named only when it rules out neighbouring tiles. Damage 40 with multiplier
    // 0.75 and ranges 2 to 5 gives "30 - 40", the range label with 5, and then " (min: 2)".
    if (weapon.GetMinRange() > 1) {
        span << " (min: " << weapon.GetMinRange() << ")";
    }
    return span.str();
}

// --- a unit ---

std::string CTooltipLines::BuildUnitNameLine()
{
    std::ostringstream& line = Begin();
    if (m_context.hoveredPrototype != nullptr) {
        line << Text(m_context.hoveredPrototype->GetNameTextId());
    }
    return Take();
}

std::string CTooltipLines::BuildHitPointsLine()
{
    std::ostringstream& line = Begin();
    // The first member's hit points, not a sum over the stack. Without a member the line stays
    // empty, with no label either.
    if (const CUnitMember* member = FirstMember(m_context.hoveredUnit)) {
        line << Label("ID_TOOLTIPTEXT_HITPOINTS") << member->GetHitPoints();
    }
    return Take();
}

std::string CTooltipLines::BuildUnitTypeLine()
{
    std::ostringstream& line = Begin();
    if (m_context.hoveredPrototype != nullptr) {
        line << Label("ID_TOOLTIPTEXT_UNITTYPE") << Text(m_context.hoveredPrototype->GetTypeTextId());
    }
    return Take();
}

std::string CTooltipLines::BuildArmorTypeLine()
{
    std::ostringstream& line = Begin();
    if (m_context.hoveredPrototype != nullptr) {
        line << Label("ID_TOOLTIPTEXT_ARMORTYPE") << Text(m_context.hoveredPrototype->GetArmorTypeTextId());
    }
    return Take();
}

std::string CTooltipLines::BuildMovePointsLine()
{
    std::ostringstream& line = Begin();
    const Prototypes::CPrototypeUnit* prototype = m_context.hoveredPrototype;
    // Buildings get an empty line. The points are read from the stack and not from the prototype.
    if (prototype != nullptr && !IsBuilding(*prototype) && m_context.hoveredUnit != nullptr) {
        line << Label("ID_TOOLTIPTEXT_MOVEPOINTS") << m_context.hoveredUnit->GetMovePoints();
    }
    return Take();
}

std::string CTooltipLines::BuildFuelLine()
{
    std::ostringstream& line = Begin();
    const Prototypes::CPrototypeUnit* prototype = m_context.hoveredPrototype;
    const CUnitCommander* stack = m_context.hoveredUnit;
    if (prototype == nullptr || IsBuilding(*prototype) || stack == nullptr) {
        return Take();
    }
    line << Label("ID_TOOLTIPTEXT_FUEL");
    // A negative amount in the prototype means unlimited fuel. It is tested before the owner, so
    // this is shown for either side.
    if (prototype->GetFuel() < 0) {
        line << Text("ID_TOOLTIPTEXT_INFINITE");
    } else if (stack->GetOwner() != nullptr && stack->GetOwner()->GetSide() == 0) {
        // Exact amounts are shown only for stacks of side 0, as current over full: 30 left of 50
        // gives "30/50". Stacks of another side or without an owner fall to the question marks
        // below.
        line << stack->GetFuel() << "/" << prototype->GetFuel();
    } else {
        line << "??";
    }
    return Take();
}

std::string CTooltipLines::BuildTargetSizeLine()
{
    std::ostringstream& line = Begin();
    if (m_context.hoveredPrototype != nullptr) {
        line << Label("ID_TOOLTIPTEXT_TARGETSIZE") << m_context.hoveredPrototype->GetSize();
    }
    return Take();
}

std::string CTooltipLines::BuildAttackCountLine(int& count)
{
    // Set before the early return, so the caller's count is valid even when the line is empty.
    count = 0;
    std::ostringstream& line = Begin();
    const CUnitMember* first = FirstMember(m_context.hoveredUnit);
    // An unarmed stack gives an empty line, unlike an armed one that can't attack now, which gives
    // the label with 0. Only the first member's weapons are looked at.
    if (first == nullptr || first->GetWeapons().empty()) {
        return Take();
    }
    const auto& members = m_context.hoveredUnit->GetMembers();
    // The count is 0 or 1 for the whole stack, however many members may attack: one able member
    // out of five gives 1.
    count = std::any_of(members.begin(), members.end(), [](const CUnitMember* m) { return m->MayAttack(); }) ? 1 : 0;
    line << Label("ID_TOOLTIPTEXT_ATTACKCOUNT") << count;
    return Take();
}

std::string CTooltipLines::BuildCounterAttackCountLine(int& count)
{
    count = 0;
    std::ostringstream& line = Begin();
    const CUnitMember* first = FirstMember(m_context.hoveredUnit);
    if (first == nullptr || first->GetWeapons().empty()) {
        return Take();
    }
    const auto& members = m_context.hoveredUnit->GetMembers();
    // The same 0 or 1 as for attacks, but decided by whether some member may return fire.
    count =
        std::any_of(members.begin(), members.end(), [](const CUnitMember* m) { return m->MayReturnFire(); }) ? 1 : 0;
    line << Label("ID_TOOLTIPTEXT_COUNTERATTACKCOUNT") << count;
    return Take();
}

// --- a combat forecast ---

std::string CTooltipLines::BuildDamageLine(const SCombatForecast& forecast)
{
    // Both bounds are printed as the forecast holds them; unlike DamageSpan, nothing is computed
    // or rounded here.
    Begin() << Label("ID_TOOLTIPTEXT_ATTACK") << forecast.attackMinDamage << " - " << forecast.attackMaxDamage << " "
            << Text("ID_TOOLTIPTEXT_DAMAGE");
    return Take();
}

std::string CTooltipLines::BuildHitProbabilityLine(const SCombatForecast& forecast)
{
    Begin() << Label("ID_TOOLTIPTEXT_HITPROBABILITY") << forecast.attackHitChance << "%";
    return Take();
}

std::string CTooltipLines::BuildCounterDamageLine(const SCombatForecast& forecast)
{
    Begin() << Label("ID_TOOLTIPTEXT_COUNTERATTACK") << forecast.returnMinDamage << " - " << forecast.returnMaxDamage
            << " " << Text("ID_TOOLTIPTEXT_DAMAGE");
    return Take();
}

std::string CTooltipLines::BuildCounterHitProbabilityLine(const SCombatForecast& forecast)
{
    // Shares its label with the attacker's line, so the two are told apart only by where the
    // caller puts them.
    Begin() << Label("ID_TOOLTIPTEXT_HITPROBABILITY") << forecast.returnHitChance << "%";
    return Take();
}

std::string CTooltipLines::BuildNotAttackableLine(const SCombatForecast& forecast)
{
    std::ostringstream& line = Begin();
    // A forecast without an attack weapon is the sign that no attack is possible. With a weapon
    // the line stays empty, so it can be built for each forecast.
    if (forecast.attackWeapon == nullptr) {
        line << Text("ID_TOOLTIPTEXT_UNITNOTATTACKABLE");
    }
    return Take();
}

std::string CTooltipLines::BuildNotCounterAttackableLine(const SCombatForecast& forecast)
{
    std::ostringstream& line = Begin();
    // Depends on the return weapon alone, so it can give its text while the attack itself is
    // possible.
    if (forecast.returnWeapon == nullptr) {
        line << Text("ID_TOOLTIPTEXT_UNITNOTCOUNTERATTACKABLE");
    }
    return Take();
}

// --- the terrain ---

std::string CTooltipLines::BuildTerrainNameLine()
{
    std::ostringstream& line = Begin();
    if (m_context.terrain != nullptr) {
        line << Text(m_context.terrain->GetNameTextId());
    }
    return Take();
}

std::string CTooltipLines::BuildFuelCostsLine()
{
    std::ostringstream& line = Begin();
    if (m_context.terrain != nullptr) {
        // The price for the selected stack's unit type, not for a stack standing on the tile.
        line << Label("ID_TOOLTIPTEXT_FUELCOSTS") << m_context.terrain->GetCosts(SelectedUnitType()).fuelEnter;
    }
    return Take();
}

std::string CTooltipLines::BuildMovementCostsLine()
{
    std::ostringstream& line = Begin();
    if (m_context.terrain == nullptr) {
        return Take();
    }
    const float cost = m_context.terrain->GetCosts(SelectedUnitType()).movement;
    line << Label("ID_TOOLTIPTEXT_MOVEMENTCOSTS");
    // A negative cost marks terrain this unit type can't enter, so it must never be printed as a
    // number.
    if (cost < 0.0f) {
        line << Text("ID_TOOLTIPTEXT_CANNOTENTERTERRAIN");
    } else {
        // The fraction is cut off, not rounded: a cost of 1.5 shows as 1.
        line << static_cast<int>(cost);
    }
    return Take();
}

std::string CTooltipLines::BuildCoverLine()
{
    if (m_context.terrain == nullptr) {
        // Begin leaves the stream empty, so this is an empty line.
        return Begin().str();
    }
    return CoverText(m_context.terrain->GetSizeModifier(CoverUnitType()), "ID_TOOLTIPTEXT_COVER");
}

// Besides the line, the caller gets a number: above 0 is the cost of the way, 0 means no way was
// found or there is nothing to compare, and -1 means the terrain is closed to the selected type.
std::string CTooltipLines::BuildTotalMovementCostsLine(int& total)
{
    total = 0;
    std::ostringstream& line = Begin();
    const CUnitCommander* selected = m_context.selectedUnit;
    if (selected == nullptr || m_context.terrain == nullptr) {
        return Take();
    }
    // Tested before the search, so closed terrain gets its own text instead of the one for a tile
    // out of reach.
    if (m_context.terrain->GetCosts(SelectedUnitType()).movement < 0.0f) {
        total = -1;
        line << Text("ID_TOOLTIPTEXT_UNITCANNOTENTERTERRAIN");
        return Take();
    }
    for (const SReachableTile& entry : selected->GetReachableTiles()) {
        // Tiles are compared by address, so the hovered tile has to be the same object that the
        // reachable list points to.
        if (entry.destination == m_context.hoveredTile) {
            // Cut to a whole number before the test below, so 4.5 is shown as 4.
            total = static_cast<int>(entry.moveCost);
            break;
        }
    }
    if (total > 0) {
        line << Label("ID_TOOLTIPTEXT_TOTALMOVEMENTCOSTS") << total;
    } else {
        line << Text("ID_TOOLTIPTEXT_UNITCANNOTREACHTERRAIN");
    }
    return Take();
}

// Leaves fuel at 0 when the terrain is closed, the tile is not in the reachable list or nothing is
// selected. Closed terrain gets the same text as a tile out of reach, unlike in the movement line.
std::string CTooltipLines::BuildFuelConsumptionLine(int& fuel)
{
    fuel = 0;
    std::ostringstream& line = Begin();
    const CUnitCommander* selected = m_context.selectedUnit;
    if (selected == nullptr || m_context.terrain == nullptr) {
        return Take();
    }
    if (m_context.terrain->GetCosts(SelectedUnitType()).movement >= 0.0f) {
        for (const SReachableTile& entry : selected->GetReachableTiles()) {
            if (entry.destination == m_context.hoveredTile) {
                // The cost is the one stored with the reachable tile, so this line and the
                // movement line describe the same entry.
                fuel = entry.fuelCost;
                break;
            }
        }
    }
    if (fuel != 0) {
        line << Label("ID_TOOLTIPTEXT_FUELCONSUMPTION") << fuel;
    } else {
        line << Text("ID_TOOLTIPTEXT_UNITCANNOTREACHTERRAIN");
    }
    return Take();
}

// --- the city ---

std::string CTooltipLines::CityLine(const std::function<void(std::ostringstream&, const CCity&)>& write)
{
    // The callback writes into the line begun here and must not call Begin itself. It runs only
    // when the tile has a city, so it may use the reference without a test; otherwise the line is
    // empty.
    std::ostringstream& line = Begin();
    if (const CCity* city = CityOf(m_context.hoveredTile)) {
        write(line, *city);
    }
    return Take();
}

// The member pointer picks which of the protection values is shown, so cover and damage reduction
// share one path and the same conversion to a percentage in CoverText.
std::string CTooltipLines::CityProtectionLine(float Prototypes::SCityProtection::*modifier, const char* labelKey)
{
    const CCity* city = CityOf(m_context.hoveredTile);
    if (city == nullptr) {
        return Begin().str();
    }
    // The protection depends on the unit type: that of the stack on the tile, or else of the
    // selected stack.
    return CoverText(city->GetPrototype()->GetProtection(CoverUnitType()).*modifier, labelKey);
}

std::string CTooltipLines::BuildCityNameLine()
{
    return CityLine([this](std::ostringstream& line, const CCity& city) { line << Text(city.GetName()); });
}

std::string CTooltipLines::BuildCitySizeLine()
{
    return CityLine([this](std::ostringstream& line, const CCity& city) {
        line << Text(city.GetPrototype()->GetDescriptionTextId());
    });
}

std::string CTooltipLines::BuildCityFlagLine()
{
    // The line is the path of a picture and not text to read; a city without an owner gives the
    // neutral flag.
    return CityLine([](std::ostringstream& line, const CCity& city) { line << OwnerFlagPicture(city.GetOwner()); });
}

std::string CTooltipLines::BuildCityPartsLine()
{
    return CityLine([this](std::ostringstream& line, const CCity& city) {
        line << Label("ID_TOOLTIPTEXT_CITYPARTS") << city.GetTileCount();
    });
}

std::string CTooltipLines::BuildCityPartOccupiedLine()
{
    // Only the label, with no test for a city: the holder of the tile is shown as a flag by
    // BuildCityPartFlagLine, so the caller decides when the pair belongs on the tooltip.
    Begin() << Label("ID_TOOLTIPTEXT_CITYPARTOCCUPIED");
    return Take();
}

std::string CTooltipLines::BuildCityPartFlagLine()
{
    return CityLine([this](std::ostringstream& line, const CCity& city) {
        // The owner of this one tile, which is asked for separately from the city's owner. The
        // hovered tile can't be null here, as the city was found through it.
        line << OwnerFlagPicture(city.GetTileOwner(m_context.hoveredTile));
    });
}

std::string CTooltipLines::BuildCityCoverLine()
{
    return CityProtectionLine(&Prototypes::SCityProtection::sizeModifier, "ID_TOOLTIPTEXT_COVER");
}

std::string CTooltipLines::BuildCityDamageReductionLine()
{
    return CityProtectionLine(&Prototypes::SCityProtection::damageModifier, "ID_TOOLTIPTEXT_DAMAGEREDUCTION");
}

// --- lists ---

bool CTooltipLines::BuildPrototypeWeaponLines(std::vector<std::string>& lines)
{
    // The list builders append and leave earlier entries alone, so the old size is needed to tell
    // whether this call added something.
    const size_t before = lines.size();
    if (m_context.hoveredPrototype != nullptr) {
        for (const Prototypes::CPrototypeWeapon* weapon : m_context.hoveredPrototype->GetWeapons()) {
            // Works from the prototype alone and so shows no ammunition; BuildStackWeaponLines
            // does that for the actual stack.
            Begin() << Text(WeaponCategoryKey(weapon->GetName())) << ": " << DamageSpan(*weapon);
            lines.push_back(Take());
        }
    }
    return lines.size() > before;
}

bool CTooltipLines::BuildStackWeaponLines(std::vector<std::string>& lines)
{
    const size_t before = lines.size();
    const CUnitMember* first = FirstMember(m_context.hoveredUnit);
    if (first == nullptr) {
        return false;
    }
    const CGameWorld* world = CGameWorld::GetInstance();
    // Ammunition is shown only when the stack's owner is the player on turn. Without a world
    // nobody is, and the question marks are printed.
    const bool onTurn = world != nullptr && world->GetCurrentPlayer() == m_context.hoveredUnit->GetOwner();
    // The first member's weapons decide which slots are listed; a weapon that only another member
    // has in a further slot is not shown.
    for (size_t slot = 0; slot < first->GetWeapons().size(); ++slot) {
        const CWeapon* most = first->GetWeapons()[slot].get();
        for (const CUnitMember* member : m_context.hoveredUnit->GetMembers()) {
            const CWeapon* weapon = member->GetWeapon(static_cast<int>(slot));
            // A member without a weapon in this slot is skipped. The strict comparison keeps the
            // earlier weapon on a tie: with 3, 7 and 7 rounds the second member's weapon is taken.
            // The line shows this largest amount and not the sum of 17.
            if (weapon != nullptr && weapon->GetAmmunition() > most->GetAmmunition()) {
                most = weapon;
            }
        }
        const Prototypes::CPrototypeWeapon& prototype = *most->GetPrototype();
        std::ostringstream& line = Begin();
        if (onTurn) {
            line << most->GetAmmunition();
        } else {
            line << "??";
        }
        line << " x " << Text(WeaponCategoryKey(prototype.GetName())) << ": " << DamageSpan(prototype);
        // Only a radius above 0 adds the note, so a weapon without a blast ends after its range.
        if (prototype.GetExplosionRadius() > 0) {
            line << " (" << Text("ID_TOOLTIPTEXT_EXPLOSIVE") << ")";
        }
        lines.push_back(Take());
    }
    return lines.size() > before;
}

bool CTooltipLines::BuildSkillNameLines(std::vector<std::string>& lines)
{
    const size_t before = lines.size();
    if (m_context.hoveredPrototype != nullptr) {
        for (const std::string& name : m_context.hoveredPrototype->GetSpecialSkills()) {
            // The text key is made from the skill's name, so each skill needs a text under this
            // prefix.
            Begin() << Text("ID_SKILL_NAME_" + name);
            lines.push_back(Take());
        }
    }
    return lines.size() > before;
}

bool CTooltipLines::BuildSkillDescriptionLines(std::vector<std::string>& lines, bool alertOnly)
{
    const size_t before = lines.size();
    if (m_context.hoveredPrototype != nullptr) {
        for (const std::string& name : m_context.hoveredPrototype->GetSpecialSkills()) {
            // Splits the skills in two: with alertOnly set just "alert" passes, without it
            // everything else does. One call of each kind covers all skills without repeating one.
            if ((name == "alert") != alertOnly) {
                continue;
            }
            Begin() << Text("ID_SKILL_NAME_" + name) << ": " << Text("ID_SKILL_NAME_DESCRIPTION_" + name);
            lines.push_back(Take());
        }
    }
    return lines.size() > before;
}

// Adds one tooltip for each line, so equal positions belong together if both lists had the same
// length before the call. The result is true once the first member has a skill slot, even if no
// slot yielded a line.
bool CTooltipLines::BuildMemberSkillLines(std::vector<std::string>& lines, std::vector<std::string>& tooltips)
{
    const CUnitMember* first = FirstMember(m_context.hoveredUnit);
    if (first == nullptr || first->GetSkills().empty()) {
        return false;
    }
    for (size_t slot = 0; slot < first->GetSkills().size(); ++slot) {
        CSpecialSkillBase* skill = SkillAt(*first, slot);
        if (skill == nullptr) {
            // Skipped before either list is touched, which keeps the two in step.
            continue;
        }
        std::ostringstream& line = Begin();
        line << Text(skill->GetNameTextId());
        for (const CUnitMember* member : m_context.hoveredUnit->GetMembers()) {
            // Looked up by name and not by slot, so members may hold the same skill in different
            // places.
            const CSpecialSkillBase* own = CSpecialSkillBase::From(member->FindSkill(skill->GetName()));
            if (own != nullptr && own->GetCooldownLeft() > 0) {
                // While a skill is active its cooldown is held back, except for the toggled kind.
                // A cooldown of 2 on an inactive skill adds ": -2" to the name.
                if (!own->IsActive() || own->GetActivationType() == ActivationToggled) {
                    line << ": -" << own->GetCooldownLeft();
                }
                // The first member with a cooldown left settles it, even when nothing was printed,
                // so at most one number follows the name.
                break;
            }
        }
        lines.push_back(Take());
        tooltips.push_back(skill->GetButtonTooltip());
    }
    return true;
}

bool CTooltipLines::BuildActiveSkillLines(std::vector<std::string>& lines)
{
    const size_t before = lines.size();
    const CUnitMember* first = FirstMember(m_context.hoveredUnit);
    if (first == nullptr) {
        return false;
    }
    for (size_t slot = 0; slot < first->GetSkills().size(); ++slot) {
        const auto& members = m_context.hoveredUnit->GetMembers();
        // One member with an active skill in this slot is enough. Slots are compared across
        // members by position, unlike the lookup by name in BuildMemberSkillLines.
        const bool active = std::any_of(members.begin(), members.end(), [slot](const CUnitMember* member) {
            const CSpecialSkillBase* skill = SkillAt(*member, slot);
            return skill != nullptr && skill->IsActive();
        });
        // The name comes from the first member's skill in the slot, so the line relies on the
        // members having their skills in the same order.
        const CSpecialSkillBase* skill = SkillAt(*first, slot);
        if (active && skill != nullptr) {
            Begin() << Text(skill->GetNameTextId()) << " " << Text("ID_TOOLTIPTEXT_SPECIALSKILLACTIVE");
            lines.push_back(Take());
        }
    }
    return lines.size() > before;
}

// Lists the skills acting on the stack, with one flag in foreign for each line added. The result
// tells whether any skill acts on the stack, not whether a line was added, since the filters below
// may drop them all.
bool CTooltipLines::BuildOtherSkillLines(std::vector<std::string>& lines, std::vector<bool>& foreign)
{
    const CUnitCommander* stack = m_context.hoveredUnit;
    if (stack == nullptr) {
        return false;
    }
    // -1 stands for no owner, here and for the skill below, so an ownerless skill on an ownerless
    // stack counts as the same side.
    const int side = stack->GetOwner() != nullptr ? stack->GetOwner()->GetSide() : -1;
    for (CSpecialSkill* acting : stack->GetAffectingSkills()) {
        const CSpecialSkillBase* skill = CSpecialSkillBase::From(acting);
        if (skill == nullptr || skill->GetActivationType() == ActivationPassive) {
            continue;
        }
        const CPlayer* owner = skill->GetOwnerPlayer();
        const bool otherSide = (owner != nullptr ? owner->GetSide() : -1) != side;
        // An automatic skill from the stack's own side is left out; other kinds are listed
        // whichever side they come from.
        if (skill->GetActivationType() == ActivationAutomatic && !otherSide) {
            continue;
        }
        Begin() << Text(skill->GetNameTextId()) << " " << Text("ID_TOOLTIPTEXT_SPECIALSKILLACTIVE");
        lines.push_back(Take());
        // Compares players, while the filter above compares sides: a skill from another player on
        // the same side is not otherSide, but it is flagged foreign.
        foreign.push_back(owner != stack->GetOwner());
    }
    return !stack->GetAffectingSkills().empty();
}

// Appends the names of the carried stacks and returns the heading for them, which is empty when
// there was nothing to list.
std::string CTooltipLines::BuildContainerUnitLines(std::vector<std::string>& lines)
{
    const size_t before = lines.size();
    if (m_context.hoveredUnit != nullptr) {
        const int most = Rules().maxListedStacks;
        for (const CUnitMember* member : m_context.hoveredUnit->GetMembers()) {
            const CContainer* container = member->GetContainer();
            if (container == nullptr) {
                continue;
            }
            const auto& stacks = container->GetStacks();
            // The limit applies to each member's container on its own: with a limit of 4, two
            // containers of 6 stacks give 8 names. A negative limit is raised to 0 first, as
            // converting it to size_t would give a huge number and lift the limit.
            const size_t listed = std::min(stacks.size(), static_cast<size_t>(std::max(most, 0)));
            for (size_t i = 0; i < listed; ++i) {
                Begin() << Text(stacks[i]->GetPrototype()->GetNameTextId());
                lines.push_back(Take());
            }
        }
    }
    // The names went through the same stream, so the heading is started afresh only after the loop
    // has finished with it.
    Begin();
    if (lines.size() > before) {
        m_line << Label("ID_TOOLTIPTEXT_UNITSINCONTAINER");
    }
    return Take();
}

} // namespace Korvath::Game::Gui
