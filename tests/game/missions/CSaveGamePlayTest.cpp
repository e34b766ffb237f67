// The first demo mission played through with scripted moves, to a win and
// to a loss, with a save and a load in the middle that must give back the
// same world: the loaded game saves to the same bytes and plays on.
#include "game/missions/CCity.h"
#include "game/units/CUnitCommander.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "tests/game/missions/CSaveGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

class SaveGamePlay : public CSaveGameFixture {
protected:
    // The human's turn: every stack of the human that can move goes to the
    // reachable tile nearest to a tile of the city, and the move runs to
    // its end. Then both turns end.
    void PlayRoundTowards(const std::string& cityName)
    {
        CCity* city = World().FindCity(cityName);
        ASSERT_NE(city, nullptr);
        std::vector<CUnitCommander*> stacks;
        World().GetUnits(&Human(), stacks);
        for (CUnitCommander* stack : stacks) {
            MoveTowards(*stack, *city);
        }
        World().EndTurn();
        World().EndTurn();
    }

    void MoveTowards(CUnitCommander& stack, const CCity& city)
    {
        if (stack.GetTile() == nullptr || IsOnCity(stack.GetTile(), city)) {
            return;
        }
        std::vector<SReachableTile> records;
        stack.ComputeReachableTiles(records);
        const SReachableTile* best = nullptr;
        float bestDistance = Distance(stack.GetTile(), city);
        for (const SReachableTile& record : records) {
            const float distance = Distance(record.destination, city);
            if (record.destination != nullptr && distance < bestDistance) {
                best = &record;
                bestDistance = distance;
            }
        }
        if (best == nullptr) {
            return;
        }
        stack.StartMove(*best, false);
        for (int frame = 0; frame < 1000 && !stack.GetActions().empty(); ++frame) {
            Frame(50);
        }
    }

    static bool IsOnCity(const CGridTile* tile, const CCity& city)
    {
        for (const SCityTile& record : city.GetTiles()) {
            if (record.tile == tile) {
                return true;
            }
        }
        return false;
    }

    float Distance(const CGridTile* tile, const CCity& city) const
    {
        const CGrid& grid = *World().GetLevel()->GetGrid();
        float x = 0.0f;
        float y = 0.0f;
        grid.GetTileCenter(tile->GetColumn(), tile->GetRow(), &x, &y);
        float nearest = std::numeric_limits<float>::max();
        for (const SCityTile& record : city.GetTiles()) {
            float cx = 0.0f;
            float cy = 0.0f;
            grid.GetTileCenter(record.tile->GetColumn(), record.tile->GetRow(), &cx, &cy);
            nearest = std::min(nearest, (cx - x) * (cx - x) + (cy - y) * (cy - y));
        }
        return nearest;
    }

    // Saves, loads into a new world and checks that the loaded game saves
    // to the same bytes.
    void SaveAndLoadInTheMiddle()
    {
        ASSERT_TRUE(Save("middle.sav"));
        std::string error;
        ASSERT_TRUE(Load("middle.sav", &error)) << error;
        ASSERT_TRUE(Save("again.sav"));
        ASSERT_EQ(m_folder.ReadFile("again.sav"), m_folder.ReadFile("middle.sav"));
    }
};

TEST_F(SaveGamePlay, MissionIsWonAfterALoadInTheMiddle)
{
    Start(1);
    for (int round = 0; round < 3 && !ui.shown; ++round) {
        PlayRoundTowards("ID_CITY_Brennsdorf");
    }
    ASSERT_FALSE(ui.shown);
    SaveAndLoadInTheMiddle();
    for (int round = 0; round < 20 && !ui.shown; ++round) {
        PlayRoundTowards("ID_CITY_Brennsdorf");
    }
    EXPECT_TRUE(ui.shown);
    EXPECT_TRUE(ui.won);
    EXPECT_EQ(World().FindCity("ID_CITY_Brennsdorf")->GetOwner(), &Human());
}

TEST_F(SaveGamePlay, MissionIsLostAtItsRoundLimitAfterALoadInTheMiddle)
{
    Start(1);
    World().EndTurn();
    World().EndTurn();
    SaveAndLoadInTheMiddle();
    // Nobody moves: the round limit ends the mission in a loss.
    PlayToTheEnd(100);
    EXPECT_TRUE(ui.shown);
    EXPECT_FALSE(ui.won);
    EXPECT_FALSE(ui.defeated);
}

} // namespace
} // namespace MissionTests
