/*
 * Writes the running mission to a file and rebuilds it from one. Save sorts the world's objects by
 * type and writes every part in a fixed order to a temporary file, which then takes the place of
 * the old save. Load has the bytes checked as a whole, loads the mission's level afresh and
 * creates the saved objects in it. Nothing marks where a part begins, so WriteSave and
 * ReadObjectsAndTurn must keep the same order, and a change to one needs its match in the other.
 */
#include "game/missions/save/CSaveGame.h"

#include "engine/archive/CArchive.h"
#include "engine/os/DurableFiles.h"
#include "engine/os/Files.h"
#include "game/missions/CBridge.h"
#include "game/missions/IBridgeView.h"
#include "game/missions/CCampaign.h"
#include "game/missions/CCity.h"
#include "game/missions/save/CSaveArchiveWorld.h"
#include "game/missions/save/CSaveGameCheck.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

namespace Korvath::Game {

namespace {

using Prototypes::CPrototype;

// Borrowed pointers, good only while the world keeps the objects. They are split by type because
// each kind is written as a counted list of its own.
struct SObjectsByType {
    std::vector<CUnitMember*> members;
    std::vector<CUnitCommander*> stacks;
    std::vector<CCity*> cities;
    std::vector<CBridge*> bridges;
};

// In registry (id) order.
SObjectsByType CollectObjects(const CGameWorld& world)
{
    SObjectsByType objects;
    for (const auto& [id, object] : world.GetObjects()) {
        switch (object->GetType()) {
        case CGameObject::TypeUnitMember: objects.members.push_back(static_cast<CUnitMember*>(object)); break;
        case CGameObject::TypeUnitCommander: objects.stacks.push_back(static_cast<CUnitCommander*>(object)); break;
        case CGameObject::TypeCity: objects.cities.push_back(static_cast<CCity*>(object)); break;
        case CGameObject::TypeBridge: objects.bridges.push_back(static_cast<CBridge*>(object)); break;
        default: break;
        }
    }
    return objects;
}

// Null when the world has no campaign or one of another class; Save and Load both refuse to go on
// in that case.
CCampaign* CampaignOf(const CGameWorld& world)
{
    return dynamic_cast<CCampaign*>(world.GetCampaign());
}

void SerializeCamera(CArchive& archive, float camera[3])
{
    for (int i = 0; i < 3; ++i) {
        archive.SerializeFloat(camera[i]);
    }
}

// Serves both directions, as the archive decides whether to read or write. Tiles go row by row
// with no size stored, so reading needs a grid of the same dimensions; Load therefore loads the
// level first.
void SerializeFog(CArchive& archive, const CGrid& grid)
{
    for (int row = 0; row < grid.GetRows(); ++row) {
        for (int column = 0; column < grid.GetColumns(); ++column) {
            grid.GetTile(column, row)->SerializeVisibility(archive);
        }
    }
}

void WritePlayers(CArchive& archive, const CGameWorld& world)
{
    // The archive's calls take references, since the same ones fill the values when reading, so
    // results of getters are first copied into locals.
    unsigned count = static_cast<unsigned>(world.GetPlayers().size());
    archive.SerializeUInt(count);
    for (CPlayer* player : world.GetPlayers()) {
        player->Serialize(archive);
    }
    CPlayer* viewing = world.GetViewingPlayer();
    archive.SerializePlayer(viewing);
    int turn = world.GetTurnIndex();
    archive.SerializeInt(turn);
}

void WritePrototypes(CArchive& archive)
{
    const auto& database = *Prototypes::CPrototypeDatabase::GetInstance();
    unsigned count = static_cast<unsigned>(database.GetPrototypeCount());
    archive.SerializeUInt(count);
    // Relies on the prototype ids running without gaps from 0 to the count less one.
    for (int id = 0; id < database.GetPrototypeCount(); ++id) {
        const CPrototype* prototype = database.GetPrototypeById(id);
        int stored = prototype->GetId();
        std::string name = prototype->GetName();
        archive.SerializeInt(stored);
        archive.SerializeString(name);
    }
}

// Saved prototype id -> this installation's prototype of the same name.
std::map<int, const CPrototype*> ReadPrototypes(CArchive& archive)
{
    const auto& database = *Prototypes::CPrototypeDatabase::GetInstance();
    std::map<int, const CPrototype*> prototypes;
    unsigned count = 0;
    archive.SerializeUInt(count);
    // A failed archive ends the loop, so a large count cannot keep it running over data that is no
    // longer there.
    for (unsigned i = 0; i < count && !archive.Failed(); ++i) {
        int id = 0;
        std::string name;
        archive.SerializeInt(id);
        archive.SerializeString(name);
        // If a unit type was saved under id 7 and the same name has id 9 here, key 7 leads to the
        // prototype numbered 9. A null entry is left for ReadObjects to refuse.
        prototypes[id] = database.GetPrototype(name.c_str());
    }
    return prototypes;
}

template <class T>
void WriteObjects(CArchive& archive, const std::vector<T*>& objects)
{
    unsigned count = static_cast<unsigned>(objects.size());
    archive.SerializeUInt(count);
    for (T* object : objects) {
        // The prototype goes ahead of the object's own data because ReadObjects needs it to
        // construct the object that then reads the rest.
        int prototype = object->GetPrototype()->GetId();
        archive.SerializeInt(prototype);
        object->Serialize(archive);
    }
}

// Reads a count, then for each object its prototype and, through make,
// the object that reads its part. The check has vouched for every kind.
template <class TPrototype, class TMake>
void ReadObjects(CArchive& archive, const std::map<int, const CPrototype*>& prototypes, TMake&& make)
{
    unsigned count = 0;
    archive.SerializeUInt(count);
    for (unsigned i = 0; i < count && !archive.Failed(); ++i) {
        int id = 0;
        archive.SerializeInt(id);
        // The kind is compared before the cast below, since make is handed the concrete prototype
        // class.
        const auto found = prototypes.find(id);
        if (found == prototypes.end() || found->second == nullptr ||
            found->second->GetKind() != TPrototype::StaticKind) {
            return;
        }
        make(static_cast<const TPrototype*>(found->second));
    }
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::string& error)
{
    // A folder or a pipe under a save's name must not block the load.
    if (path == nullptr || !Os::IsRegularFile(path)) {
        error = "not a save file";
        return false;
    }
    // Opened at the end so that tellg gives the size; a file that does not open is given size -1
    // and refused below, before any memory is set aside for it.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || static_cast<uint64_t>(size) > CSaveGame::MaxFileSize) {
        error = size < 0 ? "the save cannot be read" : "the save is too large";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    // A file that became shorter after it was measured fails here, so the caller does not get a
    // partly filled buffer.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "the save cannot be read";
        return false;
    }
    return true;
}

// Cargo leaves the map and the level's list without the boarding event:
// the boarding happened before the save, and nothing may react to it again.
void TakeCargoOffTheMap(CLevel& level, const std::vector<CUnitCommander*>& stacks)
{
    for (CUnitCommander* stack : stacks) {
        const CContainer* container = stack->GetContainer();
        // A stack may itself be the capturer of the container it refers to; it is not cargo then
        // and stays on the map.
        if (container == nullptr || container->GetCapturer() == stack) {
            continue;
        }
        if (stack->GetTile() != nullptr) {
            stack->EnterTile(nullptr);
        }
        level.UnregisterUnit(stack);
    }
}

// Expects a freshly loaded level with a campaign and no objects, which Load has made sure of. Each
// unit is placed on the map first and reads its saved data afterwards. A false result leaves the
// world half built, and the caller must unload the level.
bool ReadObjectsAndTurn(CGameWorld& world, CArchive& archive, float camera[3])
{
    CLevel& level = *world.GetLevel();
    SerializeCamera(archive, camera);
    // The goal count and the level name are read only to move past them; Load has already chosen
    // the level by the mission number from the check.
    int achievedGoals = 0;
    archive.SerializeInt(achievedGoals);
    std::string levelName;
    archive.SerializeString(levelName);
    SerializeFog(archive, *level.GetGrid());
    CampaignOf(world)->Serialize(archive);
    // Read to keep in step with WritePlayers. The loop follows the world's own players, so their
    // number and order must match those in the save.
    unsigned players = 0;
    archive.SerializeUInt(players);
    for (CPlayer* player : world.GetPlayers()) {
        player->Serialize(archive);
    }
    CPlayer* viewing = nullptr;
    archive.SerializePlayer(viewing);
    world.SetViewingPlayer(viewing);
    int turn = 0;
    archive.SerializeInt(turn);

    const std::map<int, const CPrototype*> prototypes = ReadPrototypes(archive);
    ReadObjects<Prototypes::CPrototypeUnit>(archive, prototypes, [&](const Prototypes::CPrototypeUnit* unit) {
        // The constructor is given no tile or stack to join, yet the member has a stack at once,
        // and it is that stack which goes on the map.
        auto* member = new CUnitMember(unit, nullptr); // owned by the world, as every game object
        static_cast<void>(member->GetStack()->PlaceOnMap(&level, true));
        member->Serialize(archive);
    });
    std::vector<CUnitCommander*> stacks;
    ReadObjects<Prototypes::CPrototypeUnit>(archive, prototypes, [&](const Prototypes::CPrototypeUnit* unit) {
        auto* stack = new CUnitCommander(unit, nullptr);
        static_cast<void>(stack->PlaceOnMap(&level, true));
        stack->Serialize(archive);
        // Remembered so that TakeCargoOffTheMap can go through the stacks after all parts have
        // been read.
        stacks.push_back(stack);
    });
    ReadObjects<Prototypes::CPrototypeCity>(archive, prototypes, [&](const Prototypes::CPrototypeCity* type) {
        (new CCity(std::string(), type, level.GetGrid()))->Serialize(archive);
    });
    ReadObjects<Prototypes::CPrototypeBridge>(archive, prototypes, [&](const Prototypes::CPrototypeBridge* type) {
        auto* bridge = new CBridge(type, nullptr);
        bridge->Serialize(archive);
        // The tile is known only after the bridge has read its data, so the level learns of it
        // here; a bridge without a tile is not added.
        if (bridge->GetTile() != nullptr) {
            level.AddBridge(bridge, bridge->GetTile(), type, bridge->GetView());
        }
    });
    unsigned counter = 0;
    archive.SerializeUInt(counter);
    // Tested before the counter and the turn are touched, so a read that failed anywhere above
    // never starts a turn.
    if (!archive.Close()) {
        return false;
    }
    // Load raised the counter while objects were being made; putting the saved value back lets new
    // objects continue the saved numbering.
    CGameObject::SetIdCounter(static_cast<int>(counter));
    // Comes before StartTurn, so that the turn begins with carried stacks already off the level's
    // list.
    TakeCargoOffTheMap(level, stacks);
    world.StartTurn(turn, true);
    return true;
}

// Every part of the save, in order, into the file at the path.
bool WriteSave(CGameWorld& world, CCampaign* campaign, const CLevel* level, const char* path, const float camera[3])
{
    // The archive looks objects up through this adapter, so it is declared first and outlives the
    // archive.
    CSaveArchiveWorld names(world);
    CArchive archive(path, CArchive::Version, names);
    // The camera is const here, while SerializeCamera takes a writable array because it also
    // reads.
    float position[3] = {camera[0], camera[1], camera[2]};
    SerializeCamera(archive, position);
    int achievedGoals = campaign->GetCurrent()->GetAchievedGoalCount(world.GetViewingPlayer());
    archive.SerializeInt(achievedGoals);
    std::string levelName = level->GetFileName();
    archive.SerializeString(levelName);
    SerializeFog(archive, *level->GetGrid());
    campaign->Serialize(archive);
    WritePlayers(archive, world);
    // The table goes ahead of the object lists, since ReadObjects can resolve a stored prototype
    // id only with it at hand.
    WritePrototypes(archive);
    const SObjectsByType objects = CollectObjects(world);
    WriteObjects(archive, objects.members);
    WriteObjects(archive, objects.stacks);
    WriteObjects(archive, objects.cities);
    WriteObjects(archive, objects.bridges);
    unsigned counter = static_cast<unsigned>(CGameObject::GetIdCounter());
    archive.SerializeUInt(counter);
    return archive.Close();
}

// The complete save under a hidden name beside the target; the listing of
// saves skips it.
std::string StagingPath(const std::string& path)
{
    // The path "saves/a.sav" becomes "saves/.a.sav.writing". Staying in the same folder keeps the
    // rename within one file system.
    const size_t slash = path.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".writing";
}

// The slash is kept, so "saves/a.sav" gives "saves/", and a bare "a.sav" gives "." for the current
// folder.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

bool CSaveGame::Save(CGameWorld& world, const char* path, const float camera[3])
{
    CCampaign* campaign = CampaignOf(world);
    const CLevel* level = world.GetLevel();
    // Everything WriteSave dereferences without a test is looked at here, before a file is
    // created.
    if (path == nullptr || *path == '\0' || campaign == nullptr || campaign->GetCurrent() == nullptr ||
        level == nullptr || level->GetGrid() == nullptr || Prototypes::CPrototypeDatabase::GetInstance() == nullptr) {
        return false;
    }
    // Written whole, flushed, then renamed over the old save: a crash at
    // any point leaves either the old file or the new one.
    const std::string staged = StagingPath(path);
    if (!WriteSave(world, campaign, level, staged.c_str(), camera) || !Os::SyncFile(staged) ||
        !Os::RenameFile(staged, path)) {
        // A failure at any of the three steps removes the temporary file, and the old save keeps
        // its name and content.
        Os::DeleteFile(staged);
        return false;
    }
    // The result is dropped because the new save already stands under its name; a failed folder
    // flush does not undo that.
    static_cast<void>(Os::SyncFolder(FolderOf(path)));
    return true;
}

bool CSaveGame::ReadFile(const char* path, std::vector<uint8_t>& bytes, std::string& error)
{
    return ReadWholeFile(path, bytes, error);
}

bool CSaveGame::Load(CGameWorld& world, const char* path, float camera[3], std::string& error)
{
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes, error) && Load(world, bytes, camera, error);
}

// A fault found by the check returns before LoadLevel is called, so the running level has not been
// replaced by then. Failures after a successful LoadLevel unload the level again, and camera may
// already hold saved values when the last of them is reported.
bool CSaveGame::Load(CGameWorld& world, const std::vector<uint8_t>& bytes, float camera[3], std::string& error)
{
    // Repeated from ReadWholeFile because callers may pass bytes that did not come through it.
    if (bytes.size() > MaxFileSize) {
        error = "the save is too large";
        return false;
    }
    CSaveGameCheck check(world);
    if (!check.Check(bytes)) {
        error = "damaged save game (" + check.GetError() + ")";
        return false;
    }
    if (!world.LoadLevel(check.GetMissionNumber())) {
        error = world.GetLoadError();
        return false;
    }
    // The save brings its own units, cities and bridges, so a level that already placed objects
    // would mix them with the saved ones; the campaign is needed because ReadObjectsAndTurn uses
    // it without a test.
    if (!world.GetObjects().empty() || CampaignOf(world) == nullptr) {
        world.UnloadLevel();
        error = "the game world places level objects or has no campaign";
        return false;
    }
    // Objects made while loading take ids above every saved one, so none of
    // them is ever filed under an id that a loaded object reads.
    CGameObject::SetIdCounter(std::max(CGameObject::GetIdCounter(), check.GetIdCounter()));
    CSaveArchiveWorld names(world);
    CArchive archive(bytes, names);
    if (!ReadObjectsAndTurn(world, archive, camera)) {
        world.UnloadLevel();
        error = "the save game does not read as it was checked";
        return false;
    }
    return true;
}

} // namespace Korvath::Game
