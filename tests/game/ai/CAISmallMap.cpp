/*
 * Builds a game on a level supplied by the test and brings it to the point where the opponent's
 * decisions can be tried singly. The calls have an order: Start loads the level, Place adds stacks
 * to it, and BeginOpponentTurn hands over the turn and readies the opponent. The lookups read from
 * that same running game, so they need Start too.
 */
#include "tests/game/ai/CAISmallMap.h"

#include "engine/os/Ticks.h"
#include "engine/rendering/math/CVector3.h"
#include "game/ai/CTileEvaluator.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/CLevelFileWriter.h"

#include <vector>

namespace AITests {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;

void CAISmallMap::SetUp()
{
    ASSERT_TRUE(m_game.PrototypesLoaded());
    CSkillFactory::Install();
    ASSERT_TRUE(CSkillTable::CreateInstance().Load());
}

void CAISmallMap::TearDown()
{
    m_game.LeaveGame();
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
}

// The level takes the way of a real one: it is written to the test's folder and loaded from there.
// A failed assertion returns from this function only, so the calling test still runs on.
void CAISmallMap::Start(const Support::CFlatLevel& level)
{
    std::string error;
    const std::string path = m_folder / "small.lvl";
    ASSERT_TRUE(CLevelFileWriter::WriteFile(path, level.File(), error)) << error;
    Support::SHeadlessGameSetup setup;
    setup.startTick = 1000;
    setup.players = &m_players;
    setup.services.campaigns = &m_campaigns;
    setup.services.levelObjects = &m_objects;
    ASSERT_TRUE(m_game.StartLevelFile(path, setup)) << m_game.GetError();
    // Without a stack that can move the human's turn end is a defeat; no
    // land unit fires at this one, and it stands in the far corner.
    Place("Aircraft_usa_carrierfigther01", false, level.File().columns - 1, level.File().rows - 1);
}

// An unknown prototype fails the test but does not stop it, and gives null.
CUnitCommander* CAISmallMap::Place(const char* prototype, bool opponent, int column, int row, int members)
{
    const auto* unit = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>(prototype);
    EXPECT_NE(unit, nullptr) << prototype;
    if (unit == nullptr) {
        return nullptr;
    }
    CPlayer* owner = opponent ? &m_game.Opponent() : &m_game.Human();
    auto* first = new CUnitMember(unit, owner);
    CUnitCommander* stack = first->GetStack();
    // The first member brings the stack that is returned; each further one arrives with its own
    // stack, which is merged into that. With members = 3 the loop runs for i = 1 and 2, adding
    // two.
    for (int i = 1; i < members; ++i) {
        (new CUnitMember(unit, owner))->GetStack()->MergeInto(stack);
    }
    float x = 0.0f;
    float y = 0.0f;
    m_game.World().GetLevel()->GetGrid()->GetTileCenter(column, row, &x, &y);
    // x and y come from the tile's centre, while z is the negated row: row 4 gives z = -4. The
    // position is set before PlaceOnMap, which is not told the tile.
    stack->SetPosition(CVector3{x, y, -static_cast<float>(row)});
    EXPECT_TRUE(stack->PlaceOnMap(m_game.World().GetLevel(), false)) << prototype;
    return stack;
}

void CAISmallMap::BeginOpponentTurn()
{
    m_game.EndTurn();
    ASSERT_TRUE(Opponent().IsActive());
    // Without workers the evaluation runs in the first frame; a worker left
    // by another test takes a little longer.
    for (int frame = 0; frame < 5000 && Opponent().GetPhase() == CQSAIPlayer::Evaluating; ++frame) {
        m_game.Frame(16);
        // The phase is read again after the frame, so the pause, which gives a worker thread time
        // to finish, is skipped once the evaluation is done.
        if (Opponent().GetPhase() == CQSAIPlayer::Evaluating) {
            Os::Sleep(1);
        }
    }
    // An evaluation still running after 5000 frames fails here instead of hanging the test. No
    // frame follows, so PrepareTurn is called directly and the test decides what the opponent does
    // next.
    ASSERT_EQ(Opponent().GetPhase(), CQSAIPlayer::Preparing);
    Opponent().PrepareTurn();
}

CQSAIPlayer& CAISmallMap::Opponent() const
{
    // The cast relies on the player factory passed in Start having made a CQSAIPlayer.
    return static_cast<CQSAIPlayer&>(m_game.Opponent());
}

CGridTile* CAISmallMap::Tile(int column, int row) const
{
    return m_game.World().GetLevel()->GetGrid()->GetTile(column, row);
}

Korvath::AI::STileCell& CAISmallMap::Cell(int column, int row) const
{
    // The cell is dereferenced unchecked, so the column and row must lie on the map that the
    // evaluator has rated.
    return *Opponent().GetEvaluator().GetCell(column, row);
}

CCity* CAISmallMap::City(const std::string& name) const
{
    std::vector<CCity*> cities;
    m_game.World().GetCities(cities);
    for (CCity* city : cities) {
        if (city != nullptr && city->GetName() == name) {
            return city;
        }
    }
    return nullptr;
}

} // namespace AITests
