// Damaged campaign and skill files are refused with a message that names
// the file and the fault; a campaign mission whose campaign cannot be read
// is not started, and the game that was running stays as it was.
#include "game/missions/CCampaign.h"
#include "game/missions/CCampaignFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/world/CGameWorld.h"
#include "game/world/IWorldCampaign.h"
#include "game/world/level/CLevel.h"
#include "tests/support/game/CHeadlessGame.h"
#include "tests/support/game/missions/CMissionTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

// One damaged file and the answer expected for it. The name serves twice, as the file to write and
// as the end of the path in the message. The problem has to be the whole text after the colon,
// because the tests compare messages for equality.
struct SDamage {
    const char* name;
    const char* text; // null: no file at all
    const char* problem;
};

// Faults at the level of the XML itself, which both loaders must report in the same words. A file
// holding nothing but a comment has no root element, so it counts as not well-formed rather than
// as empty.
const SDamage XmlDamage[] = {
    {"missing.xml", nullptr, "cannot be opened"},
    {"cut.xml", "<campaign><missions><mission name=\"m", "is not a well-formed XML file"},
    {"comment.xml", "<!-- nothing -->", "is not a well-formed XML file"},
};

TEST(DamagedDataFiles, F2_ACampaignFileIsRefusedNamingTheFileAndTheFault)
{
    Support::CMissionTestWorld world;
    const SDamage noMissions{"empty.xml", "<campaign><mission name=\"m1\"/></campaign>", "has no missions element"};
    // The campaign test adds one row that the skill test does not use: empty.xml is well-formed,
    // but its mission sits directly under campaign, so the loader finds no missions element.
    for (const SDamage& damage : {XmlDamage[0], XmlDamage[1], XmlDamage[2], noMissions}) {
        SCOPED_TRACE(damage.name);
        if (damage.text != nullptr) {
            world.Folder().WriteFile(damage.name, damage.text);
        }
        const std::string path = world.Folder() / damage.name;
        CCampaign campaign;
        EXPECT_FALSE(campaign.Load(path.c_str()));
        EXPECT_EQ(path + ": " + damage.problem, campaign.GetLoadError());
        // A refused load must leave no missions behind, even for cut.xml, which breaks off inside
        // a mission, and empty.xml, which holds a complete one.
        EXPECT_TRUE(campaign.GetMissions().empty());
    }
}

TEST(DamagedDataFiles, F2_ASkillFileIsRefusedNamingTheFileAndTheFault)
{
    Support::CMissionTestWorld world;
    for (const SDamage& damage : XmlDamage) {
        SCOPED_TRACE(damage.name);
        if (damage.text != nullptr) {
            world.Folder().WriteFile(damage.name, damage.text);
        }
        const std::string path = world.Folder() / damage.name;
        CSkillTable table;
        EXPECT_FALSE(table.Load(path));
        EXPECT_EQ(path + ": " + damage.problem, table.GetLoadError());
    }
}

// A campaign file that will not read.
class CUnreadableCampaign final : public IWorldCampaign {
public:
    bool Load(const char*) override { return false; }
    bool SetCurrentMission(const std::string&) override { return false; }
    IWorldMission* GetCurrentMission() override { return nullptr; }
    bool IsUnitAvailable(const Korvath::Prototypes::CPrototypeUnit*, CPlayer*) const override { return false; }
    bool IsLastMission() const override { return false; }
    bool IsUnitNew(int, const CPlayer*) const override { return false; }
};

// The shipped campaign until the file is damaged.
class CBreakableCampaignFactory final : public ICampaignFactory {
public:
    std::unique_ptr<IWorldCampaign> CreateCampaign() override
    {
        // The flag is read on each call, so flipping it changes the next campaign created and
        // leaves those already handed out alone. The two branches have different pointer types;
        // the first converts to the interface pointer, which gives the expression its type.
        return broken ? std::make_unique<CUnreadableCampaign>() : m_shipped.CreateCampaign();
    }
    bool broken = false;

private:
    CCampaignFactory m_shipped;
};

TEST(DamagedDataFiles, F2_AMissionWithoutItsCampaignIsRefusedAndTheRunningGameStays)
{
    Support::CHeadlessGame game;
    ASSERT_TRUE(game.PrototypesLoaded());
    CBreakableCampaignFactory campaigns;
    Support::SHeadlessGameSetup setup;
    // The setup receives the address, not a copy, which is how a later change of the flag reaches
    // the running world.
    setup.services.campaigns = &campaigns;
    ASSERT_TRUE(game.StartMission(1, setup)) << game.GetError();
    // Taken before the failing load. The addresses show that the same level and campaign objects
    // survive, not equal replacements, and the count shows that no object was added or dropped.
    const CLevel* level = game.World().GetLevel();
    const IWorldCampaign* campaign = game.World().GetCampaign();
    const std::size_t objects = game.World().GetObjects().size();

    campaigns.broken = true;
    EXPECT_FALSE(game.World().LoadLevel(2));
    EXPECT_EQ("data/prototypes/campaigns.xml: the campaign cannot be loaded, so mission 2 is not started",
              game.World().GetLoadError());
    EXPECT_EQ(level, game.World().GetLevel());
    EXPECT_EQ(campaign, game.World().GetCampaign());
    EXPECT_EQ(objects, game.World().GetObjects().size());

    campaigns.broken = false;
    // The refusal must not leave the world stuck: the same mission loads once the factory works
    // again.
    EXPECT_TRUE(game.World().LoadLevel(2)) << game.World().GetLoadError();
}

} // namespace
} // namespace MissionTests
