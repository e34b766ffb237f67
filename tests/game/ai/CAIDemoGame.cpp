/*
 * Starts mission 1 with the real prototypes, skills and level objects, and gives tests short ways
 * to its stacks and tiles. SetUp has to succeed before the helpers are used, since they go through
 * the running game's world and opponent. TearDown leaves the game before it takes away the skill
 * factory and table.
 */
#include "tests/game/ai/CAIDemoGame.h"

#include "game/ai/CQSAIPlayer.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/level/CLevel.h"

namespace AITests {

using namespace Korvath::Game;

void CAIDemoGame::SetUp()
{
    ASSERT_TRUE(m_game.PrototypesLoaded());
    CSkillFactory::Install();
    ASSERT_TRUE(CSkillTable::CreateInstance().Load());
    Support::SHeadlessGameSetup setup;
    setup.startTick = 1000;
    setup.players = &m_players;
    setup.services.campaigns = &m_campaigns;
    setup.services.levelObjects = &m_objects;
    ASSERT_TRUE(m_game.StartMission(1, setup)) << m_game.GetError();
    ASSERT_NE(dynamic_cast<CQSAIPlayer*>(&m_game.Opponent()), nullptr);
}

void CAIDemoGame::TearDown()
{
    m_game.LeaveGame();
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
}

CQSAIPlayer& CAIDemoGame::Opponent() const
{
    // The unchecked cast rests on the dynamic_cast assertion at the end of SetUp.
    return static_cast<CQSAIPlayer&>(m_game.Opponent());
}

CUnitCommander* CAIDemoGame::Stack(const char* prototype) const
{
    std::vector<CUnitCommander*> stacks;
    m_game.World().GetUnits(nullptr, stacks);
    // The list may hold null entries, and with several stacks of one prototype the first in list
    // order wins.
    for (CUnitCommander* stack : stacks) {
        if (stack != nullptr && stack->GetPrototype()->GetName() == prototype) {
            return stack;
        }
    }
    return nullptr;
}

CGridTile* CAIDemoGame::Tile(int column, int row) const
{
    return m_game.World().GetLevel()->GetGrid()->GetTile(column, row);
}

} // namespace AITests
