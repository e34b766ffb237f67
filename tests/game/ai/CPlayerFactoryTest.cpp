/*
 * Checks which kind of player the factory creates for a side and a mission id. Each case creates
 * one player, KindOf reduces its dynamic type to an EKind, and the test compares that and the side
 * with the expected values.
 */
#include "game/ai/CPlayerFactory.h"

#include "game/ai/CDummyPlayer.h"
#include "game/ai/CQSAIPlayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Korvath::Game::CDummyPlayer;
using Korvath::Game::CPlayer;
using Korvath::Game::CQSAIPlayer;

enum class EKind {
    Human,
    Dummy,
    Computer
};

struct SFactoryCase {
    int side;
    int missionId;
    EKind expected;
};

std::string NameOf(const SFactoryCase& test)
{
    return "Side" + std::to_string(test.side) + "_Mission" + std::to_string(test.missionId);
}

// The case's name in test listings, not its bytes.
void PrintTo(const SFactoryCase& test, std::ostream* out)
{
    *out << NameOf(test);
}

EKind KindOf(CPlayer& player)
{
    if (dynamic_cast<CDummyPlayer*>(&player) != nullptr) {
        return EKind::Dummy;
    }
    // Whatever is neither a dummy nor a computer player counts as human.
    return dynamic_cast<CQSAIPlayer*>(&player) != nullptr ? EKind::Computer : EKind::Human;
}

class CPlayerFactoryTest : public ::testing::TestWithParam<SFactoryCase> {};

TEST_P(CPlayerFactoryTest, TheOpponentFollowsTheMissionItIsMadeFor)
{
    // Restarts the player ids, so no case depends on players created by an earlier one.
    CPlayer::ResetIdCounter();
    Korvath::Game::CPlayerFactory factory;
    const std::unique_ptr<CPlayer> player = factory.CreatePlayer(GetParam().side, GetParam().missionId);
    EXPECT_EQ(KindOf(*player), GetParam().expected);
    EXPECT_EQ(player->GetSide(), GetParam().side);
}

// Ids 999 and 1000 enclose the change from computer to dummy on side 1; 1002 shows that side 0
// stays human beyond it.
INSTANTIATE_TEST_SUITE_P(Cases, CPlayerFactoryTest,
                         ::testing::Values(SFactoryCase{0, 1, EKind::Human}, SFactoryCase{0, 1002, EKind::Human},
                                           SFactoryCase{1, 1, EKind::Computer}, SFactoryCase{1, 999, EKind::Computer},
                                           SFactoryCase{1, 1000, EKind::Dummy}, SFactoryCase{1, 1003, EKind::Dummy}),
                         [](const auto& info) { return NameOf(info.param); });

} // namespace
