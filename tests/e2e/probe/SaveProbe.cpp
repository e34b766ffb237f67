// The save probe of the end-to-end runs, run in the installation folder:
//
//   save_probe report <save>   loads the save as the game's load task does
//                              and prints "mission N", "stacks N" (the
//                              American side's stacks), "credits N" and
//                              "worth N" (the price of all its members)
//   save_probe fresh           the same four lines for a new first mission
//   save_probe near-win <save> writes the first mission with its goal city
//                              already American, so ending the turn wins
//
// Buying moves credits into units: credits + worth stays the same.
#include "app/SavedGameLoad.h"
#include "game/ai/CPlayerFactory.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CCity.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/missions/save/CSaveGame.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "tests/support/game/CHeadlessGame.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;

// Used both to look the city up and in the error text, so the message names exactly what FindCity
// was asked for.
constexpr const char* GoalCity = "ID_CITY_Brennsdorf";

// Works only from what it is given: the world lists the stacks of this one player, and the mission
// number comes from the caller because it is not read from the world here.
void Report(CGameWorld& world, CPlayer& human, int mission)
{
    std::vector<CUnitCommander*> stacks;
    world.GetUnits(&human, stacks);
    long worth = 0;
    for (const CUnitCommander* stack : stacks) {
        for (const CUnitMember* member : stack->GetMembers()) {
            // A member without a prototype has no price to ask for and counts as 0, so such a
            // member lowers the sum instead of ending the report.
            worth += member->GetPrototype() ? member->GetPrototype()->GetPrice() : 0;
        }
    }
    std::printf("mission %d\nstacks %zu\ncredits %d\nworth %ld\n", mission, stacks.size(), human.GetCredits(), worth);
}

class CProbe {
public:
    // The members are built before this body runs, so m_game already exists when the skill factory
    // is installed and the skill table loads. The result is kept for Ready, since a constructor
    // cannot return it.
    CProbe()
    {
        CSkillFactory::Install();
        m_skillsLoaded = CSkillTable::CreateInstance().Load();
    }
    // This body runs before the members are destroyed, so the skill table and the factory are gone
    // before m_game is.
    ~CProbe()
    {
        CSkillTable::DestroyInstance();
        CSpecialSkill::SetFactory(nullptr);
    }
    // The skill table is one shared instance, and a copied probe would destroy it a second time.
    CProbe(const CProbe&) = delete;
    CProbe& operator=(const CProbe&) = delete;

    bool Ready() const { return m_game.PrototypesLoaded() && m_skillsLoaded; }

    int Fresh()
    {
        if (!StartFirstMission()) {
            return 1;
        }
        Report(m_game.World(), m_game.Human(), 1);
        // Report has to come first, as it reads the world and the player of the running mission.
        m_game.LeaveGame();
        return 0;
    }

    int NearWin(const char* path)
    {
        if (!StartFirstMission()) {
            return 1;
        }
        CCity* city = m_game.World().FindCity(GoalCity);
        if (city == nullptr) {
            std::fprintf(stderr, "save_probe: the first mission has no %s\n", GoalCity);
            return 1;
        }
        city->SetOwner(&m_game.Human());
        const float camera[3] = {0.0f, 0.0f, 0.0f};
        const bool saved = CSaveGame::Save(m_game.World(), path, camera);
        // The game is left before the result is looked at, so a failed write leaves the mission in
        // the same way as a good one.
        m_game.LeaveGame();
        if (!saved) {
            std::fprintf(stderr, "save_probe: could not write %s\n", path);
            return 1;
        }
        return 0;
    }

    // Does not go through m_game's StartMission: the load builds the world, so this method sets up
    // the event manager itself and takes both down once the report is printed.
    int ReportSave(const char* path)
    {
        CEventManager::CreateInstance();
        SWorldServices services;
        // Loading gets the campaigns here and the players as an argument. StartFirstMission also
        // hands over the level objects, which this path leaves unset.
        services.campaigns = &m_campaigns;
        Korvath::App::SSavedGame loaded;
        std::string error;
        CGameWorld* world = Korvath::App::LoadSavedGame(services, m_players, path, loaded, error);
        if (world == nullptr) {
            std::fprintf(stderr, "save_probe: %s: %s\n", path, error.c_str());
            return 1;
        }
        Report(*world, *loaded.human, loaded.missionNumber);
        // Nothing may use world or loaded.human from here on. The world goes before the event
        // manager, the reverse of the order in which they came up.
        CGameWorld::DestroyInstance();
        CEventManager::DestroyInstance();
        return 0;
    }

private:
    // Prints the reason for a failure itself, so callers only turn false into exit code 1. The
    // setup points at members of the probe, which outlive the mission.
    bool StartFirstMission()
    {
        Support::SHeadlessGameSetup setup;
        setup.players = &m_players;
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        if (!m_game.StartMission(1, setup)) {
            std::fprintf(stderr, "save_probe: %s\n", m_game.GetError().c_str());
            return false;
        }
        return true;
    }

    Support::CHeadlessGame m_game;
    CCampaignFactory m_campaigns;
    CUnitObjectFactory m_units;
    // Takes the address of m_units, so it is declared after it: m_units is then built first and
    // destroyed last.
    CMapObjectFactory m_objects{&m_units};
    CPlayerFactory m_players;
    bool m_skillsLoaded = false;
};

} // namespace

// Exit code 0 means success, 1 that the data or the command failed, and 2 that the arguments were
// wrong. The probe is built before the command is examined, so even a mistyped command ends with 1
// when the prototypes or skills do not load.
int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    CProbe probe;
    if (!probe.Ready()) {
        std::fprintf(stderr, "save_probe: the prototypes or skills did not load\n");
        return 1;
    }
    // The argument count must match exactly: "report" without a path, or "fresh" with one, falls
    // through to the usage line.
    if (command == "fresh" && argc == 2) {
        return probe.Fresh();
    }
    if (command == "report" && argc == 3) {
        return probe.ReportSave(argv[2]);
    }
    if (command == "near-win" && argc == 3) {
        return probe.NearWin(argv[2]);
    }
    std::fprintf(stderr, "usage: save_probe fresh | report <save> | near-win <save>\n");
    return 2;
}
