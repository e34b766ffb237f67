#include "game/world/CPlayer.h"

#include "engine/archive/CArchive.h"
#include "game/world/CEventManager.h"
#include "game/world/IListener.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Korvath::Game::CEventManager;
using Korvath::Game::CPlayer;

struct SCreditsCase {
    int side;
    int amount;
    int expected;
};

class CPlayerCredits : public ::testing::TestWithParam<SCreditsCase> {};

TEST_P(CPlayerCredits, TheOpponentGetsATenthTruncatedTowardZero)
{
    CPlayer player(GetParam().side);
    player.SetCredits(GetParam().amount);
    EXPECT_EQ(player.GetCredits(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CPlayerCredits,
                         ::testing::Values(SCreditsCase{0, 155, 155}, SCreditsCase{1, 155, 15},
                                           SCreditsCase{1, -155, -15}, SCreditsCase{1, 9, 0},
                                           SCreditsCase{1, INT_MAX, INT_MAX / 10}));

TEST(CPlayerIds, EveryGameNumbersItsPlayersFromZero)
{
    CPlayer::ResetIdCounter();
    for (int game = 0; game < 2; ++game) {
        const CPlayer human(0);
        const CPlayer opponent(1);
        EXPECT_EQ(human.GetId(), 0);
        EXPECT_EQ(opponent.GetId(), 1);
        CPlayer::ResetIdCounter();
    }
}

// Records which player each turn event carried and whether it was active.
class CTurnListener final : public Korvath::Game::IListener {
public:
    bool OnGameEvent(Korvath::Game::SGameEvent* event) override
    {
        auto* player = event->type == 43 ? static_cast<Korvath::Game::STurnBeginEvent*>(event)->player
                                         : static_cast<Korvath::Game::STurnEndEvent*>(event)->player;
        seen.push_back({event->type, player, player->IsActive()});
        return true;
    }
    bool AfterGameEvent(Korvath::Game::SGameEvent*) override { return true; }

    struct SSeen {
        int type;
        CPlayer* player;
        bool active;
        bool operator==(const SSeen&) const = default;
    };
    std::vector<SSeen> seen;
};

TEST(CPlayerTurns, BeginAndEndSetTheFlagThenPostTheirEvent)
{
    CEventManager& events = CEventManager::CreateInstance();
    CTurnListener listener;
    events.AddListener(&listener);
    CPlayer player(1);
    player.BeginTurn();
    EXPECT_TRUE(player.IsActive());
    player.EndTurn();
    EXPECT_FALSE(player.IsActive());
    EXPECT_EQ(listener.seen, (std::vector<CTurnListener::SSeen>{{43, &player, true}, {48, &player, false}}));
    CEventManager::DestroyInstance();
}

// Players and tiles only; no object references in a player's record.
class CNoWorld final : public IArchiveWorld {
public:
    int ObjectId(const Korvath::Game::CGameObject&) const override { return -1; }
    int CommanderId(const Korvath::Game::CUnitCommander&) const override { return -1; }
    int MemberId(const Korvath::Game::CUnitMember&) const override { return -1; }
    int BridgeId(const Korvath::Game::CBridge&) const override { return -1; }
    int ContainerOwnerId(const Korvath::Game::CContainer&) const override { return -1; }
    SSkillPlace SkillPlace(const Korvath::Game::CSpecialSkill&) const override { return {}; }
    int PlayerId(const CPlayer& player) const override { return player.GetId(); }
    STilePlace TilePlace(const Korvath::Game::CGridTile&) const override { return {}; }
    Korvath::Game::CUnitCommander* FindCommander(int) const override { return nullptr; }
    Korvath::Game::CUnitMember* FindMember(int) const override { return nullptr; }
    Korvath::Game::CBridge* FindBridge(int) const override { return nullptr; }
    CPlayer* FindPlayer(int) const override { return nullptr; }
    Korvath::Game::CGridTile* GetTile(int, int) const override { return nullptr; }
    Korvath::Game::CContainer* MemberContainer(Korvath::Game::CUnitMember&) const override { return nullptr; }
    Korvath::Game::CSpecialSkill* MemberSkill(Korvath::Game::CUnitMember&, unsigned) const override
    {
        return nullptr;
    }
};

TEST(CPlayerSerialize, WritesSideIdActiveCreditsAndReadingEmptiesTheChangedTiles)
{
    Support::CTempFolder folder;
    CNoWorld world;
    CPlayer::ResetIdCounter();
    CPlayer saved(1);  // id 0
    saved.SetCredits(4560);
    CEventManager::CreateInstance();
    saved.BeginTurn();
    CEventManager::DestroyInstance();
    {
        CArchive archive((folder / "player.sav").c_str(), CArchive::Version, world);
        saved.Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }
    CPlayer loaded(0);  // id 1
    loaded.GetChangedTiles().push_back(nullptr);
    {
        CArchive archive((folder / "player.sav").c_str(), world);
        loaded.Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }
    EXPECT_EQ(loaded.GetSide(), 1);
    EXPECT_EQ(loaded.GetId(), 0);
    EXPECT_TRUE(loaded.IsActive());
    EXPECT_EQ(loaded.GetCredits(), 456);
    EXPECT_TRUE(loaded.GetChangedTiles().empty());
    // The four fields follow the archive's 16-byte header, little-endian.
    const std::string bytes = folder.ReadFile("player.sav");
    ASSERT_GE(bytes.size(), 16u + 13u);
    EXPECT_EQ(bytes.substr(16, 13), std::string("\x01\0\0\0\0\0\0\0\x01\xC8\x01\0\0", 13));
}

} // namespace
