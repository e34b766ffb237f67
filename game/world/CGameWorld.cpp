/*
 * Keeps the objects of a game in a registry by id and separates removal from deletion: a removed
 * object leaves the registry at once but stays allocated on a second list until that list is
 * emptied. Loading a level first unloads the old one, which removes and deletes its objects, and
 * then lets the new objects register themselves. A frame updates the level, then a snapshot of the
 * objects, then the players. Objects reach the registry through the static instance, so it has to
 * stay set while they are destroyed.
 */
#include "game/world/CGameWorld.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CGameObject.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldCampaign.h"
#include "game/world/IWorldCity.h"
#include "game/world/IWorldMission.h"
#include "game/world/IWorldUnit.h"
#include "game/world/level/CLevel.h"
#include "game/world/services/ICampaignFactory.h"

namespace Korvath::Game {

namespace {

// Deleted by DestroyInstance; reachable while its destructor removes objects.
CGameWorld* g_instance = nullptr;

const char* const CampaignFile = "data/prototypes/campaigns.xml";

} // namespace

CGameWorld& CGameWorld::CreateInstance(const SWorldServices& services)
{
    // An old world is not deleted here: the front end destroys it first.
    g_instance = new CGameWorld(services);
    return *g_instance;
}

void CGameWorld::DestroyInstance()
{
    // The pointer is cleared only afterwards: objects deleted during the unload look the world up
    // to leave its registry.
    delete g_instance;
    g_instance = nullptr;
}

CGameWorld* CGameWorld::GetInstance()
{
    return g_instance;
}

CGameWorld::CGameWorld(const SWorldServices& services)
    : m_ui(services.ui != nullptr ? services.ui : &m_silentUi)
    , m_turnCommand(services.turnCommand != nullptr ? services.turnCommand : &m_directTurnCommand)
    , m_sounds(services.sounds != nullptr ? services.sounds : &m_silentSounds)
    , m_campaignFactory(services.campaigns)
    , m_levelObjects(services.levelObjects)
{
    m_successSound = m_sounds->Create2D("data/sounds/success.wav");
    m_failureSound = m_sounds->Create2D("data/sounds/failed.wav");
}

CGameWorld::~CGameWorld()
{
    // The players are not owned and so are not deleted here. They are shut down while the level
    // and its objects still exist.
    for (CPlayer* player : m_players) {
        player->Shutdown();
    }
    UnloadLevel();
    m_campaign.reset();
    m_fightLog.clear();
    StopMusic();
    for (const int sound : {m_music, m_successSound, m_failureSound}) {
        if (sound != 0) {
            m_sounds->Release(sound);
        }
    }
}

// --- Objects ---------------------------------------------------------------

void CGameWorld::RegisterObject(CGameObject* object)
{
    // The newest object wins an id. If one reads id 7 from a save while another holds it, the
    // entry changes hands, and the pointer tests in the methods below keep the former holder from
    // erasing it later.
    m_objects.insert_or_assign(object->GetId(), object);
}

void CGameWorld::RemoveObject(CGameObject* object)
{
    const auto found = m_objects.find(object->GetId());
    // A second removal of the same object ends here, which keeps it from being listed, and so
    // deleted, twice.
    if (found == m_objects.end() || found->second != object) {
        return;
    }
    m_objects.erase(found);
    if (object->GetType() != CGameObject::TypeWeapon) {
        m_removedObjects.push_back(object);
    }
}

void CGameWorld::UnregisterObject(CGameObject* object)
{
    const auto found = m_objects.find(object->GetId());
    if (found != m_objects.end() && found->second == object) {
        m_objects.erase(found);
    }
}

void CGameWorld::RenumberObject(CGameObject* object, int oldId)
{
    const auto found = m_objects.find(oldId);
    // The old entry may already belong to another object. If objects 1 and 2 swap ids, the first
    // takes entry 2; the second then finds the first there, leaves it alone and registers under 1.
    if (found != m_objects.end() && found->second == object) {
        m_objects.erase(found);
    }
    RegisterObject(object);
}

CGameObject* CGameWorld::FindObject(int id) const
{
    const auto found = m_objects.find(id);
    return found != m_objects.end() ? found->second : nullptr;
}

void CGameWorld::GetUnits(CPlayer* owner, std::vector<CUnitCommander*>& units) const
{
    // The map is walked by rising id, so the units are appended in that order.
    for (const auto& [id, object] : m_objects) {
        IWorldUnit* unit = object->AsWorldUnit();
        if (unit != nullptr && (owner == nullptr || unit->GetOwner() == owner)) {
            units.push_back(unit->GetStack());
        }
    }
}

void CGameWorld::GetCities(std::vector<CCity*>& cities) const
{
    for (const auto& [id, object] : m_objects) {
        if (IWorldCity* city = object->AsWorldCity()) {
            cities.push_back(city->GetCity());
        }
    }
}

CCity* CGameWorld::FindCity(const std::string& name) const
{
    for (const auto& [id, object] : m_objects) {
        // If several cities share the name, the one with the lowest id is returned.
        if (IWorldCity* city = object->AsWorldCity(); city != nullptr && city->GetName() == name) {
            return city->GetCity();
        }
    }
    return nullptr;
}

bool CGameWorld::HasUnit(const std::string& name, CPlayer* owner) const
{
    for (const auto& [id, object] : m_objects) {
        const IWorldUnit* unit = object->AsWorldUnit();
        if (unit == nullptr || (owner != nullptr && unit->GetOwner() != owner)) {
            continue;
        }
        const Prototypes::CPrototypeUnit* prototype = unit->GetPrototype();
        // Even "all" asks for just one match: the first unit that passes the owner test answers
        // true.
        if (name == "all" || (name == "all_moving" && prototype->GetRange() > 0.0f) || prototype->GetName() == name) {
            return true;
        }
    }
    return false;
}

// --- Players ---------------------------------------------------------------

void CGameWorld::AddPlayer(CPlayer* player)
{
    m_players.push_back(player);
}

CPlayer* CGameWorld::FindPlayer(int id) const
{
    for (CPlayer* player : m_players) {
        if (player->GetId() == id) {
            return player;
        }
    }
    return nullptr;
}

CPlayer* CGameWorld::FindPlayerByParty(int party) const
{
    for (CPlayer* player : m_players) {
        if (player->GetSide() == party) {
            return player;
        }
    }
    return nullptr;
}

CPlayer* CGameWorld::GetCurrentPlayer() const
{
    // The index is -1 until a turn has started; the upper bound also covers an empty player list.
    if (m_turnIndex < 0 || m_turnIndex >= static_cast<int>(m_players.size())) {
        return nullptr;
    }
    return m_players[static_cast<size_t>(m_turnIndex)];
}

void CGameWorld::SetViewingPlayer(CPlayer* player)
{
    m_viewingPlayer = player;
    // Without a level the player is only remembered, and LoadLevelFile passes it to the next level
    // it makes.
    if (m_level != nullptr) {
        m_level->SetViewingPlayer(player);
    }
}

// --- Buying ----------------------------------------------------------------

bool CGameWorld::IsBuyingPlace(const std::string& name) const
{
    const auto* database = Prototypes::CPrototypeDatabase::GetInstance();
    return database != nullptr && database->GetBuyingPlace(name) != nullptr;
}

bool CGameWorld::CanBuyUnitAt(const std::string& place, const Prototypes::CPrototypeUnit* unit) const
{
    // Both tests must pass: the campaign, if there is one, must offer the unit to the current
    // player, and the place must accept its unit type. Without a campaign only the place decides.
    if (m_campaign != nullptr && !m_campaign->IsUnitAvailable(unit, GetCurrentPlayer())) {
        return false;
    }
    const auto* database = Prototypes::CPrototypeDatabase::GetInstance();
    const Prototypes::SUnitTypeFlag* flag = database != nullptr ? database->GetBuyingPlace(place) : nullptr;
    return flag != nullptr && flag->Get(unit->GetUnitType());
}

// --- Levels ----------------------------------------------------------------

bool CGameWorld::LoadLevel(int mission)
{
    // A campaign mission without its campaign could be played but never
    // saved: it is refused before anything of the old game is given up.
    std::unique_ptr<IWorldCampaign> campaign =
        m_campaignFactory != nullptr ? m_campaignFactory->CreateCampaign() : nullptr;
    if (campaign != nullptr && !campaign->Load(CampaignFile)) {
        m_loadError = std::string(CampaignFile) + ": the campaign cannot be loaded, so mission " +
                      std::to_string(mission) + " is not started";
        return false;
    }
    // From here on the old campaign is gone, and the level load below unloads the old level as
    // well.
    m_campaign = std::move(campaign);
    m_fightLog.clear();
    if (!LoadLevelFile(("data/levels/level_" + std::to_string(mission) + ".lvl").c_str())) {
        return false;
    }
    if (m_campaign != nullptr) {
        // Set before the current mission is asked for below. Mission 3 is named "mission3" here,
        // while its level file is data/levels/level_3.lvl.
        m_campaign->SetCurrentMission("mission" + std::to_string(mission));
    }
    // Without a mission: no start credits and no music.
    const IWorldMission* current = GetCurrentMission();
    for (CPlayer* player : m_players) {
        player->SetCredits(current != nullptr ? current->GetStartCredits(player->GetSide()) : 0);
    }
    StopMusic();
    if (m_music != 0) {
        m_sounds->Release(m_music);
        // Cleared so that neither HasMusic nor the destructor goes on using a released handle if
        // the new mission has no music.
        m_music = 0;
    }
    if (current != nullptr && !current->GetMusicFile().empty()) {
        // The stream is only created; this method does not start it.
        m_music = m_sounds->CreateStream(current->GetMusicFile());
    }
    return true;
}

bool CGameWorld::LoadLevelFile(const char* path)
{
    UnloadLevel();
    m_level = std::make_unique<CLevel>();
    m_level->SetViewingPlayer(m_viewingPlayer);
    m_loadError.clear();
    const bool loaded = m_level->LoadFile(path, true, m_levelObjects, m_loadError);
    // Cleared again after the load, so that nothing logged while the objects were made carries
    // over into play.
    m_fightLog.clear();
    if (!loaded) {
        // A load that stops halfway may have registered objects already, and this removes and
        // deletes them. The error text survives, since unloading does not touch it.
        UnloadLevel();
    }
    return loaded;
}

void CGameWorld::UnloadLevel()
{
    // The first entry is looked up anew on each pass, because one Remove may take other objects
    // out too and would invalidate a running iterator.
    while (!m_objects.empty()) {
        CGameObject* first = m_objects.begin()->second;
        first->Remove();
        // An object whose Remove leaves it registered must not stall the loop.
        if (!m_objects.empty() && m_objects.begin()->second == first) {
            RemoveObject(first);
        }
    }
    // Done before the level is dropped, so the destructors run while it still exists.
    DeleteRemovedObjects();
    m_level.reset();
}

void CGameWorld::DeleteRemovedObjects()
{
    // A destructor may remove further objects: repeat until none is left.
    while (!m_removedObjects.empty()) {
        std::vector<CGameObject*> removed;
        // Destructors may append to the member list; walking a local copy keeps that from
        // invalidating the loop.
        removed.swap(m_removedObjects);
        for (CGameObject* object : removed) {
            delete object;
        }
    }
}

IWorldMission* CGameWorld::GetCurrentMission() const
{
    return m_campaign != nullptr ? m_campaign->GetCurrentMission() : nullptr;
}

// --- Frames ----------------------------------------------------------------

std::vector<CGameObject*> CGameWorld::Snapshot() const
{
    // Holds plain pointers, so objects can register or leave during the walk without disturbing
    // it.
    std::vector<CGameObject*> snapshot;
    snapshot.reserve(m_objects.size());
    for (const auto& [id, object] : m_objects) {
        snapshot.push_back(object);
    }
    return snapshot;
}

void CGameWorld::Update(int elapsedMs, bool showMissionTargets)
{
    if (m_level != nullptr) {
        m_level->Update(elapsedMs);
    }
    // Objects made during the updates wait for the next frame; objects
    // removed during them are still allocated and still updated.
    const std::vector<CGameObject*> snapshot = Snapshot();
    // The object updates are inside this branch too: unless the viewing player is on side 0, a
    // frame updates only the level and the players.
    if (m_viewingPlayer != nullptr && m_viewingPlayer->GetSide() == 0) {
        IWorldMission* mission = GetCurrentMission();
        const int achieved = mission != nullptr ? mission->GetAchievedGoalCount(m_viewingPlayer) : 0;
        // Only a rise is heard: going from 1 to 2 plays the sound, and so does a jump from 1 to 3,
        // once. A fall is stored silently, so reaching the goal again sounds again.
        if (achieved > m_achievedGoals) {
            PlayOnce(m_successSound);
        }
        m_achievedGoals = achieved;
        for (CGameObject* object : snapshot) {
            object->Update(elapsedMs);
            ShowMissionTarget(*object, mission, showMissionTargets);
        }
    }
    for (CPlayer* player : m_players) {
        player->Update(elapsedMs);
    }
}

void CGameWorld::ShowMissionTarget(CGameObject& object, const IWorldMission* mission, bool show) const
{
    // Folding the null test into the flag lets the branches below use the mission without testing
    // it again.
    show = show && mission != nullptr;
    if (IWorldUnit* unit = object.AsWorldUnit()) {
        unit->ShowMissionTarget(false);
        if (show && mission->IsTargetUnit(m_viewingPlayer, unit->GetStack())) {
            unit->ShowMissionTarget(true);
        }
    } else if (IWorldCity* city = object.AsWorldCity()) {
        city->ShowMissionTarget(false);
        if (show && mission->IsTargetCity(m_viewingPlayer, city->GetCity())) {
            city->ShowMissionTarget(true);
        }
    }
}

void CGameWorld::ShowMissionEndDialog(bool won, bool defeated)
{
    m_ui->ShowMissionEndDialog(won, defeated);
}

void CGameWorld::PlayOnce(int sound)
{
    if (sound == 0) {
        return;
    }
    // A sound that is still running is stopped first, so goals reached in quick succession restart
    // it.
    if (m_sounds->IsPlaying(sound)) {
        m_sounds->Stop(sound);
    }
    m_sounds->Play(sound, false);
}

void CGameWorld::StopMusic()
{
    // The handle is kept, so HasMusic stays true; releasing it is left to LoadLevel and the
    // destructor.
    if (m_music != 0 && m_sounds->IsPlaying(m_music)) {
        m_sounds->Stop(m_music);
    }
}

} // namespace Korvath::Game
