// The tutorial's phase script, bound to the three tutorial levels and the
// prototype names in them: what each phase prepares on the map, and when its
// goal is reached (marking what the goal is about).
#include "app/tutorial/CTutorial.h"

#include "app/CGuiMediator.h"
#include "game/missions/CCity.h"
#include "game/missions/IQuestMarker.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/IUnitView.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "engine/rendering/math/CVector3.h"
#include "game/world/level/CLevel.h"

#include <string_view>

namespace Korvath::Game::Tutorial {
namespace {

constexpr int HumanId = 0;
constexpr int EnemyId = 1;
constexpr int SplitRow = 50;     // mission 2 keeps the north hidden at first
constexpr int NorthBandRow = 31; // rows 31..49 come back before the rest
constexpr int TutorialCredits = 20000;
constexpr int MembersToBuy = 5;

constexpr std::string_view FuelDepot = "Building_usa_Fueldepot";
constexpr std::string_view Bunker = "Building_infatrybunker";
constexpr std::string_view Barracks = "Building_Barraks_usa";
constexpr std::string_view Airfield = "Building_Airfield_usa";
constexpr std::string_view Watchtower = "Building_usa_Watchtower";
constexpr const char* Saboteur = "infantry_usa_saboteur01";
constexpr const char* Howitzer = "artillery_usa_howitzer02";

// Empty without a world or player. Stacks taken off their tile have to be in this list too,
// because the set-up finds them through it when it restores them.
std::vector<CUnitCommander*> StacksOf(int playerId)
{
    std::vector<CUnitCommander*> stacks;
    const CGameWorld* world = CGameWorld::GetInstance();
    if (world != nullptr) {
        if (CPlayer* player = world->FindPlayer(playerId)) {
            world->GetUnits(player, stacks);
        }
    }
    return stacks;
}

// False for a stack without a prototype, so callers may read the prototype once this has returned
// true.
bool IsType(const CUnitCommander& stack, const char* type)
{
    return stack.GetPrototype() != nullptr && stack.GetPrototype()->GetUnitType() == Prototypes::GetUnitTypeId(type);
}

bool IsNamed(const CUnitCommander& stack, std::string_view name)
{
    return stack.GetPrototype() != nullptr && stack.GetPrototype()->GetName() == name;
}

bool NameContains(const CUnitCommander& stack, std::string_view part)
{
    return stack.GetPrototype() != nullptr && stack.GetPrototype()->GetName().find(part) != std::string::npos;
}

// The first member's container stands for the whole stack. Callers must be ready for null.
CContainer* FirstContainer(const CUnitCommander& stack)
{
    return stack.GetMembers().empty() ? nullptr : stack.GetMembers().front()->GetContainer();
}

void Mark(CUnitCommander& stack)
{
    if (IUnitView* view = stack.GetView()) {
        view->ShowQuestTarget(true);
    }
}

void Mark(CCity& city)
{
    if (IQuestMarker* marker = city.GetQuestMarker()) {
        marker->SetVisible(true);
    }
}

// With full set, each tank must hold its prototype's whole fuel; otherwise each must be at exactly
// 0. Other stacks are ignored, and without any tank the answer is true.
bool Fuelled(const std::vector<CUnitCommander*>& stacks, bool full)
{
    for (const CUnitCommander* stack : stacks) {
        if (IsType(*stack, "tank") && stack->GetFuel() != (full ? stack->GetPrototype()->GetFuel() : 0)) {
            return false;
        }
    }
    return true;
}

// Cities not yet taken by the player, each marked; true when there are none.
bool MarkForeignCities()
{
    std::vector<CCity*> cities;
    CGameWorld* world = CGameWorld::GetInstance();
    if (world != nullptr) {
        world->GetCities(cities);
    }
    bool allOwn = true;
    for (CCity* city : cities) {
        // The cast gives the null argument a definite type, so that the pointer version of
        // GetTileOwner is called.
        const CPlayer* owner = city->GetTileOwner(static_cast<const CGridTile*>(nullptr));
        // A city without an owner counts as foreign. The loop does not stop at the first one,
        // because all of them are to be marked.
        if (owner == nullptr || owner->GetId() != HumanId) {
            Mark(*city);
            allOwn = false;
        }
    }
    return allOwn;
}

// Members of the stacks on the map or in no carrier, by kind.
bool HoldsBoughtArmy(const std::vector<CUnitCommander*>& own)
{
    // Members are counted, not stacks: tank stacks of 3 and 2 make the five needed. Each of the
    // three kinds has to reach five by itself, and stacks inside a carrier do not count.
    int tanks = 0;
    int infantry = 0;
    int aerial = 0;
    for (const CUnitCommander* stack : own) {
        if (stack->GetCarrier() != nullptr) {
            continue;
        }
        const int members = static_cast<int>(stack->GetMembers().size());
        tanks += IsType(*stack, "tank") ? members : 0;
        infantry += IsType(*stack, "infantry") ? members : 0;
        aerial += IsType(*stack, "aerial") ? members : 0;
    }
    return tanks >= MembersToBuy && infantry >= MembersToBuy && aerial >= MembersToBuy;
}

// The tile right-down of the truck when free, else its first free
// neighbour in the grid's order; null when all are taken.
CGridTile* ArtilleryTile(const CGrid& grid, const CGridTile& truck)
{
    // This may be null, for which the ring search is the fallback just as for a taken tile.
    CGridTile* preferred = grid.GetTile(truck.GetColumn() + 1, truck.GetRow() + 1);
    if (preferred != nullptr && preferred->GetUnit() == nullptr) {
        return preferred;
    }
    for (CGridTile* tile : grid.GetTilesInRing(truck.GetColumn(), truck.GetRow(), 1, 1)) {
        if (tile->GetUnit() == nullptr) {
            return tile;
        }
    }
    return nullptr;
}

} // namespace

// The stack stays in the world and only loses its tile. emplace does not overwrite, so hiding a
// stack twice keeps the tile it really stood on and not the null of the second call.
void CTutorial::Hide(CUnitCommander& stack)
{
    m_hiddenTiles.emplace(stack.GetId(), stack.GetTile());
    stack.SetTile(nullptr);
}

// A stack that was never hidden is left alone. The entry stays in the map, so another call would
// put the stack back on its first tile, even if it had moved since.
void CTutorial::Restore(CUnitCommander& stack)
{
    if (const auto found = m_hiddenTiles.find(stack.GetId()); found != m_hiddenTiles.end()) {
        stack.SetTile(found->second);
    }
}

void CTutorial::HoldFirstCargo(CUnitCommander& building)
{
    // An empty depot holds nothing; it is still hidden and restored.
    CContainer* container = FirstContainer(building);
    if (container == nullptr || container->GetStacks().empty()) {
        return;
    }
    // Only the front stack is taken. It is noted under the building's id, the key by which
    // ReloadHeld looks it up, then unloaded and kept off the map.
    CUnitCommander* cargo = container->GetStacks().front();
    m_heldCargo[building.GetId()].push_back(cargo);
    container->Unload(cargo);
    cargo->SetTile(nullptr);
}

void CTutorial::ReloadHeld(CUnitCommander& carrier, const char* onlyName)
{
    const auto held = m_heldCargo.find(carrier.GetId());
    CContainer* container = FirstContainer(carrier);
    if (held == m_heldCargo.end() || container == nullptr) {
        return;
    }
    // The list is not emptied, so a phase should reload a carrier just once. A stack the container
    // refuses is passed over without notice.
    for (CUnitCommander* stack : held->second) {
        if (onlyName == nullptr || IsNamed(*stack, onlyName)) {
            static_cast<void>(container->Load(stack));
        }
    }
}

// With 3 remembered this is true from own turn 4 on. With nothing remembered (0) the first own
// turn is enough, which is why some goals also ask for a remembered turn above 0.
bool CTutorial::TurnWaited() const
{
    return m_ownTurnCount >= m_rememberedTurnCount + 1;
}

// Runs once at the start of a phase, before its first page is shown. What one phase hides or holds
// is brought back by a later one, so the cases depend on each other through m_hiddenTiles and
// m_heldCargo.
void CTutorial::SetupStep()
{
    const std::vector<CUnitCommander*> own = StacksOf(HumanId);
    const std::vector<CUnitCommander*> enemy = StacksOf(EnemyId);
    // Mission index and phase make one number, index times 10 plus phase: the second mission's
    // fourth phase is 13.
    switch (m_missionIndex * TutorialPhaseCount + m_phase) {
    case 0: // fuel: the tanks and the depot wait off the map
        for (CUnitCommander* stack : own) {
            const bool tank = IsType(*stack, "tank");
            if (!tank && !IsNamed(*stack, FuelDepot)) {
                continue;
            }
            // The cargo is taken out before the depot itself is hidden, so that it can come back
            // later than the depot.
            if (IsType(*stack, "building")) {
                HoldFirstCargo(*stack);
            }
            if (tank) {
                // The tanks start with a third of their fuel, which leaves less to use up before
                // phase 3 finds them empty.
                stack->SetFuel(stack->GetPrototype()->GetFuel() / 3);
            }
            Hide(*stack);
        }
        break;
    case 3:
        // The depot returns without its held cargo. That follows in phase 4, when the goal changes
        // from empty tanks to full ones.
        for (CUnitCommander* stack : own) {
            if (IsType(*stack, "tank") || IsNamed(*stack, FuelDepot)) {
                Restore(*stack);
            }
        }
        break;
    case 4:
        for (CUnitCommander* stack : own) {
            if (IsType(*stack, "building") && IsNamed(*stack, FuelDepot)) {
                ReloadHeld(*stack, nullptr);
            }
        }
        break;
    case TutorialPhaseCount + 0: // only the south is open at first
        // Saboteurs leave their carriers before the next loop hides stacks. They are noted under
        // the carrier's id, so phase 4 can load them back into the barracks.
        for (CUnitCommander* stack : own) {
            if (IsNamed(*stack, Saboteur) && stack->GetCarrier() != nullptr) {
                CUnitCommander* carrier = stack->GetCarrier();
                m_heldCargo[carrier->GetId()].push_back(stack);
                if (CContainer* container = FirstContainer(*carrier)) {
                    container->Unload(stack);
                }
            }
        }
        for (CUnitCommander* stack : own) {
            // Row 50 itself stays open, and so do watchtowers in any row. Stacks without a tile,
            // such as those inside carriers, have nothing to hide.
            if (stack->GetTile() != nullptr && stack->GetTile()->GetRow() < SplitRow && !IsNamed(*stack, Watchtower)) {
                Hide(*stack);
            }
        }
        for (CUnitCommander* stack : enemy) {
            if (stack->GetTile() != nullptr && stack->GetTile()->GetRow() < SplitRow) {
                Hide(*stack);
            }
        }
        break;
    case TutorialPhaseCount + 2:
    case TutorialPhaseCount + 3: {
        // Both phases open the next strip northwards: phase 2 brings back the barracks and the
        // enemies of rows 31 to 49, phase 3 the airfield, the player's aircraft and the enemies
        // above row 31.
        const bool second = m_phase == 2;
        for (CUnitCommander* stack : own) {
            if (second ? IsNamed(*stack, Barracks) : (IsNamed(*stack, Airfield) || IsType(*stack, "aerial"))) {
                Restore(*stack);
            }
        }
        for (CUnitCommander* stack : enemy) {
            const auto hidden = m_hiddenTiles.find(stack->GetId());
            // Passes over enemies that stand on the map or have no stored tile, and buildings,
            // which wait for phase 4.
            if (stack->GetTile() != nullptr || IsType(*stack, "building") || hidden == m_hiddenTiles.end() ||
                hidden->second == nullptr) {
                continue;
            }
            const int row = hidden->second->GetRow();
            // The stored tile decides, as the stack has none now: an enemy from row 31 returns in
            // phase 2, one from row 30 in phase 3.
            if (second ? (row >= NorthBandRow && row < SplitRow) : row < NorthBandRow) {
                Restore(*stack);
            }
        }
        break;
    }
    case TutorialPhaseCount + 4:
        // Only saboteurs are loaded back, and only into the barracks. The enemy buildings return
        // in the same phase because its goal is to capture one.
        for (CUnitCommander* stack : own) {
            if (IsNamed(*stack, Barracks)) {
                ReloadHeld(*stack, Saboteur);
            }
        }
        for (CUnitCommander* stack : enemy) {
            if (IsType(*stack, "building")) {
                Restore(*stack);
            }
        }
        break;
    case 2 * TutorialPhaseCount + 0: {
        // These are matched by name, so their spelling must stay as it is in the prototypes. They
        // include tanks, infantry and aircraft, the three kinds HoldsBoughtArmy asks for.
        const std::vector<std::string> names{
            "tank_usa_infanterietank01",     "tank_usa_lighttank02", "tank_usa_mediumtank01",
            "Aircraft_usa_carrierfigther01", "Aircraft_usa_Stuka01", "artillery_usa_pak01",
            "infantry_usa_infanterie01",     "truck_usa_Fuel",       "truck_usa_Ammunition"};
        m_mediator.BuildBuyList(&names);
        if (CGameWorld* world = CGameWorld::GetInstance(); world != nullptr && world->FindPlayer(HumanId)) {
            // Sets the credits and does not add to them, so what the player had before is lost.
            world->FindPlayer(HumanId)->SetCredits(TutorialCredits);
        }
        break;
    }
    case 2 * TutorialPhaseCount + 1:
    // NextPhase has just set the remembered turn to 0, so the start of the waiting time is stored
    // here.
    case 2 * TutorialPhaseCount + 2: m_rememberedTurnCount = m_ownTurnCount; break;
    default: break;
    }
}

// Called in each played frame and more than a question: besides testing the goal it marks targets,
// stores turn counts and, in one phase, places a unit. It has to stay cheap and bear being
// repeated.
bool CTutorial::IsStepDone()
{
    const std::vector<CUnitCommander*> own = StacksOf(HumanId);
    const std::vector<CUnitCommander*> enemy = StacksOf(EnemyId);
    switch (m_missionIndex * TutorialPhaseCount + m_phase) {
    case 0:
        for (CUnitCommander* stack : own) {
            if (IsType(*stack, "infantry")) {
                Mark(*stack);
                // One infantry stack that has used up its move points is enough; stacks after it
                // are not marked in that frame.
                if (stack->GetMovePoints() == 0.0f) {
                    return true;
                }
            }
        }
        return false;
    // Set by OnGameEvent when the player's next turn begins.
    case 1: return m_conditionMet;
    case 2:
        for (CUnitCommander* stack : own) {
            if (IsType(*stack, "building") && IsNamed(*stack, Bunker)) {
                Mark(*stack);
                break;
            }
        }
        // A stack has entered a container, so the selection is renewed before the phase ends.
        if (m_conditionMet && CGameWorld::GetInstance() != nullptr) {
            if (CLevel* level = CGameWorld::GetInstance()->GetLevel()) {
                level->RefreshSelection();
            }
        }
        return m_conditionMet;
    case 3:
    case 4:
        for (CUnitCommander* stack : own) {
            // Tanks are marked in both phases, together with the depot in phase 3 and the supply
            // trucks in phase 4. Phase 3 ends when each tank is empty, phase 4 when each is full.
            if (IsType(*stack, "tank") ||
                (m_phase == 3 ? IsNamed(*stack, FuelDepot) : IsType(*stack, "special_truck"))) {
                Mark(*stack);
            }
        }
        return Fuelled(own, m_phase == 4);
    case 5: return true;
    case TutorialPhaseCount + 0:
    case TutorialPhaseCount + 1:
    case TutorialPhaseCount + 2: {
        if (m_phase == 2) {
            SupplyArtillery();
        }
        bool enemyOnMap = false;
        for (CUnitCommander* stack : enemy) {
            // Enemies still hidden in the north have no tile and must not count here, or phase 2
            // could not end.
            if (stack->GetTile() != nullptr) {
                Mark(*stack);
                enemyOnMap = true;
            }
        }
        // Phases 0 and 1 need a destroyed member, phase 2 a map without visible enemies. Each then
        // waits for an own turn after the last loss: a loss in turn 4 ends the phase in turn 5 at
        // the earliest.
        return (m_phase == 2 ? !enemyOnMap : m_conditionMet) && TurnWaited();
    }
    case TutorialPhaseCount + 3: {
        bool units = false;
        for (CUnitCommander* stack : enemy) {
            // Unlike the phase before, this counts enemies without a tile as well, since the last
            // hidden units came back in this phase's set-up. Buildings are left out because they
            // remain for phase 4.
            if (!IsType(*stack, "building")) {
                Mark(*stack);
                units = true;
            }
        }
        return !units && TurnWaited();
    }
    case TutorialPhaseCount + 4:
        for (CUnitCommander* stack : enemy) {
            if (!IsType(*stack, "building")) {
                continue;
            }
            Mark(*stack);
            const CContainer* container = FirstContainer(*stack);
            // The turn is stored only when the first capture is seen. Without the test for 0 it
            // would be renewed in every frame and the wait would never end.
            if (m_rememberedTurnCount == 0 && container != nullptr && container->GetCapturer() != nullptr) {
                m_rememberedTurnCount = m_ownTurnCount;
            }
        }
        return m_rememberedTurnCount > 0 && TurnWaited();
    case 2 * TutorialPhaseCount + 0:
        for (CUnitCommander* stack : own) {
            if (IsNamed(*stack, Barracks) || IsNamed(*stack, Airfield) || NameContains(*stack, "ship_usa_carrier") ||
                NameContains(*stack, "ship_usa_battleship")) {
                Mark(*stack);
            }
        }
        // Reaching the numbers once is enough: the turn is stored then, and later losses do not
        // undo it. The phase ends with the next own turn.
        if (m_rememberedTurnCount == 0 && HoldsBoughtArmy(own)) {
            m_rememberedTurnCount = m_ownTurnCount;
        }
        return m_rememberedTurnCount > 0 && m_ownTurnCount > m_rememberedTurnCount;
    case 2 * TutorialPhaseCount + 1:
    // The cities are only marked here and their owners do not matter yet. Two more own turns are
    // needed: with 6 remembered the phase ends at 8.
    case 2 * TutorialPhaseCount + 2: MarkForeignCities(); return m_ownTurnCount > m_rememberedTurnCount + 1;
    case 2 * TutorialPhaseCount + 3: return MarkForeignCities();
    default: return false;
    }
}

// Runs in each frame of its phase but acts only while the player has no artillery at all, carried
// stacks included. So there is one gun at a time, and a lost one is replaced. When something
// needed is absent it returns and the next frame tries again.
void CTutorial::SupplyArtillery()
{
    CGameWorld* world = CGameWorld::GetInstance();
    CPlayer* human = world != nullptr ? world->FindPlayer(HumanId) : nullptr;
    CLevel* level = world != nullptr ? world->GetLevel() : nullptr;
    if (human == nullptr || level == nullptr || level->GetGrid() == nullptr) {
        return;
    }
    const CGridTile* truck = nullptr;
    for (const CUnitCommander* stack : StacksOf(HumanId)) {
        if (IsType(*stack, "artillery")) {
            return;
        }
        if (IsType(*stack, "special_truck") && stack->GetTile() != nullptr) {
            // The loop goes on after a truck is found, because an artillery stack later in the
            // list must still stop the supply. With several trucks the last one on the map is
            // used.
            truck = stack->GetTile();
        }
    }
    const auto* prototype =
        Prototypes::CPrototypeDatabase::GetInstance() != nullptr
            ? Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Prototypes::CPrototypeUnit>(Howitzer)
            : nullptr;
    CGridTile* tile = truck != nullptr ? ArtilleryTile(*level->GetGrid(), *truck) : nullptr;
    if (prototype == nullptr || tile == nullptr) {
        return;
    }
    // The member makes its stack; the world owns both from here.
    auto* member = new CUnitMember(prototype, human);
    CUnitCommander* stack = member->GetStack();
    float x = 0.0f;
    float y = 0.0f;
    level->GetGrid()->GetTileCenter(tile->GetColumn(), tile->GetRow(), &x, &y);
    // PlaceOnMap is given no tile, so the position must be set to the centre of the chosen one
    // beforehand.
    stack->SetPosition(CVector3(x, y, 0.0f));
    // A refused stack is removed. If it stayed among the player's stacks it would count as
    // artillery and stop all later tries.
    if (!stack->PlaceOnMap(level, false)) {
        stack->Remove();
    }
}

} // namespace Korvath::Game::Tutorial
