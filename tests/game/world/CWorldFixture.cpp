#include "tests/game/world/CWorldFixture.h"

#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CLevelFileWriter.h"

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
    m_trace.push_back(std::string("ui.dialog(") + (won ? "won" : "-") + "," + (defeated ? "defeated" : "-") + ")");
}

int CRecordingSounds::Add(const std::string& path)
{
    const int handle = static_cast<int>(m_paths.size()) + 1;
    m_paths[handle] = path;
    return handle;
}

void CRecordingSounds::Play(int sound, bool loop)
{
    m_playing.insert(sound);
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
        count += goal.party == player->GetSide() && goal.achieved ? 1 : 0;
    }
    return count;
}

bool CFakeCampaign::SetCurrentMission(const std::string& name)
{
    m_current = name == "mission7";
    return m_current;
}

bool CFakeCampaign::IsUnitAvailable(const Korvath::Prototypes::CPrototypeUnit* unit, CPlayer*) const
{
    return unavailable.count(unit->GetName()) == 0;
}

std::unique_ptr<Korvath::Game::IWorldCampaign> CFakeCampaignFactory::CreateCampaign()
{
    auto campaign = std::make_unique<CFakeCampaign>(mission);
    campaign->unavailable = unavailable;
    return campaign;
}

void CRecordingPlayer::BeginTurn()
{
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
        World().AddPlayer(players.back().get());
    }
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
    city->tiles.resize(static_cast<size_t>(tiles), nullptr);
    return city;
}

const Korvath::Prototypes::CPrototypeUnit* CWorldFixture::Unit(const char* name) const
{
    return CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(name);
}

void CWorldFixture::WriteLevel(const std::string& path)
{
    Korvath::Game::SLevelFile level;
    level.prototypes = {{0, "grass"}, {1, "tank_usa_mediumtank01"}, {2, "infantry_ger_infanterie01"}};
    level.cities = {"no city", "ID_CITY_Altenbruck", "ID_CITY_Kesselheim"};
    level.roads = {"no road", "road"};
    level.bridges = {"bridge_wood"};
    level.picture = "data/levels/test.png";
    level.tileWidth = 64.0f;
    level.sideHeight = 36.0f;
    level.capHeight = 18.0f;
    level.yOffset = 18.0f;
    level.columns = 4;
    level.rows = 3;
    level.tiles.resize(12);
    auto tile = [&](int column, int row) -> Korvath::Game::SLevelTileRecord& {
        return level.tiles[static_cast<size_t>(row * 4 + column)];
    };
    tile(0, 0).city = 1;
    tile(1, 0).city = 1;
    tile(1, 0).road = 1;
    tile(2, 1).city = 2;
    tile(3, 2).bridge = 0;
    tile(3, 2).bridgeFrame = 2;
    tile(0, 1).unit = 1;
    tile(0, 1).owner = 0;
    tile(0, 1).facing = 4;
    tile(0, 1).stackSize = 3;
    tile(3, 0).unit = 2;
    tile(3, 0).owner = 1;
    std::string error;
    ASSERT_TRUE(Korvath::Game::CLevelFileWriter::WriteFile(path, level, error)) << error;
}

} // namespace WorldTest
