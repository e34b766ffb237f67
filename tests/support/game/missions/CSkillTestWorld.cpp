/*
 * Runs skill tests against a live unit world. The services object registers itself globally while
 * it exists, forwards bridge calls to the game's own bridge services with counters added, and
 * keeps unit effects as plain numbers. The world loads skill definitions and installs the skill
 * factory on construction, then undoes both on destruction. Turn events go through the event
 * manager, and the free functions read the results from a stack's view and members.
 */
#include "tests/support/game/missions/CSkillTestWorld.h"

#include "engine/xml/CXmlDocument.h"
#include "game/missions/CBridge.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Support {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeBridge;
using Korvath::Prototypes::CPrototypeDatabase;

// --- Services ----------------------------------------------------------------

CSkillTestServices::CSkillTestServices()
{
    // As a member of the test world, this object is built after the base world and destroyed after
    // the world's destructor body, so it is still registered while Leave runs there.
    SetSkillServices(this);
}

CSkillTestServices::~CSkillTestServices()
{
    SetSkillServices(nullptr);
}

std::uint64_t CSkillTestServices::AttachUnitEffect(CUnitCommander&, const std::string&)
{
    // Handles count up from 1 and are not reused, so the list shows exactly which attachments are
    // still open.
    unitEffects.push_back(m_nextHandle);
    return m_nextHandle++;
}

void CSkillTestServices::DetachUnitEffect(CUnitCommander&, std::uint64_t handle)
{
    // Removes by value; a handle that is not in the list changes nothing, so a second detach goes
    // unnoticed here.
    std::erase(unitEffects, handle);
}

int CSkillTestServices::GetBridgeState(const CBridge* bridge)
{
    return m_bridges.GetBridgeState(bridge);
}

int CSkillTestServices::GetBridgeRounds(const CBridge& bridge, bool destroy)
{
    return m_bridges.GetBridgeRounds(bridge, destroy);
}

void CSkillTestServices::SetBridgeState(CBridge& bridge, int state)
{
    m_bridges.SetBridgeState(bridge, state);
}

int CSkillTestServices::AttachBridgeEffect(CBridge& bridge, const std::string& effect)
{
    // Counts the call itself, whatever handle the bridge services return.
    ++bridgeEffectsAttached;
    return m_bridges.AttachBridgeEffect(bridge, effect);
}

void CSkillTestServices::DetachBridgeEffect(CBridge& bridge, int handle)
{
    ++bridgeEffectsDetached;
    m_bridges.DetachBridgeEffect(bridge, handle);
}

std::vector<std::string> TextsOf(const CUnitCommander& stack)
{
    std::vector<std::string> texts;
    for (const SViewCall& call : ViewOf(stack).Calls("AddFloatingText")) {
        texts.push_back(call.text);
    }
    return texts;
}

// --- World -------------------------------------------------------------------

CSkillTestWorld::CSkillTestWorld(const char* skillsXml)
    : CUnitTestWorld(DefaultMap())
    , m_names(*CGameWorld::GetInstance())
{
    CXmlDocument skills;
    // GoogleTest's fatal assertions cannot be used in a constructor, so a parse failure is
    // recorded and construction goes on.
    EXPECT_TRUE(skills.ParseBuffer(skillsXml != nullptr ? skillsXml : TestSkills()));
    CSkillTable::CreateInstance().Read(skills);
    CSkillFactory::Install();
}

CSkillTestWorld::~CSkillTestWorld()
{
    // The units leave with the world while the services are still set.
    Leave();
    // The factory and the table are global. Clearing them after the units have left keeps this
    // world's definitions from reaching the next test.
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
}

CBridge* CSkillTestWorld::AddBridge(int column, int row)
{
    const auto* prototype = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeBridge>("bridge");
    // A game object: the world deletes it with the others.
    auto* bridge = new CBridge(prototype, Tile(column, row));
    // The tile must learn of the bridge as well, because lookups such as Tile(column,
    // row)->GetBridge() start from the tile.
    Tile(column, row)->SetBridge(bridge, prototype);
    return bridge;
}

void CSkillTestWorld::BeginTurn(CPlayer* player)
{
    CEventManager& events = *CEventManager::GetInstance();
    // The manager creates the event and gets it back through Dispatch; nothing is deleted here.
    auto* event = events.CreateEvent<STurnBeginEvent>();
    event->player = player;
    events.Dispatch(event);
}

void CSkillTestWorld::EndTurn(CPlayer* player)
{
    CEventManager& events = *CEventManager::GetInstance();
    auto* event = events.CreateEvent<STurnEndEvent>();
    event->player = player;
    events.Dispatch(event);
}

CSpecialSkillBase* SkillOf(const CUnitCommander& stack, const std::string& name, std::size_t member)
{
    // An index past the last member gives null, which SkillAs passes on, since dynamic_cast of a
    // null pointer is null.
    if (member >= stack.GetMembers().size()) {
        return nullptr;
    }
    return CSpecialSkillBase::From(stack.GetMembers()[member]->FindSkill(name));
}

} // namespace Support
