// A save is read once: the game is built from the very bytes that were
// checked, and the same bytes always build and play on to the same game.
#include "game/missions/save/CSaveGame.h"

#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "tests/game/missions/CSaveGameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

class SaveGameBytes : public CSaveGameFixture {
protected:
    std::vector<std::uint8_t> Bytes(const std::string& name) const
    {
        std::ifstream file(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // A new loading world built from the bytes; the load must succeed.
    void LoadBytes(const std::vector<std::uint8_t>& bytes)
    {
        NewWorldForLoading();
        CGameObject::ResetIdCounter();
        float position[3] = {};
        std::string error;
        ASSERT_TRUE(CSaveGame::Load(World(), bytes, position, error)) << error;
        EXPECT_EQ(camera[2], position[2]);
    }
};

TEST_F(SaveGameBytes, F1_TheGameIsBuiltFromTheCheckedBytesAlone)
{
    Start(1);
    ASSERT_TRUE(Save("first.sav"));
    const std::vector<std::uint8_t> saved = Bytes("first.sav");
    // The file under the name is gone: nothing may read it a second time.
    m_folder.WriteFile("first.sav", "not a save");
    LoadBytes(saved);
    ASSERT_TRUE(Save("again.sav"));
    EXPECT_EQ(saved, Bytes("again.sav"));
}

TEST_F(SaveGameBytes, F1_TheSameSavePlaysTwoEndTurnsAlikeInEveryLoad)
{
    Start(1);
    World().EndTurn();
    World().EndTurn();
    ASSERT_TRUE(Save("seed.sav"));
    const std::vector<std::uint8_t> seed = Bytes("seed.sav");
    std::vector<std::uint8_t> first;
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        LoadBytes(seed);
        World().EndTurn();
        World().EndTurn();
        ASSERT_TRUE(Save("played.sav"));
        if (load == 0) {
            first = Bytes("played.sav");
            EXPECT_NE(seed, first);
        } else {
            EXPECT_EQ(first, Bytes("played.sav"));
        }
    }
}

} // namespace
} // namespace MissionTests
