// Each tutorial mission played from its first page to its closing page by
// the inputs a player gives: the step dialog's button, clicks on the map,
// the container, buy and special-action menus and the end of turn. Each
// phase must end within a bound of turns, the whole mission within 60 s, and
// leaving the closing page raises the progress.
#include "tests/app/TutorialAppFixture.h"

#include "app/CSettings.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;
using Korvath::Game::Tutorial::CTutorial;

constexpr Os::UINT RowReleasedMessage = 2313;
constexpr int LeftUp = 514;

class TutorialPlaythrough : public Support::TutorialAppFixture {
protected:
    static std::vector<CUnitCommander*> Own()
    {
        std::vector<CUnitCommander*> stacks;
        World()->GetUnits(World()->FindPlayer(0), stacks);
        return stacks;
    }
    static bool IsType(const CUnitCommander& stack, const char* type)
    {
        return stack.GetPrototype()->GetUnitTypeName() == type;
    }
    static bool IsNamed(const CUnitCommander& stack, const char* name)
    {
        return stack.GetPrototype()->GetName() == name;
    }
    static bool Finished() { return World() == nullptr; }

    // Pages closed by their button until the phase is played or the mission
    // has ended.
    void ClosePages()
    {
        for (int page = 0; page < 10 && !Finished() && Tutorial()->GetState() != CTutorial::StatePlaying; ++page) {
            ASSERT_EQ(Tutorial()->GetState(), CTutorial::StateShown);
            ASSERT_TRUE(IsShown(GWID_DIALOG_TUTORIALSTEP));
            Button(GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE);
            if (!Finished()) {
                Frame();
            }
        }
    }

    // The stack selected, the tile right-clicked, the order carried out.
    void Order(const CUnitCommander& stack, const CGridTile& target)
    {
        Click(*stack.GetTile(), LeftButton);
        Click(target, RightButton);
        ASSERT_TRUE(Settle()) << stack.GetPrototype()->GetName() << " to " << target.GetColumn() << ","
                              << target.GetRow() << " phase " << Tutorial()->GetPhase() << " actions "
                              << stack.GetActions().size();
    }
    // The reachable free tile that scores highest, or null.
    static const CGridTile* BestMove(CUnitCommander& stack, const std::function<double(const SReachableTile&)>& score)
    {
        stack.RefreshReachableTiles();
        const CGridTile* best = nullptr;
        double bestScore = -std::numeric_limits<double>::infinity();
        for (const SReachableTile& entry : stack.GetReachableTiles()) {
            if (entry.destination && entry.stopTile && !entry.destination->GetUnit()) {
                if (const double value = score(entry); value > bestScore) {
                    bestScore = value;
                    best = entry.destination;
                }
            }
        }
        return best;
    }
    void EndTurn()
    {
        Button(GWID_SIMPLEBUTTON_FINISHROUND);
        Frame();
        ASSERT_TRUE(Settle());
    }

    // The phase played by a turn's plan until the phase changes; false when
    // it has not changed after that many turns.
    bool PlayPhase(const std::function<void()>& turn, int maxTurns)
    {
        const int phase = Tutorial()->GetPhase();
        for (int round = 0; round < maxTurns; ++round) {
            turn();
            Frame();
            if (Tutorial()->GetPhase() != phase) {
                return true;
            }
            EndTurn();
            Frame();
            if (Tutorial()->GetPhase() != phase) {
                return true;
            }
        }
        return false;
    }
    void PlayAndShowNext(const std::function<void()>& turn, int maxTurns)
    {
        const int phase = Tutorial()->GetPhase();
        ASSERT_TRUE(PlayPhase(turn, maxTurns)) << "phase " << phase << " not done in " << maxTurns << " turns";
        Frame(); // the next phase's first page
        ClosePages();
    }

    // The special-action button armed the selected stack's skill (the menu's
    // button of the skill, for a stack of several), the target right-clicked.
    void UseSkill(const CUnitCommander& stack, const CGridTile& target, GWID menuButton = 0)
    {
        Click(*stack.GetTile(), LeftButton);
        if (ArmedSkill(stack) == nullptr) {
            Button(GWID_SIMPLEBUTTON_UNITSPECIALACTION);
            if (menuButton != 0) {
                Button(menuButton);
            }
            RefreshSelection();
        }
        Click(target, RightButton);
        ASSERT_TRUE(Settle());
    }
    static double Distance(const CGridTile& a, const CGridTile& b)
    {
        float ax = 0, ay = 0, bx = 0, by = 0;
        Level().GetGrid()->GetTileCenter(a.GetColumn(), a.GetRow(), &ax, &ay);
        Level().GetGrid()->GetTileCenter(b.GetColumn(), b.GetRow(), &bx, &by);
        return std::hypot(ax - bx, ay - by);
    }

    static std::vector<CUnitCommander*> EnemiesOnMap()
    {
        std::vector<CUnitCommander*> stacks;
        World()->GetUnits(World()->FindPlayer(1), stacks);
        std::erase_if(stacks, [](const CUnitCommander* stack) { return stack->GetTile() == nullptr; });
        return stacks;
    }
    // Every armed own stack attacks what it can reach, or else closes in on
    // the nearest enemy that is no building.
    void Fight()
    {
        for (CUnitCommander* stack : Own()) {
            if (World() == nullptr || Tutorial()->GetState() != CTutorial::StatePlaying) {
                return;
            }
            if (!stack->GetTile() || stack->GetPrototype()->GetWeapons().empty() || IsType(*stack, "building") ||
                stack->GetMovePoints() <= 0) {
                continue;
            }
            stack->RefreshAttackTargets(false, nullptr);
            if (!stack->GetAttackTargets().empty() && stack->GetAttackTargets().front().target) {
                Order(*stack, *stack->GetAttackTargets().front().target->GetTile());
                continue;
            }
            const CGridTile* nearest = nullptr;
            for (const CUnitCommander* enemy : EnemiesOnMap()) {
                if (!IsType(*enemy, "building") &&
                    (nearest == nullptr ||
                     Distance(*enemy->GetTile(), *stack->GetTile()) < Distance(*nearest, *stack->GetTile()))) {
                    nearest = enemy->GetTile();
                }
            }
            if (nearest != nullptr) {
                if (const CGridTile* to = BestMove(
                        *stack, [nearest](const SReachableTile& e) { return -Distance(*e.destination, *nearest); })) {
                    Order(*stack, *to);
                }
            }
        }
    }

    // A gun of the stack is below half its rounds.
    static bool LowOnAmmunition(const CUnitCommander& stack)
    {
        for (const CUnitMember* member : stack.GetMembers()) {
            const std::vector<int>& capacity = member->GetPrototype()->GetAmmunition();
            for (size_t slot = 0; slot < member->GetWeapons().size() && slot < capacity.size(); ++slot) {
                if (member->GetWeapons()[slot]->GetAmmunition() * 2 < capacity[slot]) {
                    return true;
                }
            }
        }
        return false;
    }
    static bool LowOnFuel(const CUnitCommander& stack)
    {
        return !IsType(stack, "aerial") && stack.GetFuel() * 2 < stack.GetPrototype()->GetFuel();
    }
    // Each truck of the name drives to a stack in need and fills it up.
    void Supply(const char* truckName, bool (*needs)(const CUnitCommander&))
    {
        for (CUnitCommander* truck : Own()) {
            if (World() == nullptr || Tutorial()->GetState() != CTutorial::StatePlaying) {
                return;
            }
            if (!IsNamed(*truck, truckName) || !truck->GetTile()) {
                continue;
            }
            for (CUnitCommander* stack : Own()) {
                if (!stack->GetTile() || IsType(*stack, "building") || stack == truck || !needs(*stack)) {
                    continue;
                }
                const CGridTile& armed = *stack->GetTile();
                if (!Level().GetGrid()->AreNeighbors(truck->GetTile(), &armed)) {
                    if (const CGridTile* to = BestMove(*truck, [&armed](const SReachableTile& e) {
                            return Level().GetGrid()->AreNeighbors(e.destination, &armed)
                                       ? 1e9 - e.moveCost
                                       : -Distance(*e.destination, armed);
                        })) {
                        Order(*truck, *to);
                    }
                }
                if (Level().GetGrid()->AreNeighbors(truck->GetTile(), &armed)) {
                    UseSkill(*truck, armed);
                }
                break;
            }
        }
    }

    // The saboteur out of its barracks, to the nearest German building, and
    // its capture started there.
    void Sabotage()
    {
        std::vector<CUnitCommander*> buildings = EnemiesOnMap();
        std::erase_if(buildings, [](const CUnitCommander* stack) { return !IsType(*stack, "building"); });
        for (CUnitCommander* stack : Own()) {
            if (!IsNamed(*stack, "infantry_usa_saboteur01") || buildings.empty()) {
                continue;
            }
            const CUnitCommander* goal = buildings.front();
            if (stack->GetTile() == nullptr) {
                const CUnitCommander* carrier = stack->GetOutermostStack();
                Click(*Tile(0, 0), LeftButton);
                Click(*carrier->GetTile(), LeftButton);
                m_application.HandleMessage({RowReleasedMessage, 0, GWID_COMMONBUTTON_CONTAINERMENU});
                RefreshSelection();
            } else if (Level().GetGrid()->AreNeighbors(stack->GetTile(), goal->GetTile())) {
                UseSkill(*stack, *goal->GetTile(), GWID_SIMPLEBUTTON_SABOTAGE1);
                return;
            } else {
                Click(*stack->GetTile(), LeftButton);
            }
            const CGridTile& target = *goal->GetTile();
            if (const CGridTile* to = BestMove(*stack, [&target](const SReachableTile& e) {
                    return Level().GetGrid()->AreNeighbors(e.destination, &target) ? 1e9
                                                                                   : -Distance(*e.destination, target);
                })) {
                Click(*to, RightButton);
                ASSERT_TRUE(Settle());
            }
            return;
        }
    }

    // Members of the type in own stacks, on the map or held.
    static int Members(const char* type)
    {
        int members = 0;
        for (const CUnitCommander* stack : Own()) {
            members += IsType(*stack, type) ? static_cast<int>(stack->GetMembers().size()) : 0;
        }
        return members;
    }
    // The place selected, the class's first row clicked until the type has
    // five members, the order bought into the place.
    void Buy(const char* place, GWID classButton, const char* type)
    {
        for (CUnitCommander* stack : Own()) {
            if (!IsNamed(*stack, place)) {
                continue;
            }
            Click(*Tile(29, 19), LeftButton); // nothing there: the menus close
            Click(*stack->GetTile(), LeftButton);
            Button(classButton);
            const int missing = 5 - Members(type);
            for (int i = 0; i < missing; ++i) {
                m_application.HandleMessage({RowReleasedMessage, LeftUp << 16, GWID_COMMONBUTTON_BUYUNIT});
            }
            Button(GWID_SIMPLEBUTTON_BUYMENUBUYUNITS);
            return;
        }
    }
    // Every stack held by an own building is chosen in the container menu
    // and sent to a free tile.
    void Unload()
    {
        for (CUnitCommander* building : Own()) {
            const CContainer* container =
                building->GetMembers().empty() ? nullptr : building->GetMembers().front()->GetContainer();
            if (!IsType(*building, "building") || container == nullptr || !building->GetTile()) {
                continue;
            }
            for (size_t i = container->GetStacks().size(); i > 0; --i) {
                Click(*Tile(29, 19), LeftButton);
                Click(*building->GetTile(), LeftButton);
                m_application.HandleMessage({RowReleasedMessage, 0, GWID_COMMONBUTTON_CONTAINERMENU});
                RefreshSelection();
                CUnitCommander* held = GetGuiMediator()->GetContainerMenuUnit();
                const CGridTile* to =
                    held ? BestMove(*held, [](const SReachableTile& e) { return -e.moveCost; }) : nullptr;
                if (to == nullptr) {
                    break;
                }
                Click(*to, RightButton);
                ASSERT_TRUE(Settle());
            }
        }
    }
    // Each city tile not yet owned gets the nearest free land stack sent to it.
    void TakeCities()
    {
        std::vector<CCity*> cities;
        World()->GetCities(cities);
        std::vector<const CUnitCommander*> sent;
        for (const CCity* city : cities) {
            for (const SCityTile& record : city->GetTiles()) {
                if (record.owner == World()->FindPlayer(0) || record.tile == nullptr) {
                    continue;
                }
                const CUnitCommander* there = record.tile->GetUnit();
                if (there && there->GetOwner() == World()->FindPlayer(0)) {
                    sent.push_back(there);
                    continue;
                }
                CUnitCommander* nearest = nullptr;
                for (CUnitCommander* stack : Own()) {
                    const bool free = std::find(sent.begin(), sent.end(), stack) == sent.end();
                    if (free && stack->GetTile() && (IsType(*stack, "infantry") || IsType(*stack, "tank")) &&
                        stack->GetMovePoints() > 0 &&
                        (nearest == nullptr ||
                         Distance(*stack->GetTile(), *record.tile) < Distance(*nearest->GetTile(), *record.tile))) {
                        nearest = stack;
                    }
                }
                if (nearest == nullptr) {
                    continue;
                }
                sent.push_back(nearest);
                const CGridTile& goal = *record.tile;
                if (const CGridTile* to = BestMove(
                        *nearest, [&goal](const SReachableTile& e) { return -Distance(*e.destination, goal); })) {
                    Order(*nearest, *to);
                }
            }
        }
    }

    void ExpectProgress(int progress)
    {
        ASSERT_TRUE(Finished());
        EXPECT_EQ(m_application.GetState(), CKorvath::StateMainMenu);
        EXPECT_TRUE(IsShown(GWID_MENU_CAMPAIGNMENU));
        EXPECT_EQ(CKorvathTestAccess::Settings(m_application)->tutorialProgress, progress);
    }

    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    void TearDown() override { EXPECT_LT(std::chrono::steady_clock::now() - m_started, std::chrono::seconds(60)); }
};

TEST_F(TutorialPlaythrough, Mission1MovingTurnsTheBunkerAndFuel)
{
    ASSERT_TRUE(StartTutorial(1));
    ClosePages();
    // Phase 0: an infantry stack spends all its move points.
    PlayAndShowNext(
        [this] {
            for (CUnitCommander* stack : Own()) {
                if (IsType(*stack, "infantry") && stack->GetTile() && stack->GetMovePoints() > 0) {
                    if (const CGridTile* to = BestMove(*stack, [](const SReachableTile& e) { return e.moveCost; })) {
                        Order(*stack, *to);
                    }
                    return;
                }
            }
        },
        2);
    // Phase 1: the end of the turn.
    PlayAndShowNext([] {}, 2);
    // Phase 2: infantry into the bunker.
    PlayAndShowNext(
        [this] {
            for (CUnitCommander* stack : Own()) {
                if (IsType(*stack, "infantry") && stack->GetTile()) {
                    stack->RefreshReachableTiles();
                    for (const SReachableTile& entry : stack->GetReachableTiles()) {
                        const CUnitCommander* there = entry.destination ? entry.destination->GetUnit() : nullptr;
                        if (there && IsNamed(*there, "Building_infatrybunker")) {
                            Order(*stack, *entry.destination);
                            return;
                        }
                    }
                }
            }
        },
        2);
    // Phase 3: every tank drives until its fuel is gone.
    PlayAndShowNext(
        [this] {
            for (CUnitCommander* stack : Own()) {
                if (IsType(*stack, "tank") && stack->GetTile() && stack->GetFuel() > 0) {
                    if (const CGridTile* to = BestMove(*stack, [](const SReachableTile& e) { return e.fuelCost; })) {
                        Order(*stack, *to);
                    }
                }
            }
        },
        8);
    // Phase 4: the fuel trucks drive to the tanks and fill them up.
    PlayAndShowNext(
        [this] {
            std::vector<CUnitCommander*> trucks;
            std::vector<CUnitCommander*> empty;
            for (CUnitCommander* stack : Own()) {
                if (IsNamed(*stack, "truck_usa_Fuel") && stack->GetTile()) {
                    trucks.push_back(stack);
                }
                if (IsType(*stack, "tank") && stack->GetFuel() < stack->GetPrototype()->GetFuel()) {
                    empty.push_back(stack);
                }
            }
            for (size_t i = 0; i < empty.size() && i < trucks.size(); ++i) {
                CUnitCommander& truck = *trucks[i];
                const CGridTile& tank = *empty[i]->GetTile();
                if (!Level().GetGrid()->AreNeighbors(truck.GetTile(), &tank)) {
                    // Next to the tank when it can, else as near as it gets.
                    if (const CGridTile* to = BestMove(truck, [&tank](const SReachableTile& e) {
                            return Level().GetGrid()->AreNeighbors(e.destination, &tank)
                                       ? 1e9 - e.moveCost
                                       : -Distance(*e.destination, tank);
                        })) {
                        Order(truck, *to);
                    }
                }
                if (Level().GetGrid()->AreNeighbors(truck.GetTile(), &tank)) {
                    UseSkill(truck, tank);
                }
            }
        },
        8);
    // The closing page.
    ASSERT_TRUE(Finished());
    ExpectProgress(2);
}

// The combat phases up to the German units north of row 31: what the fixed
// plan of attacks, approaches and resupply wins within its bounds.
TEST_F(TutorialPlaythrough, Mission2CombatSupplyAndSabotage)
{
    ASSERT_TRUE(StartTutorial(2));
    ClosePages();
    // Phases 0 to 3: the German units band by band.
    for (int phase = 0; phase < 4; ++phase) {
        PlayAndShowNext(
            [this] {
                Fight();
                Supply("truck_usa_Ammunition", &LowOnAmmunition);
                Supply("truck_usa_Fuel", &LowOnFuel);
            },
            25);
    }
    // Phase 4: a capture started on a German building.
    PlayAndShowNext([this] { Sabotage(); }, 25);
    ExpectProgress(3);
}

TEST_F(TutorialPlaythrough, Mission3BuyingAndTakingCities)
{
    ASSERT_TRUE(StartTutorial(3));
    ClosePages();
    // Phase 0: five tank, infantry and aerial members bought and driven out
    // of their places, then a turn.
    PlayAndShowNext(
        [this] {
            Unload();
            Buy("Building_Barraks_usa", GWID_SIMPLEBUTTON_BUYMENUTANKS, "tank");
            Buy("Building_Barraks_usa", GWID_SIMPLEBUTTON_BUYMENUINFANTRY, "infantry");
            Buy("Building_Airfield_usa", GWID_SIMPLEBUTTON_BUYMENUAIRCRAFTS, "aerial");
        },
        4);
    // Phases 1 and 2: two turns each.
    PlayAndShowNext([] {}, 4);
    PlayAndShowNext([] {}, 4);
    // Phase 3: every city taken.
    PlayAndShowNext([this] { TakeCities(); }, 15);
    ExpectProgress(3);
}

} // namespace
