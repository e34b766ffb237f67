/*
 * Covers the player's credits, ids, turn flag and saved form. Credits run through a table of
 * cases, while the turn test uses a listener that notes the player's state at the moment an event
 * arrives. Beginning or ending a turn posts an event, so these tests create an event manager
 * themselves and destroy it again. The save test compares both the loaded fields and the raw
 * bytes.
 */
#include "game/world/CPlayer.h"

#include "engine/archive/CArchive.h"
#include "game/world/CEventManager.h"
#include "game/world/IListener.h"
#include "tests/game/world/CWorldFixture.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Korvath::Game::CEventManager;
using Korvath::Game::CPlayer;

struct SCreditsCase {
    int side;
    int amount;
    int expected;
};

// Google Test allows only letters, digits and underscores in these names, so a minus sign is
// spelled out: side 1 with -155 becomes Side1_Minus155.
std::string NameOf(const SCreditsCase& test)
{
    // Widened before the sign is turned, because negating INT_MIN as an int would overflow.
    return "Side" + std::to_string(test.side) + (test.amount < 0 ? "_Minus" : "_") +
           std::to_string(test.amount < 0 ? -static_cast<long long>(test.amount) : test.amount);
}

// The case's name in test listings, not its bytes.
void PrintTo(const SCreditsCase& test, std::ostream* out)
{
    *out << NameOf(test);
}

class CPlayerCredits : public ::testing::TestWithParam<SCreditsCase> {};

// Side 0 keeps the full amount. For side 1, 155 gives 15, -155 gives -15 and not -16, and 9 gives
// 0.
TEST_P(CPlayerCredits, TheOpponentGetsATenthTruncatedTowardZero)
{
    CPlayer player(GetParam().side);
    player.SetCredits(GetParam().amount);
    EXPECT_EQ(player.GetCredits(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CPlayerCredits,
                         ::testing::Values(SCreditsCase{0, 155, 155}, SCreditsCase{1, 155, 15},
                                           SCreditsCase{1, -155, -15}, SCreditsCase{1, 9, 0},
                                           SCreditsCase{1, INT_MAX, INT_MAX / 10}),
                         [](const auto& info) { return NameOf(info.param); });

TEST(CPlayerIds, EveryGameNumbersItsPlayersFromZero)
{
    // Clears what earlier tests in the same process have counted.
    CPlayer::ResetIdCounter();
    for (int game = 0; game < 2; ++game) {
        const CPlayer human(0);
        const CPlayer opponent(1);
        EXPECT_EQ(human.GetId(), 0);
        EXPECT_EQ(opponent.GetId(), 1);
        // Without this the second round would hand out ids 2 and 3.
        CPlayer::ResetIdCounter();
    }
}

// Records which player each turn event carried and whether it was active.
class CTurnListener final : public Korvath::Game::IListener {
public:
    bool OnGameEvent(Korvath::Game::SGameEvent* event) override
    {
        // Event 43 is the turn's beginning and anything else is cast to a turn end, so this
        // listener fits only where no other events are posted.
        auto* player = event->type == 43 ? static_cast<Korvath::Game::STurnBeginEvent*>(event)->player
                                         : static_cast<Korvath::Game::STurnEndEvent*>(event)->player;
        // The flag is copied now, not read later, which proves that it was set before the event
        // went out.
        seen.push_back({event->type, player, player->IsActive()});
        return true;
    }
    bool AfterGameEvent(Korvath::Game::SGameEvent*) override { return true; }

    struct SSeen {
        int type;
        CPlayer* player;
        bool active;
        // Lets the vectors of records be compared whole.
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

TEST(CPlayerSerialize, WritesSideIdActiveCreditsAndReadingEmptiesTheChangedTiles)
{
    Support::CTempFolder folder;
    WorldTest::CNoArchiveWorld world;
    CPlayer::ResetIdCounter();
    CPlayer saved(1); // id 0
    saved.SetCredits(4560);
    // BeginTurn posts an event, so a manager has to exist around the call.
    CEventManager::CreateInstance();
    saved.BeginTurn();
    CEventManager::DestroyInstance();
    {
        CArchive archive((folder / "player.sav").c_str(), CArchive::Version, world);
        saved.Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }
    // Side and id differ from those of the saved player, so matching values can only come from the
    // file.
    CPlayer loaded(0); // id 1
    // A null entry is enough to make the list non-empty.
    loaded.GetChangedTiles().push_back(nullptr);
    {
        CArchive archive((folder / "player.sav").c_str(), world);
        loaded.Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }
    EXPECT_EQ(loaded.GetSide(), 1);
    EXPECT_EQ(loaded.GetId(), 0);
    EXPECT_TRUE(loaded.IsActive());
    // Side 1 stored 4560 as 456. Reading must not take a tenth again, which would give 45.
    EXPECT_EQ(loaded.GetCredits(), 456);
    EXPECT_TRUE(loaded.GetChangedTiles().empty());
    // The four fields follow the archive's 16-byte header, little-endian.
    const std::string bytes = folder.ReadFile("player.sav");
    ASSERT_GE(bytes.size(), 16u + 13u);
    // Side, id and credits take 4 bytes each and the flag 1, together 13. 456 is 0x1C8, hence C8
    // 01. The length is passed because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(16, 13), std::string("\x01\0\0\0\0\0\0\0\x01\xC8\x01\0\0", 13));
}

} // namespace
