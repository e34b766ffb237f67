#include "tests/game/world/CWorldFixture.h"

#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevelFileWriter.h"
#include "tests/support/game/CFlatLevel.h"

namespace WorldTest {

using Korvath::Game::CEventManager;
using Korvath::Game::CGameObject;
using Korvath::Game::CGameWorld;
using Korvath::Game::CPlayer;
using Korvath::Prototypes::CPrototypeDatabase;

void CRecordingUi::ShowMissionEndDialog(bool won, bool defeated)
{
    shown = true;
    dialogs.emplace_back(won, defeated);
    // A flag that is not set is written as a dash, so a win reads ui.dialog(won,-).
    m_trace.push_back(std::string("ui.dialog(") + (won ? "won" : "-") + "," + (defeated ? "defeated" : "-") + ")");
}

int CRecordingSounds::Add(const std::string& path)
{
    // Handles count from 1, so 0 is never given out.
    const int handle = static_cast<int>(m_paths.size()) + 1;
    m_paths[handle] = path;
    return handle;
}

void CRecordingSounds::Play(int sound, bool loop)
{
    m_playing.insert(sound);
    // An unknown handle makes at() throw, so a sound must be added before it is played or stopped.
    log.push_back("play " + m_paths.at(sound) + (loop ? " loop" : ""));
}

void CRecordingSounds::Stop(int sound)
{
    m_playing.erase(sound);
    log.push_back("stop " + m_paths.at(sound));
}

std::vector<int> CFakeMission::CollectNewlyAchievedGoalCredits(CPlayer* player)
{
    std::vector<int> credits;
    for (SGoal& goal : goals) {
        // A goal is paid out once: the credited mark makes a second call skip it. Goals of the
        // other side are left untouched.
        if (goal.party == player->GetSide() && goal.achieved && !goal.credited) {
            goal.credited = true;
            credits.push_back(goal.credits);
        }
    }
    return credits;
}

int CFakeMission::GetAchievedGoalCount(CPlayer* player) const
{
    int count = 0;
    for (const SGoal& goal : goals) {
        // Goals already credited still count here, unlike in the collection of credits.
        count += goal.party == player->GetSide() && goal.achieved ? 1 : 0;
    }
    return count;
}

bool CFakeCampaign::SetCurrentMission(const std::string& name)
{
    // Only mission7 is known. Any other name also clears the current mission and returns false.
    m_current = name == "mission7";
    return m_current;
}

bool CFakeCampaign::IsUnitAvailable(const Korvath::Prototypes::CPrototypeUnit* unit, CPlayer*) const
{
    // Units are available unless their name is listed.
    return unavailable.count(unit->GetName()) == 0;
}

std::unique_ptr<Korvath::Game::IWorldCampaign> CFakeCampaignFactory::CreateCampaign()
{
    auto campaign = std::make_unique<CFakeCampaign>(mission);
    // Taken over at creation, so later changes to the factory's list do not reach this campaign.
    campaign->unavailable = unavailable;
    return campaign;
}

void CRecordingPlayer::BeginTurn()
{
    // Logged before the base call, so this entry stands ahead of whatever the base call causes to
    // be logged.
    Log("beginturn");
    CPlayer::BeginTurn();
}

void CRecordingPlayer::EndTurn()
{
    Log("endturn");
    CPlayer::EndTurn();
}

void CTracingObject::Update(int)
{
    Log("update");
    // The hook is optional and runs after the log entry, so a test can act in the middle of an
    // update.
    if (onUpdate) {
        onUpdate();
    }
}

void CTracingObject::OnTurnEnd()
{
    Log("turnend");
    if (onTurnEnd) {
        onTurnEnd();
    }
}

void CWorldFixture::SetUpTestSuite()
{
    ASSERT_TRUE(CPrototypeDatabase::CreateInstance().Load(KV_SOURCE_DIR "/content/data/prototypes/"));
}

void CWorldFixture::TearDownTestSuite()
{
    CPrototypeDatabase::DestroyInstance();
}

void CWorldFixture::SetUp()
{
    // Ids restart before anything is created, which lets tests expect fixed values. The event
    // manager is created before the world, and TearDown removes them in the reverse order.
    CGameObject::ResetIdCounter();
    CPlayer::ResetIdCounter();
    CEventManager::CreateInstance();
    Korvath::Game::SWorldServices services;
    services.ui = &ui;
    services.sounds = &sounds;
    services.campaigns = &campaigns;
    services.levelObjects = &objects;
    CGameWorld::CreateInstance(services);
}

void CWorldFixture::TearDown()
{
    CGameWorld::DestroyInstance();
    CEventManager::DestroyInstance();
}

CGameWorld& CWorldFixture::World()
{
    return *CGameWorld::GetInstance();
}

void CWorldFixture::AddPlayers()
{
    for (const int side : {0, 1}) {
        players.push_back(std::make_unique<CRecordingPlayer>(side, trace));
        // The world gets a plain pointer while the players vector keeps ownership.
        World().AddPlayer(players.back().get());
    }
    // Sides were added as 0 and 1, so the index matches the side.
    human = players[0].get();
    opponent = players[1].get();
    World().SetViewingPlayer(human);
}

Support::CStandInStack* CWorldFixture::Stack(const char* unit, CPlayer* owner)
{
    return new Support::CStandInStack(Unit(unit), owner, nullptr);
}

Support::CStandInCity* CWorldFixture::City(const char* name, const char* type, CPlayer* owner, int tiles)
{
    const auto* cityType = CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeCity>(type);
    auto* city = new Support::CStandInCity(name, cityType);
    city->SetOwner(owner);
    // The tiles are null entries: they give the city a size but no place on a grid, so they must
    // not be dereferenced.
    city->tiles.resize(static_cast<size_t>(tiles), nullptr);
    return city;
}

const Korvath::Prototypes::CPrototypeUnit* CWorldFixture::Unit(const char* name) const
{
    return CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(name);
}

void CWorldFixture::WriteLevel(const std::string& path)
{
    Support::CFlatLevel level("grass", 4, 3);
    Korvath::Game::SLevelFile& file = level.File();
    // The numbers 1 and 2 are what the tiles below use in their unit field to name a prototype.
    file.prototypes.push_back({1, "tank_usa_mediumtank01"});
    file.prototypes.push_back({2, "infantry_ger_infanterie01"});
    file.roads.push_back("road");
    level.AddCity("ID_CITY_Altenbruck", {{0, 0}, {1, 0}});
    level.AddCity("ID_CITY_Kesselheim", {{2, 1}});
    // The only road in the list is referred to as 1.
    level.Tile(1, 0).road = 1;
    level.AddBridge("bridge_wood", {{3, 2}});
    level.Tile(3, 2).bridgeFrame = 2;
    level.Tile(0, 1).unit = 1;
    // Owners are the sides 0 and 1, which loading turns into human and opponent.
    level.Tile(0, 1).owner = 0;
    level.Tile(0, 1).facing = 4;
    level.Tile(0, 1).stackSize = 3;
    level.Tile(3, 0).unit = 2;
    level.Tile(3, 0).owner = 1;
    std::string error;
    ASSERT_TRUE(Korvath::Game::CLevelFileWriter::WriteFile(path, file, error)) << error;
}

} // namespace WorldTest
