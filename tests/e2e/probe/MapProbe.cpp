// The map probe of the end-to-end runs, headless in the installation folder:
//
//   map_probe tiles <column,row>...   the screen point of each tile's centre
//                                     at mission 1's start view (1920x1080)
//   map_probe level-tiles <level> <column,row>...
//                                     the same at a level file's start view
//   map_probe reach <level> <fuel> <column,row> [<c,r>=<c,r>|-]...
//                                     the free tiles the stack there reaches
//                                     with that fuel (-1: none used), after
//                                     the moves given
//   map_probe save <file>             every stack of a save: owner side,
//                                     tile, prototype, members, hit points,
//                                     fuel, ammunition and its skills
//
// Lines: "TILE c r x y", "STACK side c r prototype members hp fuel ammo",
// "SKILL side c r name armed active cooldown" and, for the human's stacks,
// "TARGET c r target-c target-r" (attackable now) and "APPROACH c r to-c
// to-r" (the free reachable tile nearest to an enemy). Exit 1 with a message on
// standard error when the mission or the save cannot be read.
#include "app/Cameras.h"
#include "app/CWorldView.h"
#include "app/SavedGameLoad.h"
#include "engine/rendering/CCamera.h"
#include "game/ai/CPlayerFactory.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "tests/support/game/CHeadlessGame.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

bool ParseTile(const std::string& text, int* column, int* row)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), text.data() + comma, *column);
    const auto second = std::from_chars(text.data() + comma + 1, end, *row);
    return first.ec == std::errc() && first.ptr == text.data() + comma && second.ec == std::errc() && second.ptr == end;
}

// The map's size is its picture's (the PNG header); the headless level
// draws nothing and knows none.
bool ReadPictureSize(const std::string& path, int* width, int* height)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G') {
        return false;
    }
    const auto word = [&header](int at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    *width = word(16);
    *height = word(20);
    return *width > 0 && *height > 0;
}

// Mission 1, or the level file when one is named.
bool StartGame(Support::CHeadlessGame& game, CCampaignFactory& campaigns, const std::string& levelFile)
{
    static CUnitObjectFactory units;
    static CMapObjectFactory objects{&units};
    Support::SHeadlessGameSetup setup;
    setup.services.campaigns = &campaigns;
    setup.services.levelObjects = &objects;
    const bool started = game.PrototypesLoaded() &&
                         (levelFile.empty() ? game.StartMission(1, setup) : game.StartLevelFile(levelFile, setup));
    if (!started) {
        std::fprintf(stderr, "map_probe: %s did not load: %s\n", levelFile.empty() ? "mission 1" : levelFile.c_str(),
                     game.GetError().c_str());
    }
    return started;
}

const CGridTile* FindTile(const CLevel& level, const std::string& text)
{
    int column = 0;
    int row = 0;
    if (!ParseTile(text, &column, &row) || column < 0 || row < 0 || column >= level.GetGrid()->GetColumns() ||
        row >= level.GetGrid()->GetRows()) {
        std::fprintf(stderr, "map_probe: no tile \"%s\"\n", text.c_str());
        return nullptr;
    }
    return level.GetGrid()->GetTile(column, row);
}

// The view as the new game leaves it: centred on the start position and
// kept inside the map.
int PrintTiles(const std::string& levelFile, const std::vector<std::string>& tiles)
{
    Support::CHeadlessGame game;
    CCampaignFactory campaigns;
    if (!StartGame(game, campaigns, levelFile)) {
        return 1;
    }
    const CLevel* level = game.World().GetLevel();
    CCamera camera;
    Cameras::SetupWorld(camera, ScreenWidth, ScreenHeight);
    CWorldView view(camera);
    int width = 0;
    int height = 0;
    if (!ReadPictureSize(level->GetPicture(), &width, &height)) {
        std::fprintf(stderr, "map_probe: %s: no PNG picture\n", level->GetPicture().c_str());
        return 1;
    }
    view.SetMapSize(width, height);
    view.Centre(level->GetStartPosition());
    for (const std::string& text : tiles) {
        const CGridTile* tile = FindTile(*level, text);
        if (tile == nullptr) {
            return 1;
        }
        float x = 0.0f;
        float y = 0.0f;
        level->GetGrid()->GetTileCenter(tile->GetColumn(), tile->GetRow(), &x, &y);
        std::printf("TILE %d %d %d %d\n", tile->GetColumn(), tile->GetRow(), static_cast<int>(x) - view.GetOffsetX(),
                    static_cast<int>(y) - view.GetOffsetY());
    }
    game.LeaveGame();
    return 0;
}

// Where the stack on a tile of a level can stop this turn with that fuel,
// after the moves "c,r=c,r" (or "c,r=-": off the map) were made, for
// planning the clicks of a run.
int PrintReach(const std::vector<std::string>& arguments)
{
    Support::CHeadlessGame game;
    CCampaignFactory campaigns;
    if (!StartGame(game, campaigns, arguments[0])) {
        return 1;
    }
    CLevel& level = *game.World().GetLevel();
    for (std::size_t move = 3; move < arguments.size(); ++move) {
        const std::string& text = arguments[move];
        const std::size_t equals = text.find('=');
        const CGridTile* from = FindTile(level, text.substr(0, equals));
        CUnitCommander* moved = from ? from->GetUnit() : nullptr;
        const bool away = equals != std::string::npos && text.substr(equals + 1) == "-";
        const CGridTile* to = away || equals == std::string::npos ? nullptr : FindTile(level, text.substr(equals + 1));
        if (moved == nullptr || (!away && (to == nullptr || to->GetUnit() != nullptr))) {
            std::fprintf(stderr, "map_probe: no move \"%s\"\n", text.c_str());
            return 1;
        }
        moved->SetTile(away ? nullptr : level.GetGrid()->GetTile(to->GetColumn(), to->GetRow()));
    }
    int fuel = 0;
    const auto parsed = std::from_chars(arguments[1].data(), arguments[1].data() + arguments[1].size(), fuel);
    const CGridTile* at = FindTile(level, arguments[2]);
    CUnitCommander* stack = at ? at->GetUnit() : nullptr;
    if (stack == nullptr || parsed.ec != std::errc()) {
        std::fprintf(stderr, "map_probe: no stack on %s or no fuel \"%s\"\n", arguments[2].c_str(),
                     arguments[1].c_str());
        return 1;
    }
    stack->SetFuel(fuel);
    stack->RefreshReachableTiles();
    for (const SReachableTile& entry : stack->GetReachableTiles()) {
        if (entry.destination && entry.stopTile && entry.destination->GetUnit() == nullptr) {
            std::printf("REACH %d %d %g %d\n", entry.destination->GetColumn(), entry.destination->GetRow(),
                        static_cast<double>(entry.moveCost), entry.fuelCost);
        }
    }
    game.LeaveGame();
    return 0;
}

void PrintStack(const CUnitCommander& stack)
{
    const CGridTile* tile = stack.GetMapTile();
    const int side = stack.GetOwner() ? stack.GetOwner()->GetSide() : -1;
    const int column = tile ? tile->GetColumn() : -1;
    const int row = tile ? tile->GetRow() : -1;
    int ammunition = 0;
    for (const CUnitMember* member : stack.GetMembers()) {
        for (const auto& weapon : member->GetWeapons()) {
            ammunition += weapon->GetAmmunition();
        }
    }
    std::printf("STACK %d %d %d %s %zu %d %d %d\n", side, column, row,
                stack.GetPrototype() ? stack.GetPrototype()->GetName().c_str() : "?", stack.GetMembers().size(),
                stack.GetTotalHitPoints(), stack.GetFuel(), ammunition);
    if (stack.GetMembers().empty()) {
        return;
    }
    for (const auto& skill : stack.GetMembers().front()->GetSkills()) {
        const auto* base = dynamic_cast<const CSpecialSkillBase*>(skill.get());
        if (base != nullptr) {
            std::printf("SKILL %d %d %d %s %d %d %d\n", side, column, row, base->GetName().c_str(),
                        base->IsAutoSelected() ? 1 : 0, base->IsActive() ? 1 : 0, base->GetCooldownLeft());
        }
    }
}

// What an own stack on its tile could attack now, as the map orders see it.
void PrintTargets(CUnitCommander& stack)
{
    const CGridTile* tile = stack.GetMapTile();
    if (tile == nullptr || stack.GetCarrier() != nullptr || stack.GetOwner() == nullptr ||
        stack.GetOwner()->GetSide() != 0) {
        return;
    }
    stack.RefreshAttackTargets(false, nullptr);
    for (const SAttackTarget& target : stack.GetAttackTargets()) {
        if (const CGridTile* at = target.target ? target.target->GetMapTile() : nullptr) {
            std::printf("TARGET %d %d %d %d\n", tile->GetColumn(), tile->GetRow(), at->GetColumn(), at->GetRow());
        }
    }
}

float CentreDistance(const CGrid& grid, const CGridTile& a, const CGridTile& b)
{
    float ax = 0.0f;
    float ay = 0.0f;
    float bx = 0.0f;
    float by = 0.0f;
    grid.GetTileCenter(a.GetColumn(), a.GetRow(), &ax, &ay);
    grid.GetTileCenter(b.GetColumn(), b.GetRow(), &bx, &by);
    return std::hypot(ax - bx, ay - by);
}

// The tile an own stack can reach this turn that comes nearest to any
// enemy stack.
void PrintApproach(CUnitCommander& stack, const std::vector<CUnitCommander*>& enemies, const CGrid& grid)
{
    const CGridTile* tile = stack.GetMapTile();
    if (tile == nullptr || stack.GetCarrier() != nullptr) {
        return;
    }
    stack.RefreshReachableTiles();
    const CGridTile* best = nullptr;
    float bestDistance = 0.0f;
    for (const SReachableTile& reachable : stack.GetReachableTiles()) {
        for (const CUnitCommander* enemy : enemies) {
            const CGridTile* at = enemy->GetMapTile();
            if (reachable.destination == nullptr || at == nullptr || reachable.destination->GetUnit() != nullptr) {
                continue;
            }
            const float distance = CentreDistance(grid, *reachable.destination, *at);
            if (best == nullptr || distance < bestDistance) {
                best = reachable.destination;
                bestDistance = distance;
            }
        }
    }
    if (best != nullptr) {
        std::printf("APPROACH %d %d %d %d\n", tile->GetColumn(), tile->GetRow(), best->GetColumn(), best->GetRow());
    }
}

int PrintSave(const std::string& path)
{
    Support::CHeadlessGame game;
    if (!game.PrototypesLoaded()) {
        std::fprintf(stderr, "map_probe: the prototypes did not load\n");
        return 1;
    }
    CSkillFactory::Install();
    static_cast<void>(CSkillTable::CreateInstance().Load());
    CEventManager::CreateInstance();
    CCampaignFactory campaigns;
    SWorldServices services;
    services.campaigns = &campaigns;
    CPlayerFactory players;
    Korvath::App::SSavedGame loaded;
    std::string error;
    CGameWorld* world = Korvath::App::LoadSavedGame(services, players, path, loaded, error);
    int result = 1;
    if (world == nullptr) {
        std::fprintf(stderr, "map_probe: %s: %s\n", path.c_str(), error.c_str());
    } else {
        std::vector<CUnitCommander*> enemies;
        for (CPlayer* player : world->GetPlayers()) {
            std::vector<CUnitCommander*> stacks;
            world->GetUnits(player, stacks);
            for (CUnitCommander* stack : stacks) {
                PrintStack(*stack);
                PrintTargets(*stack);
                if (player->GetSide() != 0) {
                    enemies.push_back(stack);
                }
            }
        }
        std::vector<CUnitCommander*> own;
        world->GetUnits(loaded.human.get(), own);
        for (CUnitCommander* stack : own) {
            PrintApproach(*stack, enemies, *world->GetLevel()->GetGrid());
        }
        result = 0;
    }
    CGameWorld::DestroyInstance();
    CEventManager::DestroyInstance();
    CPlayer::ResetIdCounter();
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() >= 2 && arguments[0] == "tiles") {
        return PrintTiles("", {arguments.begin() + 1, arguments.end()});
    }
    if (arguments.size() >= 3 && arguments[0] == "level-tiles") {
        return PrintTiles(arguments[1], {arguments.begin() + 2, arguments.end()});
    }
    if (arguments.size() >= 4 && arguments[0] == "reach") {
        return PrintReach({arguments.begin() + 1, arguments.end()});
    }
    if (arguments.size() == 2 && arguments[0] == "save") {
        return PrintSave(arguments[1]);
    }
    std::fprintf(stderr, "usage: map_probe tiles <column,row>... | level-tiles <level> <column,row>... |\n"
                         "       reach <level> <fuel> <column,row> [<c,r>=<c,r>|-]... | save <file>\n");
    return 2;
}
