// A game world over the demo prototypes with recording stand-ins for the
// GUI, the sounds, the campaign and the players, and helpers that place
// stand-in stacks, cities and tracing objects.
#pragma once

#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldCampaign.h"
#include "game/world/IWorldMission.h"
#include "game/world/services/ICampaignFactory.h"
#include "game/world/services/IWorldSounds.h"
#include "game/world/services/IWorldUi.h"
#include "tests/support/game/CNoArchiveWorld.h"
#include "tests/support/game/CStandInCity.h"
#include "tests/support/game/CStandInObjectFactory.h"
#include "tests/support/game/CStandInStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace WorldTest {

using Trace = std::vector<std::string>;

// Writes into the trace it is given instead of one of its own, so its entries stand between those
// of the players and objects that share the vector, and a test can compare the order of calls
// across all of them.
class CRecordingUi final : public Korvath::Game::IWorldUi {
public:
    explicit CRecordingUi(Trace& trace)
        : m_trace(trace)
    {}
    Korvath::Game::CUnitCommander* GetContainerMenuUnit() override { return nullptr; }
    void OnUnitSelected(Korvath::Game::CUnitCommander*) override {}
    void RefreshFightLog(int) override { m_trace.push_back("ui.fightlog"); }
    void ShowMissionEndDialog(bool won, bool defeated) override;
    bool IsMissionEndShown() const override { return shown; }
    void RebuildSwitchUnits() override { m_trace.push_back("ui.switchunits"); }

    // IsMissionEndShown returns this as it stands, so a test can set it to pretend that the dialog
    // is open.
    bool shown = false;
    std::vector<std::pair<bool, bool>> dialogs;

private:
    Trace& m_trace;
};

// Logs "play <file>" and "stop <file>"; a sound plays until stopped.
class CRecordingSounds final : public Korvath::Game::IWorldSounds {
public:
    // Samples and streams both go through Add and draw their handles from the same map; afterwards
    // only the path tells them apart.
    int Create2D(const std::string& path) override { return Add(path); }
    int CreateStream(const std::string& path) override { return Add(path); }
    void Play(int sound, bool loop) override;
    void Stop(int sound) override;
    bool IsPlaying(int sound) const override { return m_playing.count(sound) != 0; }
    // Records the path and not the handle. at() throws std::out_of_range for a handle that Add
    // never stored. The handle stays in m_paths and m_playing, so a second release lists the path
    // again, and a sound that was playing still counts as playing.
    void Release(int sound) override { released.push_back(m_paths.at(sound)); }

    // Separate from the fixture's trace, so the order of a sound relative to a player or object
    // hook can be read from neither.
    Trace log;
    Trace released;

private:
    int Add(const std::string& path);

    std::map<int, std::string> m_paths;
    std::set<int> m_playing;
};

// A mission whose outcome, goals and targets the test sets by party.
class CFakeMission final : public Korvath::Game::IWorldMission {
public:
    struct SGoal {
        int party = 0;
        int credits = 0;
        bool achieved = false;
        bool credited = false;
    };

    // Looked up by side, so two players of one side share the outcome. wonBy and lostBy are
    // independent: with both empty the mission is undecided, and nothing here keeps a side from
    // being in both.
    bool IsWon(Korvath::Game::CPlayer* player) override { return wonBy.count(player->GetSide()) != 0; }
    bool IsLost(Korvath::Game::CPlayer* player) override { return lostBy.count(player->GetSide()) != 0; }
    std::vector<int> CollectNewlyAchievedGoalCredits(Korvath::Game::CPlayer* player) override;
    int GetAchievedGoalCount(Korvath::Game::CPlayer* player) const override;
    // Ignores both arguments: one flag answers for every player, stack and city.
    bool IsTargetUnit(Korvath::Game::CPlayer*, Korvath::Game::CUnitCommander*) const override { return everyTarget; }
    bool IsTargetCity(Korvath::Game::CPlayer*, Korvath::Game::CCity*) const override { return everyTarget; }
    // A party without an entry starts with 0. The count comes first because at() would throw for a
    // missing party, and operator[] is not available in a const method.
    int GetStartCredits(int party) const override { return startCredits.count(party) ? startCredits.at(party) : 0; }
    const std::string& GetMusicFile() const override { return music; }

    std::set<int> wonBy;
    std::set<int> lostBy;
    std::vector<SGoal> goals;
    std::map<int, int> startCredits;
    bool everyTarget = false; // every stack and city is a target
    std::string music = "data/music/mission.ogg";
};

// Its one mission is "mission7"; units named in unavailable cannot be bought.
class CFakeCampaign final : public Korvath::Game::IWorldCampaign {
public:
    // The mission is borrowed, so it must live at least as long as the campaign.
    explicit CFakeCampaign(CFakeMission& mission)
        : m_mission(mission)
    {}
    bool Load(const char*) override { return true; }
    bool SetCurrentMission(const std::string& name) override;
    // Null as long as m_current is false, which is how a campaign starts out. The pointer refers
    // to the borrowed mission, so the caller must not delete it.
    Korvath::Game::IWorldMission* GetCurrentMission() override { return m_current ? &m_mission : nullptr; }
    bool IsUnitAvailable(const Korvath::Prototypes::CPrototypeUnit* unit, Korvath::Game::CPlayer*) const override;
    bool IsLastMission() const override { return false; }
    bool IsUnitNew(int, const Korvath::Game::CPlayer*) const override { return false; }

    std::set<std::string> unavailable;

private:
    CFakeMission& m_mission;
    bool m_current = false;
};

// The campaign leaves with its new owner through the unique_ptr, while the mission and the list of
// unavailable units are plain members here that a test can reach by name before and after that.
class CFakeCampaignFactory final : public Korvath::Game::ICampaignFactory {
public:
    std::unique_ptr<Korvath::Game::IWorldCampaign> CreateCampaign() override;

    CFakeMission mission;
    std::set<std::string> unavailable;
};

class CRecordingPlayer final : public Korvath::Game::CPlayer {
public:
    CRecordingPlayer(int side, Trace& trace)
        : CPlayer(side)
        , m_trace(trace)
    {}
    void OnGameStart() override { Log("start"); }
    void OnRoundBegin() override { Log("roundbegin"); }
    void BeginTurn() override;
    void EndTurn() override;
    void OnRoundEnd() override { Log("roundend"); }
    void Shutdown() override { Log("shutdown"); }

private:
    // The player with id 0 gives "P0.roundbegin". The id is read at the call, so an id assigned
    // after construction shows up correctly.
    void Log(const char* hook) { m_trace.push_back("P" + std::to_string(GetId()) + "." + hook); }

    Trace& m_trace;
};

// Logs its hooks as "O<id>.<hook>"; onTurnEnd and onUpdate run inside
// those hooks.
class CTracingObject final : public Korvath::Game::CGameObject {
public:
    // The object counts as a city unless the test passes another type.
    CTracingObject(Trace& trace, int type = TypeCity)
        : CGameObject(type)
        , m_trace(trace)
    {}
    void OnRoundBegin() override { Log("roundbegin"); }
    void OnTurnBegin() override { Log("turnbegin"); }
    void Update(int elapsedMs) override;
    void OnTurnEnd() override;
    void OnRoundEnd() override { Log("roundend"); }

    std::function<void()> onTurnEnd;
    std::function<void()> onUpdate;

private:
    // Same form as the player's entries but with the letter O, so object 3 and player 3 stay
    // distinct in one trace: "O3.turnbegin" and "P3.start".
    void Log(const char* hook) { m_trace.push_back("O" + std::to_string(GetId()) + "." + hook); }

    Trace& m_trace;
};

using CNoArchiveWorld = Support::CNoArchiveWorld;

class CWorldFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    Korvath::Game::CGameWorld& World();
    // The human (id 0) and the opponent (id 1), in turn order.
    void AddPlayers();
    Support::CStandInStack* Stack(const char* unit, Korvath::Game::CPlayer* owner);
    Support::CStandInCity* City(const char* name, const char* type, Korvath::Game::CPlayer* owner, int tiles);
    const Korvath::Prototypes::CPrototypeUnit* Unit(const char* name) const;
    // A 4 x 3 grass map: "ID_CITY_Altenbruck" (initial owner 0) on (0, 0)
    // and (1, 0), "ID_CITY_Kesselheim" (no owner) on (2, 1), a wooden bridge
    // in frame 2 on (3, 2), three American tanks facing 4 on (0, 1) and
    // German infantry on (3, 0).
    static void WriteLevel(const std::string& path);

    // Must stay above ui: members are built in the order of declaration and ui binds to the trace.
    // Destruction runs the other way, so the ui and the players are gone before the trace they
    // refer to.
    Trace trace;
    CRecordingUi ui{trace};
    CRecordingSounds sounds;
    CFakeCampaignFactory campaigns;
    Support::CStandInObjectFactory objects;
    // Owns the recording players; human and opponent below are plain pointers that start out null
    // and own nothing.
    std::vector<std::unique_ptr<CRecordingPlayer>> players;
    Korvath::Game::CPlayer* human = nullptr;
    Korvath::Game::CPlayer* opponent = nullptr;
};

} // namespace WorldTest
