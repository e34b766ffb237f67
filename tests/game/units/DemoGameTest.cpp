// Real situations on the demo installation: the first campaign level with
// its units, moved, fighting and forecast headless.
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/units/CWeapon.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Korvath::Game;

// Starts the level anew for each test, so that losses and moves in one test don't reach the next.
// The helpers find stacks by prototype name and set them down beside each other, which saves the
// tests from driving them across the map.
class DemoGame : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can count on a loaded
    // level.
    void SetUp() override
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        Support::SHeadlessGameSetup setup;
        setup.services.levelObjects = &m_units;
        ASSERT_TRUE(m_game.StartLevelFile("data/levels/level_1.lvl", setup)) << m_game.GetError();
    }

    // Gives the first match in the world's list, or null when the owner has no such stack; callers
    // assert on the result before using it.
    CUnitCommander* Stack(CPlayer& owner, const char* prototype)
    {
        std::vector<CUnitCommander*> stacks;
        m_game.World().GetUnits(&owner, stacks);
        for (CUnitCommander* stack : stacks) {
            if (stack->GetPrototype()->GetName() == prototype) {
                return stack;
            }
        }
        return nullptr;
    }

    CGrid& Grid() { return *m_game.World().GetLevel()->GetGrid(); }

    // Puts the stack on a free tile next to the other, as if it had driven there.
    void PlaceNextTo(CUnitCommander* stack, const CUnitCommander* other)
    {
        for (CGridTile* tile : Grid().GetTilesInRing(other->GetTile()->GetColumn(), other->GetTile()->GetRow(), 1, 1)) {
            // A negative move cost marks a tile that this prototype can't enter.
            if (tile->GetUnit() == nullptr && tile->GetMoveCost(stack->GetPrototype()) >= 0.0f) {
                float x = 0.0f;
                float y = 0.0f;
                Grid().GetTileCenter(tile->GetColumn(), tile->GetRow(), &x, &y);
                stack->SetPosition(CVector3{x, y, -static_cast<float>(tile->GetRow())});
                // Position and tile are set together so that they agree. No move is started, so
                // this costs no fuel or move points and runs none of the effects of entering a
                // tile.
                stack->SetTile(tile);
                return;
            }
        }
        // FAIL leaves only this helper; the calling test goes on with the stack where it was.
        FAIL() << "no free tile";
    }

    // Declared before the game, and so destroyed after it, because the game's setup holds a
    // pointer to this factory.
    CUnitObjectFactory m_units;
    Support::CHeadlessGame m_game;
};

TEST_F(DemoGame, TheLevelPlacesItsStacksAndCargo)
{
    CUnitCommander* tanks = Stack(m_game.Human(), "tank_usa_mediumtank01");
    ASSERT_NE(tanks, nullptr);
    EXPECT_EQ(tanks->GetMembers().size(), 3u);
    EXPECT_EQ(tanks->GetTile(), Grid().GetTile(8, 6));
    CUnitCommander* ship = Stack(m_game.Human(), "ship_usa_transport01");
    ASSERT_NE(ship, nullptr);
    std::vector<CUnitCommander*> all;
    m_game.World().GetUnits(nullptr, all);
    int carried = 0;
    for (CUnitCommander* stack : all) {
        // Adds up members, not stacks, so a single boarded stack of three counts as 3.
        carried += stack->GetCarrier() == ship ? static_cast<int>(stack->GetMembers().size()) : 0;
    }
    EXPECT_EQ(carried, 3) << "the three infantry units board as one stack";
}

TEST_F(DemoGame, AMoveAlongAPathPaysAndUncovers)
{
    CUnitCommander* tanks = Stack(m_game.Human(), "tank_usa_mediumtank01");
    ASSERT_NE(tanks, nullptr);
    tanks->RefreshReachableTiles();
    const SReachableTile* longest = nullptr;
    for (const SReachableTile& record : tanks->GetReachableTiles()) {
        // Only records that stop on their destination qualify, as the check after the move expects
        // the stack on exactly that tile.
        if (record.stopTile == record.destination &&
            (longest == nullptr || record.path.size() > longest->path.size())) {
            longest = &record;
        }
    }
    ASSERT_NE(longest, nullptr);
    // A copy, because the pointer leads into the stack's own list, which may change during the
    // move.
    const SReachableTile record = *longest;
    const int fuel = tanks->GetFuel();
    const float movePoints = tanks->GetMovePoints();
    int fuelEnter = 0;
    for (const CGridTile* tile : record.path) {
        // The expected fuel use is the sum of the entry costs along the path, a separate count
        // from the move points, which are checked against the record's moveCost.
        fuelEnter += tile->GetTerrain()->GetCosts(tanks->GetPrototype()->GetUnitType()).fuelEnter;
    }
    // With true the stack has arrived when the call returns: the checks follow without a frame in
    // between.
    tanks->StartMove(record, true);
    EXPECT_EQ(tanks->GetTile(), record.destination);
    EXPECT_EQ(tanks->GetFuel(), fuel - fuelEnter);
    EXPECT_FLOAT_EQ(tanks->GetMovePoints(), movePoints - record.moveCost);
    for (const CGridTile* seen : tanks->GetSeenTiles()) {
        EXPECT_EQ(seen->GetVisibility(&m_game.Human()), CGridTile::Visible);
    }

    CUnitCommander* enemy = Stack(m_game.Opponent(), "infantry_ger_infanterie01");
    ASSERT_NE(enemy, nullptr);
    enemy->SetHidden(true);
    CUnitCommander* scout = Stack(m_game.Human(), "infantry_usa_infanterie01");
    ASSERT_NE(scout, nullptr);
    PlaceNextTo(scout, enemy);
    // PlaceNextTo only sets the tile, so the entering has to be triggered by hand for the hidden
    // enemy to be found.
    scout->EnterTile(scout->GetTile());
    EXPECT_FALSE(enemy->IsHidden()) << "entering next to it uncovers it";
}

TEST_F(DemoGame, AttacksUntilOneSideIsDestroyed)
{
    CUnitCommander* tanks = Stack(m_game.Human(), "tank_usa_mediumtank01");
    CUnitCommander* enemy = Stack(m_game.Opponent(), "infantry_ger_infanterie01");
    ASSERT_NE(tanks, nullptr);
    ASSERT_NE(enemy, nullptr);
    PlaceNextTo(enemy, tanks);
    int rounds = 0;
    bool answered = false;
    // The limit of 40 rounds ends the loop even if neither side is destroyed; the check after the
    // loop then fails.
    while (!enemy->IsRemoved() && !tanks->IsRemoved() && rounds < 40) {
        for (CUnitCommander* stack : {tanks, enemy}) {
            stack->OnRoundBegin();
            for (CUnitMember* member : stack->GetMembers()) {
                for (const auto& weapon : member->GetWeapons()) {
                    weapon->OnRoundEnd();
                    // Raises an empty weapon to one shot and leaves fuller ones alone: 0 becomes
                    // 1, 5 stays 5. Without it the fight could stall for lack of ammunition.
                    weapon->SetAmmunition(std::max(weapon->GetAmmunition(), 1));
                }
            }
        }
        // The targets are refreshed after the weapons are made ready, and in each round, since the
        // choice below reads this list.
        tanks->RefreshAttackTargets(false, nullptr);
        const SAttackTarget* record = nullptr;
        for (const SAttackTarget& candidate : tanks->GetAttackTargets()) {
            record = candidate.target == enemy ? &candidate : record;
        }
        ASSERT_NE(record, nullptr) << "round " << rounds;
        const SCombatForecast forecast = tanks->EstimateCombat(enemy);
        EXPECT_LE(forecast.attackMinDamage, forecast.attackMaxDamage);
        EXPECT_GE(forecast.attackHitChance, 0.0f);
        EXPECT_LE(forecast.attackHitChance, 100.0f);
        // Copied for the same reason as the move record: the attack may rebuild the list that the
        // pointer leads into.
        const SAttackTarget attack = *record;
        tanks->StartAttack(attack, false, Os::GetTickCount());
        const SFightLogEntry& entry = m_game.World().GetFightLog().back();
        for (const SFightLogDetail& detail : entry.details) {
            // A detail that names the opponent as its player counts as return fire. Once set, the
            // flag stays set through later rounds.
            answered = answered || detail.player == &m_game.Opponent();
        }
        ++rounds;
        // Lets game time pass before the loop condition asks again whether a side has been
        // removed.
        m_game.Frame(3000);
    }
    EXPECT_TRUE(enemy->IsRemoved() || tanks->IsRemoved());
    EXPECT_TRUE(answered) << "the infantry fired back at least once";
    EXPECT_EQ(m_game.World().GetFightLog().back().details.back().kind, SFightLogDetail::StackDestroyed);
}

} // namespace
