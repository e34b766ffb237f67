// Feeds arbitrary XML to the readers of skills.xml and campaigns.xml over
// the installation's prototypes: what they accept must answer every
// question the game asks of it.
#include "engine/xml/CXmlDocument.h"
#include "game/missions/CCampaign.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillTable.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Korvath::Game;

// Filled once by LLVMFuzzerInitialize and shared by all runs; the index is the number given to the
// CPlayer constructor.
CPlayer* g_players[2] = {};

void AskTheCampaign(CCampaign& campaign)
{
    const auto& database = *Korvath::Prototypes::CPrototypeDatabase::GetInstance();
    for (const auto& mission : campaign.GetMissions()) {
        // The questions below concern the campaign's current mission, so a mission that cannot be
        // selected by its name is skipped.
        if (!campaign.SetCurrentMission(mission->GetName())) {
            continue;
        }
        static_cast<void>(campaign.IsLastMission());
        for (unsigned i = 0; i < database.GetUnitPrototypeCount(); ++i) {
            const Korvath::Prototypes::CPrototypeUnit* unit = database.GetUnitPrototype(i);
            // Each prototype is asked about for both players: availability by the prototype
            // itself, newness by its id.
            for (CPlayer* player : g_players) {
                static_cast<void>(campaign.IsUnitAvailable(unit, player));
                static_cast<void>(campaign.IsUnitNew(unit->GetId(), player));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The prototype path below is relative, so the working folder must be the installation first.
    std::filesystem::current_path(KV_GAME_DIR);
    if (!Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load("data/prototypes/")) {
        std::fprintf(stderr, "the installation in %s cannot be read\n", KV_GAME_DIR);
        std::abort();
    }
    CEventManager::CreateInstance();
    // The world must exist before the players can join it. It and the prototype database are built
    // once and outlive each run, as AskTheCampaign fetches the database through GetInstance.
    CGameWorld& world = CGameWorld::CreateInstance({});
    for (int side = 0; side < 2; ++side) {
        g_players[side] = new CPlayer(side); // for the whole run
        world.AddPlayer(g_players[side]);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The copy adds the terminating zero that the raw input lacks. A zero byte inside the input
    // ends the text early: of 10 bytes with a zero at index 4, the parser is handed 4.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocument document;
    if (!document.ParseBuffer(text.c_str())) {
        return 0;
    }
    CSkillTable skills;
    skills.Read(document);
    static_cast<void>(skills.Find("capture_container"));
    // Both readers share one document, so the cursor goes back to the root before the campaign
    // reads, wherever the skill reader left it.
    document.ResetToRoot();
    CCampaign campaign;
    campaign.Load(document);
    AskTheCampaign(campaign);
    return 0;
}
