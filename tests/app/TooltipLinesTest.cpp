// The tooltip lines on a small world: keys and number formats, what each
// line shows for the human's and the computer's stacks, and the lines that
// stay empty without a selected stack. Texts are their keys.
#include "app/CTooltipLines.h"

#include "game/missions/CCity.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/SCombatForecast.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "tests/app/CTooltipWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using Korvath::Game::Gui::CTooltipLines;
using Support::CTooltipWorld;

// One row of the parameterized test. The build function gets the fixture's fresh world and line
// builder, so no case depends on what another one placed or selected.
struct SLineCase {
    const char* name;
    // Sets the context up and builds the line.
    std::function<std::string(CTooltipWorld&, CTooltipLines&)> build;
    std::string expected;
};

// GoogleTest finds this overload through the argument's namespace when it prints a parameter, and
// so shows the name instead of the struct's bytes.
void PrintTo(const SLineCase& test, std::ostream* out)
{
    *out << test.name;
}

// The hovered tile as the map tooltip sets it, with the stack selected on
// the level's selected tile (none for a null tile).
void Hover(CTooltipWorld& world, CTooltipLines& lines, int column, int row, CGridTile* selected = nullptr)
{
    // The selection is set before the context is handed over, and the null default clears it, so a
    // call without a tile means no selected stack. Callers place their stacks first.
    world.Level().SetSelectedTile(selected);
    lines.SetContext(&world.Level(), world.Tile(column, row));
}

// The line of a builder with a number out, and the number.
template <class TBuild>
std::string Out(TBuild build)
{
    // A start value that no case expects: a 0 in the result proves that the builder wrote it, even
    // where the line itself stays empty.
    int number = -7;
    const std::string line = build(number);
    return line + " | " + std::to_string(number);
}

SCombatForecast Forecast(bool attack, bool answer)
{
    // Looked up on the first call, which comes from inside a running case when the fixture's world
    // already exists. At namespace scope the lookup would run before that.
    static const Korvath::Prototypes::CPrototypeWeapon* gun =
        Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeWeapon>(
            "gun");
    SCombatForecast forecast;
    // A null weapon means no attack or no answer. The damage and chances below are filled in
    // regardless, so the lines for "not attackable" must go by the weapon and not by zero numbers.
    forecast.attackWeapon = attack ? gun : nullptr;
    forecast.returnWeapon = answer ? gun : nullptr;
    forecast.attackMinDamage = 5;
    forecast.attackMaxDamage = 12;
    forecast.returnMinDamage = 2;
    forecast.returnMaxDamage = 4;
    // A third does not end in decimals: six significant digits make it 33.3333, while 75.0 on the
    // next line prints as 75 without a point.
    forecast.attackHitChance = 100.0f / 3.0f;
    forecast.returnHitChance = 75.0f;
    return forecast;
}

// Filling the table only stores the functions; they run later, inside the test body. Each name
// also becomes part of a test name, so it must be unique and made of letters, digits or
// underscores.
const SLineCase LineCases[] = {
    {"CoverOfOneIsNone",
     [](CTooltipWorld& w, CTooltipLines& l) {
         Hover(w, l, 1, 1);
         return l.BuildCoverLine();
     },
     "ID_TOOLTIPTEXT_COVER: ID_TOOLTIPTEXT_NONE"},
    {"CoverOfThreeQuartersIsAQuarter",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // The line shows what the factor lacks to one: three quarters give 1 - 0.75, so 25%. A
         // factor of one lacks nothing and reads as none in the case before.
         Hover(w, l, 2, 1);
         return l.BuildCoverLine();
     },
     "ID_TOOLTIPTEXT_COVER: 25%"},
    {"CityCoverAndDamageReduction",
     [](CTooltipWorld& w, CTooltipLines& l) {
         Hover(w, l, 4, 4);
         return l.BuildCityCoverLine() + " / " + l.BuildCityDamageReductionLine();
     },
     "ID_TOOLTIPTEXT_COVER: 40% / ID_TOOLTIPTEXT_DAMAGEREDUCTION: 10%"},
    {"CityPartsAndNeutralFlag",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // The flag line is the path of an image, not a text looked up by key.
         Hover(w, l, 4, 4);
         return l.BuildCityPartsLine() + " / " + l.BuildCityFlagLine();
     },
     "ID_TOOLTIPTEXT_CITYPARTS: 2 / graphics/gui/labelfields/OwnerFlag_NEUT.png"},
    {"HumansFuelIsLeftOfFull",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // The 7 is the fuel set here; the 10 behind the slash is the tank's full amount.
         w.Place("tank", w.human(), 1, 1)->SetFuel(7);
         Hover(w, l, 1, 1);
         return l.BuildFuelLine();
     },
     "ID_TOOLTIPTEXT_FUEL: 7/10"},
    {"ComputersFuelIsUnknown",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // The same tank under the computer shows question marks in place of both numbers.
         w.Place("tank", w.enemy(), 1, 1);
         Hover(w, l, 1, 1);
         return l.BuildFuelLine();
     },
     "ID_TOOLTIPTEXT_FUEL: ??"},
    {"NoFuelNeededIsInfiniteForTheComputerToo",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // Needing no fuel is decided before ownership: the computer's howitzer reads as infinite
         // and not as unknown.
         w.Place("howitzer", w.enemy(), 1, 1);
         Hover(w, l, 1, 1);
         return l.BuildFuelLine();
     },
     "ID_TOOLTIPTEXT_FUEL: ID_TOOLTIPTEXT_INFINITE"},
    {"BuildingsHaveNoMovePointsNorFuel",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // The two lines are joined without a separator, so the empty result proves that both are
         // empty.
         w.Place("depot", w.human(), 1, 1);
         Hover(w, l, 1, 1);
         return l.BuildMovePointsLine() + l.BuildFuelLine();
     },
     ""},
    {"MovePointsInTheStreamsFloatFormat",
     [](CTooltipWorld& w, CTooltipLines& l) {
         w.Place("tank", w.human(), 1, 1)->SetMovePoints(2.5f);
         Hover(w, l, 1, 1);
         return l.BuildMovePointsLine();
     },
     "ID_TOOLTIPTEXT_MOVEPOINTS: 2.5"},
    {"AttackCountWhileAMemberMayAttack",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // Two members, of which the first may not attack, leave an attack count of 1. Neither may
         // return fire, yet that line still appears with a 0 instead of staying empty.
         CUnitCommander* stack = w.Place("tank", w.human(), 1, 1, 2);
         stack->GetMembers()[0]->SetMayAttack(false);
         stack->GetMembers()[1]->SetMayReturnFire(false);
         stack->GetMembers()[0]->SetMayReturnFire(false);
         Hover(w, l, 1, 1);
         const std::string first = Out([&](int& n) { return l.BuildAttackCountLine(n); });
         return first + " / " + Out([&](int& n) { return l.BuildCounterAttackCountLine(n); });
     },
     "ID_TOOLTIPTEXT_ATTACKCOUNT: 1 | 1 / ID_TOOLTIPTEXT_COUNTERATTACKCOUNT: 0 | 0"},
    {"NoAttackCountWithoutWeapons",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // Without weapons the line is empty, which differs from a stack whose count has dropped
         // to 0; the number is set to 0 all the same.
         w.Place("truck", w.human(), 1, 1);
         Hover(w, l, 1, 1);
         return Out([&](int& n) { return l.BuildAttackCountLine(n); });
     },
     " | 0"},
    {"NoTotalCostsNorFuelWithoutASelection",
     [](CTooltipWorld& w, CTooltipLines& l) {
         w.Place("tank", w.human(), 1, 1);
         // No tile is passed as selected, so there is no stack to reckon costs for: both lines are
         // empty and both numbers 0.
         Hover(w, l, 2, 1);
         const std::string first = Out([&](int& n) { return l.BuildTotalMovementCostsLine(n); });
         return first + " / " + Out([&](int& n) { return l.BuildFuelConsumptionLine(n); });
     },
     " | 0 /  | 0"},
    {"TotalCostsAndFuelOfAReachableTile",
     [](CTooltipWorld& w, CTooltipLines& l) {
         CUnitCommander* tank = w.Place("tank", w.human(), 1, 1);
         // The totals come from the stack's list of reachable tiles, so it has to be refreshed
         // after placing. Without this call the tile would read as out of reach, as in the case of
         // the empty list below.
         tank->RefreshReachableTiles();
         Hover(w, l, 2, 1, w.Tile(1, 1));
         const std::string first = Out([&](int& n) { return l.BuildTotalMovementCostsLine(n); });
         return first + " / " + Out([&](int& n) { return l.BuildFuelConsumptionLine(n); });
     },
     "ID_TOOLTIPTEXT_TOTALMOVEMENTCOSTS: 2 | 2 / ID_TOOLTIPTEXT_FUELCONSUMPTION: 2 | 2"},
    {"TerrainCostsTruncatedForTheSelectedType",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // No refresh is needed here: the costs of the terrain itself depend on the selected
         // stack's type and not on its reachable tiles.
         w.Place("tank", w.human(), 1, 1);
         Hover(w, l, 2, 1, w.Tile(1, 1));
         return l.BuildMovementCostsLine() + " / " + l.BuildFuelCostsLine();
     },
     "ID_TOOLTIPTEXT_MOVEMENTCOSTS: 2 / ID_TOOLTIPTEXT_FUELCOSTS: 2"},
    {"ImpassableTerrainForTheSelectedStack",
     [](CTooltipWorld& w, CTooltipLines& l) {
         w.Place("tank", w.human(), 1, 1)->RefreshReachableTiles();
         // The number -1 marks terrain the stack can never enter, apart from the 0 given for a
         // tile that is merely out of reach.
         Hover(w, l, 0, 3, w.Tile(1, 1));
         const std::string costs = l.BuildMovementCostsLine();
         return costs + " / " + Out([&](int& n) { return l.BuildTotalMovementCostsLine(n); });
     },
     "ID_TOOLTIPTEXT_MOVEMENTCOSTS: ID_TOOLTIPTEXT_CANNOTENTERTERRAIN / ID_TOOLTIPTEXT_UNITCANNOTENTERTERRAIN | -1"},
    {"UnreachableTileOfAnEmptyList",
     [](CTooltipWorld& w, CTooltipLines& l) {
         // The reachable tiles are not refreshed, so the list is empty and the tile counts as out
         // of reach for movement and fuel alike.
         w.Place("tank", w.human(), 1, 1);
         Hover(w, l, 5, 5, w.Tile(1, 1));
         const std::string first = Out([&](int& n) { return l.BuildTotalMovementCostsLine(n); });
         return first + " / " + Out([&](int& n) { return l.BuildFuelConsumptionLine(n); });
     },
     "ID_TOOLTIPTEXT_UNITCANNOTREACHTERRAIN | 0 / ID_TOOLTIPTEXT_UNITCANNOTREACHTERRAIN | 0"},
    {"ForecastBothWays",
     [](CTooltipWorld&, CTooltipLines& l) {
         // These lines need no hovered tile, only the forecast. The last two builders return
         // nothing when both weapons are present, which is why the expected text ends right after
         // a separator.
         const SCombatForecast forecast = Forecast(true, true);
         return l.BuildDamageLine(forecast) + " / " + l.BuildHitProbabilityLine(forecast) + " / " +
                l.BuildCounterDamageLine(forecast) + " / " + l.BuildCounterHitProbabilityLine(forecast) + " / " +
                l.BuildNotAttackableLine(forecast) + l.BuildNotCounterAttackableLine(forecast);
     },
     "ID_TOOLTIPTEXT_ATTACK: 5 - 12 ID_TOOLTIPTEXT_DAMAGE / ID_TOOLTIPTEXT_HITPROBABILITY: 33.3333% / "
     "ID_TOOLTIPTEXT_COUNTERATTACK: 2 - 4 ID_TOOLTIPTEXT_DAMAGE / ID_TOOLTIPTEXT_HITPROBABILITY: 75% / "},
    {"ForecastWithoutAttackNorAnswer",
     [](CTooltipWorld&, CTooltipLines& l) {
         const SCombatForecast forecast = Forecast(false, false);
         return l.BuildNotAttackableLine(forecast) + " / " + l.BuildNotCounterAttackableLine(forecast);
     },
     "ID_TOOLTIPTEXT_UNITNOTATTACKABLE / ID_TOOLTIPTEXT_UNITNOTCOUNTERATTACKABLE"},
};

class TooltipLinesTest : public testing::TestWithParam<SLineCase> {
protected:
    // Declared before the line builder, so the world outlives the context that Hover hands to it.
    CTooltipWorld m_world;
    // The translation function returns its key, so the expected texts do not depend on a language
    // file. The 0.5 is the rule that turns a gun's 20 damage into a minimum of 10.
    CTooltipLines m_lines{[](const std::string& key) { return key; }, {0.5f, 2}};
};

TEST_P(TooltipLinesTest, BuildsTheLine)
{
    EXPECT_EQ(GetParam().expected, GetParam().build(m_world, m_lines));
}

// The generator puts the case's name into the test's name, so a single line can be run or found by
// it.
INSTANTIATE_TEST_SUITE_P(Lines, TooltipLinesTest, testing::ValuesIn(LineCases),
                         [](const testing::TestParamInfo<SLineCase>& info) { return std::string(info.param.name); });

class TooltipListsTest : public testing::Test {
protected:
    // Collects what a list builder appends to an empty vector. The builder's bool is dropped on
    // purpose; a builder with nothing to say shows up as an empty result.
    std::vector<std::string> Lines(const std::function<bool(std::vector<std::string>&)>& build)
    {
        std::vector<std::string> lines;
        static_cast<void>(build(lines));
        return lines;
    }

    CTooltipWorld m_world;
    CTooltipLines m_lines{[](const std::string& key) { return key; }, {0.5f, 2}};
};

TEST_F(TooltipListsTest, StackWeaponsShowTheFullestMemberToThePlayerOnTurnOnly)
{
    CUnitCommander* tanks = m_world.Place("tank", m_world.human(), 1, 1, 2);
    // The count is set on the second member, so the 5 in the expected line shows that the stack's
    // fullest member is taken and not simply its first.
    tanks->GetMembers()[1]->GetWeapon(0)->SetAmmunition(5);
    m_world.Place("howitzer", m_world.enemy(), 3, 3);
    // Whose turn it is decides whether the ammunition is shown, so the human must be the current
    // player before any line is built; the assertion below makes sure of it.
    CGameWorld::GetInstance()->StartTurn(0, true);
    ASSERT_EQ(m_world.human(), CGameWorld::GetInstance()->GetCurrentPlayer());

    Hover(m_world, m_lines, 1, 1);
    const auto stack = [this](std::vector<std::string>& l) { return m_lines.BuildStackWeaponLines(l); };
    // gun: 20 damage, the rule's half rounded half up, ranges 1-2.
    EXPECT_EQ(std::vector<std::string>{"5 x ID_WEAPON_CATEGORY_unknown: 10 - 20, ID_TOOLTIPTEXT_RANGE: 2"},
              Lines(stack));
    // The same builder now reads the computer's howitzer: its ammunition becomes question marks,
    // while damage and range stay visible.
    Hover(m_world, m_lines, 3, 3);
    EXPECT_EQ(std::vector<std::string>{"?? x ID_WEAPON_CATEGORY_unknown: 10 - 20, ID_TOOLTIPTEXT_RANGE: 3 "
                                       "(ID_TOOLTIPTEXT_EXPLOSIVE)"},
              Lines(stack));
    // The prototype's lines describe the type and not a placed stack, so they carry no ammunition
    // count, and the explosive mark is missing too.
    EXPECT_EQ(std::vector<std::string>{"ID_WEAPON_CATEGORY_unknown: 10 - 20, ID_TOOLTIPTEXT_RANGE: 3"},
              Lines([this](std::vector<std::string>& l) { return m_lines.BuildPrototypeWeaponLines(l); }));
}

TEST_F(TooltipListsTest, SkillDescriptionsUseTheUnitPanelsKeySplitAtAlert)
{
    m_world.Place("bunker", m_world.human(), 1, 1);
    Hover(m_world, m_lines, 1, 1);
    EXPECT_EQ((std::vector<std::string>{"ID_SKILL_NAME_recon: ID_SKILL_NAME_DESCRIPTION_recon",
                                        "ID_SKILL_NAME_cover: ID_SKILL_NAME_DESCRIPTION_cover"}),
              Lines([this](std::vector<std::string>& l) { return m_lines.BuildSkillDescriptionLines(l, false); }));
    // With the flag set, only the alert skill is listed. The bunker has none, so its list is
    // empty; the specialist gives exactly one line.
    const auto alertOnly = [this](std::vector<std::string>& l) { return m_lines.BuildSkillDescriptionLines(l, true); };
    EXPECT_TRUE(Lines(alertOnly).empty());
    m_world.Place("specialist", m_world.human(), 2, 2);
    Hover(m_world, m_lines, 2, 2);
    EXPECT_EQ(std::vector<std::string>{"ID_SKILL_NAME_alert: ID_SKILL_NAME_DESCRIPTION_alert"}, Lines(alertOnly));
}

TEST(WeaponCategoryKeyTest, FirstWordOfTheTestOrder)
{
    using Korvath::Game::Gui::WeaponCategoryKey;
    EXPECT_EQ("ID_WEAPON_CATEGORY_flak", WeaponCategoryKey("flak_88"));
    // "pak" comes before "mg" in the test order, wherever it stands in the name.
    EXPECT_EQ("ID_WEAPON_CATEGORY_pak", WeaponCategoryKey("mg_pak_twin"));
    // Both words occur in this name, and kwk is tested before flak. A name without a known word
    // falls back to unknown, as the gun and howitzer lines above do.
    EXPECT_EQ("ID_WEAPON_CATEGORY_kwk", WeaponCategoryKey("kwk_flak"));
    EXPECT_EQ("ID_WEAPON_CATEGORY_unknown", WeaponCategoryKey("rifle"));
}

} // namespace
