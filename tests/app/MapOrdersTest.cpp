// The right click's order on small skill worlds: the armed skill before the
// move and the attack, each using up what it should.
#include "app/MapOrders.h"

#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

namespace {

using Korvath::App::EMapOrder;
using Korvath::App::GiveMapOrder;
using Korvath::App::StackSeenBy;
using namespace Korvath::Game;

class MapOrdersTest : public testing::Test {
protected:
    MapOrdersTest()
    {
        m_world.Reveal(m_world.human());
        m_acting = m_world.Place("specialist", m_world.human(), 1, 1);
        m_enemy = m_world.Place("tank", m_world.enemy(), 2, 1);
        m_acting->RefreshReachableTiles();
        m_acting->RefreshAttackTargets(false, nullptr);
    }

    bool MayAttack() const { return m_acting->GetMembers().front()->MayAttack(); }

    Support::CSkillTestWorld m_world;
    CUnitCommander* m_acting = nullptr;
    CUnitCommander* m_enemy = nullptr;
};

TEST_F(MapOrdersTest, ArmedSkillBeatsTheAttackOnItsTarget)
{
    CSpecialSkillBase* mark = Support::SkillOf(*m_acting, "mark");
    ASSERT_NE(nullptr, mark);
    mark->SetAutoSelected(true);
    mark->RefreshTargetTiles();
    ASSERT_EQ(std::vector<CGridTile*>{m_world.Tile(2, 1)}, mark->GetTargetTiles());

    EXPECT_EQ(EMapOrder::Skill, GiveMapOrder(*m_acting, *m_world.Tile(2, 1), 1000));
    EXPECT_FLOAT_EQ(0.0f, m_acting->GetMovePoints());
    EXPECT_FALSE(MayAttack());
}

TEST_F(MapOrdersTest, EnemyInRangeIsAttackedAndTheMovePointsAreSpent)
{
    ASSERT_FALSE(m_acting->GetAttackTargets().empty());
    EXPECT_EQ(EMapOrder::Attack, GiveMapOrder(*m_acting, *m_world.Tile(2, 1), 1000));
    EXPECT_FLOAT_EQ(0.0f, m_acting->GetMovePoints());
}

TEST_F(MapOrdersTest, ReachableTileIsAMoveAndAnyOtherTileNoOrder)
{
    // An armed skill whose targets do not hold the tile does not stop the move.
    Support::SkillOf(*m_acting, "mark")->SetAutoSelected(true);
    ASSERT_FALSE(m_acting->GetReachableTiles().empty());
    CGridTile* destination = m_acting->GetReachableTiles().front().destination;
    EXPECT_EQ(EMapOrder::Move, GiveMapOrder(*m_acting, *destination, 1000));
    EXPECT_TRUE(MayAttack());

    EXPECT_EQ(EMapOrder::None, GiveMapOrder(*m_acting, *m_world.Tile(1, 1), 1000));
}

TEST_F(MapOrdersTest, F13_HiddenOrUnseenEnemiesAreNotThere)
{
    EXPECT_EQ(m_enemy, StackSeenBy(*m_world.Tile(2, 1), m_world.human()));
    EXPECT_EQ(m_acting, StackSeenBy(*m_world.Tile(1, 1), m_world.human()));

    // Camouflaged on a tile the human sees: the terrain, no panel, no voice.
    m_enemy->SetHidden(true);
    EXPECT_EQ(nullptr, StackSeenBy(*m_world.Tile(2, 1), m_world.human()));
    // Own stacks are known even when hidden.
    m_acting->SetHidden(true);
    EXPECT_EQ(m_acting, StackSeenBy(*m_world.Tile(1, 1), m_world.human()));
    // The opponent does not see the human's tiles here.
    EXPECT_EQ(nullptr, StackSeenBy(*m_world.Tile(1, 1), m_world.enemy()));
}

} // namespace
