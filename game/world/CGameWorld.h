// The game world of a running game: the registry of game objects by id, the
// removed objects awaiting deletion, the level, the players in turn order,
// the campaign, the mission sounds and the fight log; loading levels, the
// per-frame update and the turn sequence.
#pragma once

#include "game/world/SFightLogEntry.h"
#include "game/world/services/CDirectTurnCommand.h"
#include "game/world/services/CSilentWorldSounds.h"
#include "game/world/services/CSilentWorldUi.h"
#include "game/world/services/SWorldServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {

class CCity;
class CGameObject;
class CLevel;
class CPlayer;
class CUnitCommander;
class IWorldCampaign;
class IWorldMission;

class CGameWorld {
public:
    // Makes the instance without deleting a previous one (destroy that
    // first). Null services are replaced by silent stand-ins.
    static CGameWorld& CreateInstance(const SWorldServices& services = {});
    static void DestroyInstance();
    // Null when none exists.
    static CGameWorld* GetInstance();

    explicit CGameWorld(const SWorldServices& services);
    // Shuts the players down, unloads the level, releases the sounds.
    ~CGameWorld();
    CGameWorld(const CGameWorld&) = delete;
    CGameWorld& operator=(const CGameWorld&) = delete;

    // --- Objects -----------------------------------------------------------
    // Called by the object's constructor.
    void RegisterObject(CGameObject* object);
    // Out of the registry; onto the removed list unless it is a weapon or
    // was not registered.
    void RemoveObject(CGameObject* object);
    // Out of the registry only (an object deleted while registered).
    void UnregisterObject(CGameObject* object);
    // The object now has another id (read from a save).
    void RenumberObject(CGameObject* object, int oldId);
    CGameObject* FindObject(int id) const;
    const std::map<int64_t, CGameObject*>& GetObjects() const { return m_objects; }
    const std::vector<CGameObject*>& GetRemovedObjects() const { return m_removedObjects; }
    // Appends the registered stacks of the owner (every owner for null).
    void GetUnits(CPlayer* owner, std::vector<CUnitCommander*>& units) const;
    void GetCities(std::vector<CCity*>& cities) const;
    CCity* FindCity(const std::string& name) const;
    // "all", "all_moving" (range above 0) or a unit prototype name.
    bool HasUnit(const std::string& name, CPlayer* owner) const;

    // --- Players -----------------------------------------------------------
    // Not owned.
    void AddPlayer(CPlayer* player);
    const std::vector<CPlayer*>& GetPlayers() const { return m_players; }
    CPlayer* FindPlayer(int id) const;
    CPlayer* FindPlayerByParty(int party) const;
    // Null before the first turn.
    CPlayer* GetCurrentPlayer() const;
    int GetTurnIndex() const { return m_turnIndex; }
    CPlayer* GetViewingPlayer() const { return m_viewingPlayer; }
    void SetViewingPlayer(CPlayer* player);

    // --- Buying ------------------------------------------------------------
    bool IsBuyingPlace(const std::string& name) const;
    bool CanBuyUnitAt(const std::string& place, const Prototypes::CPrototypeUnit* unit) const;

    // --- Levels ------------------------------------------------------------
    // The campaign mission N: campaign, level, start credits, music. False
    // when the level cannot be loaded (then no level is left).
    [[nodiscard]] bool LoadLevel(int mission);
    // A level file with its objects; false (and no level) when refused.
    [[nodiscard]] bool LoadLevelFile(const char* path);
    void UnloadLevel();
    // Why the last load failed.
    const std::string& GetLoadError() const { return m_loadError; }
    CLevel* GetLevel() const { return m_level.get(); }
    IWorldCampaign* GetCampaign() const { return m_campaign.get(); }
    // Null without a campaign or mission.
    IWorldMission* GetCurrentMission() const;
    bool HasMusic() const { return m_music != 0; }

    // --- Frames and turns --------------------------------------------------
    void Update(int elapsedMs, bool showMissionTargets);
    void StartFirstTurn() { StartTurn(0, false); }
    void StartTurn(int index, bool skipHooks);
    // The end-turn command.
    void EndTurn();
    void ShowMissionEndDialog(bool won, bool defeated);

    std::vector<SFightLogEntry>& GetFightLog() { return m_fightLog; }
    IWorldUi& GetUi() const { return *m_ui; }
    ITurnCommand& GetTurnCommand() const { return *m_turnCommand; }

private:
    std::vector<CGameObject*> Snapshot() const;
    template <class THook>
    void ForEachLiveObject(THook&& hook);
    void DeleteRemovedObjects();
    // Hides the object's mission-target marker, then shows it when asked
    // and one of the viewing player's goals names the object.
    void ShowMissionTarget(CGameObject& object, const IWorldMission* mission, bool show) const;
    // Mission test of every player; true when the turn ends here.
    bool TestMission();
    void PayCityIncome();
    bool HumanCanMove() const;
    void AdvanceTurn();
    // Ends the mission: music off, the dialog, the sound played once.
    void EndMission(bool won, bool defeated, int sound);
    void PlayOnce(int sound);
    void StopMusic();
    void Pay(CPlayer* player, int amount);

    CSilentWorldUi m_silentUi;
    CSilentWorldSounds m_silentSounds;
    CDirectTurnCommand m_directTurnCommand;
    IWorldUi* m_ui;
    ITurnCommand* m_turnCommand;
    IWorldSounds* m_sounds;
    ICampaignFactory* m_campaignFactory;
    ILevelObjectFactory* m_levelObjects;

    std::map<int64_t, CGameObject*> m_objects;  // by id
    std::vector<CGameObject*> m_removedObjects; // owned: deleted at the next end of turn
    std::unique_ptr<CLevel> m_level;
    std::vector<CPlayer*> m_players; // turn order, not owned
    CPlayer* m_viewingPlayer = nullptr;
    int m_turnIndex = -1;
    std::unique_ptr<IWorldCampaign> m_campaign;
    int m_music = 0; // sound handles, 0 for none
    int m_successSound = 0;
    int m_failureSound = 0;
    int m_achievedGoals = 0; // the viewing player's at the last update
    std::vector<SFightLogEntry> m_fightLog;
    std::string m_loadError;
};

} // namespace Korvath::Game
