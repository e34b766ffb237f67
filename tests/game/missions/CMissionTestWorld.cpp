#include "tests/game/missions/CMissionTestWorld.h"

#include "engine/os/Random.h"
#include "engine/rendering/CVector3.h"
#include "game/missions/CBridge.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CLevel.h"
#include "game/world/CLevelFileWriter.h"
#include "game/world/CPlayer.h"
#include "game/world/SLevelFile.h"

#include <gtest/gtest.h>

namespace MissionTests {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;

void LoadShippedPrototypes()
{
    if (CPrototypeDatabase::GetInstance() != nullptr) {
        return;
    }
    const std::string folder = std::string(KV_SOURCE_DIR) + "/content/data/prototypes/";
    ASSERT_TRUE(CPrototypeDatabase::CreateInstance().Load(folder.c_str()));
}

namespace {

// Adds the name to the table (after its fixed first entries) and returns
// its index.
int IndexIn(std::vector<std::string>& table, const std::string& name)
{
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == name) {
            return static_cast<int>(i);
        }
    }
    table.push_back(name);
    return static_cast<int>(table.size()) - 1;
}

SLevelFile GrassLevel(const std::vector<SMapObject>& cities, const std::vector<SMapObject>& bridges)
{
    SLevelFile file;
    file.prototypes = {{0, "grass"}};
    file.cities = {"no city"};
    file.roads = {"no road"};
    file.picture = "data/levels/test.png";
    file.tileWidth = 64.0f;
    file.sideHeight = 36.0f;
    file.capHeight = 18.0f;
    file.yOffset = 18.0f;
    file.rows = CMissionTestWorld::Size;
    file.columns = CMissionTestWorld::Size;
    file.tiles.resize(static_cast<size_t>(file.rows * file.columns));
    const auto record = [&](int column, int row) -> SLevelTileRecord& {
        return file.tiles[static_cast<size_t>(row * file.columns + column)];
    };
    for (const SMapObject& city : cities) {
        const int index = IndexIn(file.cities, city.name);
        for (const auto& [column, row] : city.tiles) {
            record(column, row).city = index;
        }
    }
    for (const SMapObject& bridge : bridges) {
        const int index = IndexIn(file.bridges, bridge.name);
        for (const auto& [column, row] : bridge.tiles) {
            record(column, row).bridge = index;
        }
    }
    return file;
}

} // namespace

CMissionTestWorld::CMissionTestWorld(const std::vector<SMapObject>& cities, const std::vector<SMapObject>& bridges)
{
    LoadShippedPrototypes();
    Os::SRand(1);
    CGameObject::ResetIdCounter();
    CPlayer::ResetIdCounter();
    CEventManager::CreateInstance();
    SWorldServices services;
    services.campaigns = &m_campaigns;
    services.levelObjects = &m_objects;
    CGameWorld& world = CGameWorld::CreateInstance(services);
    m_human = std::make_unique<CPlayer>(0);
    m_enemy = std::make_unique<CPlayer>(1);
    world.AddPlayer(m_human.get());
    world.AddPlayer(m_enemy.get());
    world.SetViewingPlayer(m_human.get());

    std::string error;
    const std::string path = m_folder / "test.lvl";
    EXPECT_TRUE(CLevelFileWriter::WriteFile(path, GrassLevel(cities, bridges), error)) << error;
    EXPECT_TRUE(world.LoadLevelFile(path.c_str())) << world.GetLoadError();
}

CMissionTestWorld::~CMissionTestWorld()
{
    CGameWorld::DestroyInstance();
    CEventManager::DestroyInstance();
}

CGrid& CMissionTestWorld::Grid() const
{
    return *CGameWorld::GetInstance()->GetLevel()->GetGrid();
}

CGridTile* CMissionTestWorld::Tile(int column, int row) const
{
    return Grid().GetTile(column, row);
}

CCity* CMissionTestWorld::City(const std::string& name) const
{
    return CGameWorld::GetInstance()->FindCity(name);
}

CBridge* CMissionTestWorld::BridgeOn(int column, int row) const
{
    return Tile(column, row)->GetBridge();
}

CUnitCommander* CMissionTestWorld::Place(const char* prototype, CPlayer* owner, int column, int row, int members)
{
    const auto* unit = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>(prototype);
    EXPECT_NE(unit, nullptr) << prototype;
    auto* first = new CUnitMember(unit, owner);
    CUnitCommander* stack = first->GetStack();
    for (int i = 1; i < members; ++i) {
        auto* extra = new CUnitMember(unit, owner);
        extra->GetStack()->MergeInto(stack);
    }
    float x = 0.0f;
    float y = 0.0f;
    Grid().GetTileCenter(column, row, &x, &y);
    stack->SetPosition(CVector3{x, y, -static_cast<float>(row)});
    EXPECT_TRUE(stack->PlaceOnMap(CGameWorld::GetInstance()->GetLevel(), false));
    return stack;
}

void CMissionTestWorld::EndTurn()
{
    CGameWorld::GetInstance()->EndTurn();
}

int CMissionTestWorld::ObjectId(const CGameObject& object) const
{
    return object.GetId();
}

int CMissionTestWorld::CommanderId(const CUnitCommander& stack) const
{
    return stack.GetId();
}

int CMissionTestWorld::MemberId(const CUnitMember& member) const
{
    return member.GetId();
}

int CMissionTestWorld::BridgeId(const CBridge& bridge) const
{
    return bridge.GetId();
}

int CMissionTestWorld::ContainerOwnerId(const CContainer&) const
{
    return -1;
}

SSkillPlace CMissionTestWorld::SkillPlace(const CSpecialSkill&) const
{
    return {};
}

int CMissionTestWorld::PlayerId(const CPlayer& player) const
{
    return player.GetId();
}

STilePlace CMissionTestWorld::TilePlace(const CGridTile& tile) const
{
    return {tile.GetColumn(), tile.GetRow()};
}

CUnitCommander* CMissionTestWorld::FindCommander(int) const
{
    return nullptr;
}

CUnitMember* CMissionTestWorld::FindMember(int) const
{
    return nullptr;
}

CBridge* CMissionTestWorld::FindBridge(int) const
{
    return nullptr;
}

CPlayer* CMissionTestWorld::FindPlayer(int id) const
{
    return CGameWorld::GetInstance()->FindPlayer(id);
}

CGridTile* CMissionTestWorld::GetTile(int column, int row) const
{
    return Grid().GetTile(column, row);
}

CContainer* CMissionTestWorld::MemberContainer(CUnitMember&) const
{
    return nullptr;
}

CSpecialSkill* CMissionTestWorld::MemberSkill(CUnitMember&, unsigned) const
{
    return nullptr;
}

} // namespace MissionTests
