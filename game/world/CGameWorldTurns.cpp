// The turn sequence of the game world: the first or resumed turn, and the
// end-turn command with victory, defeat, income and the hooks.
#include "game/world/CGameWorld.h"

#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldCity.h"
#include "game/world/IWorldMission.h"
#include "game/world/IWorldUnit.h"
#include "game/world/level/CLevel.h"

namespace Korvath::Game {

// Hooks run on a snapshot of the registry: they may remove other objects
// (a capture removes the cargo), which are then skipped.
template <class THook>
void CGameWorld::ForEachLiveObject(THook&& hook)
{
    for (CGameObject* object : Snapshot()) {
        if (!object->IsRemoved()) {
            hook(*object);
        }
    }
}

void CGameWorld::StartTurn(int index, bool skipHooks)
{
    m_turnIndex = index;
    for (CPlayer* player : m_players) {
        player->OnGameStart();
    }
    if (!skipHooks) {
        for (CPlayer* player : m_players) {
            player->OnRoundBegin();
        }
        ForEachLiveObject([](CGameObject& object) { object.OnRoundBegin(); });
        if (CPlayer* current = GetCurrentPlayer()) {
            current->BeginTurn();
        }
        ForEachLiveObject([](CGameObject& object) { object.OnTurnBegin(); });
    }
    // Tutorial levels have no music.
    if (m_music != 0) {
        m_sounds->Play(m_music, true);
    }
}

void CGameWorld::EndTurn()
{
    DeleteRemovedObjects();
    if (m_ui->IsMissionEndShown()) {
        return;
    }
    if (m_level != nullptr) {
        m_level->ClearSelection();
    }
    if (TestMission()) {
        return;
    }
    PayCityIncome();
    // Shown already by a lost mission, the defeat would open a second dialog.
    if (!m_ui->IsMissionEndShown() && !HumanCanMove()) {
        EndMission(false, true, m_failureSound);
        return;
    }
    ForEachLiveObject([](CGameObject& object) { object.OnTurnEnd(); });
    if (m_level != nullptr) {
        m_level->OnTurnEnd();
    }
    CPlayer* ending = GetCurrentPlayer();
    if (ending != nullptr) {
        ending->EndTurn();
        if (ending->GetSide() == 0) {
            m_fightLog.clear();
            m_ui->RefreshFightLog(-1);
        }
    }
    AdvanceTurn();
    // Read before BeginTurn: a dummy opponent ends its turn inside it, and
    // the objects' turn begin then follows once more for this player.
    if (CPlayer* next = GetCurrentPlayer()) {
        next->BeginTurn();
    }
    ForEachLiveObject([](CGameObject& object) { object.OnTurnBegin(); });
}

bool CGameWorld::TestMission()
{
    IWorldMission* mission = GetCurrentMission();
    if (mission == nullptr) {
        return false;
    }
    for (CPlayer* player : m_players) {
        // Once the human's loss showed the dialog, nobody's win opens another.
        if (!m_ui->IsMissionEndShown() && mission->IsWon(player)) {
            const bool human = player->GetSide() == 0;
            EndMission(human, false, human ? m_successSound : m_failureSound);
            return true;
        }
        if (player->GetSide() == 0 && !m_ui->IsMissionEndShown() && mission->IsLost(player)) {
            EndMission(false, false, m_failureSound);
        }
        for (const int credits : mission->CollectNewlyAchievedGoalCredits(player)) {
            Pay(player, credits);
        }
    }
    return false;
}

void CGameWorld::PayCityIncome()
{
    for (const auto& [id, object] : m_objects) {
        const IWorldCity* city = object->AsWorldCity();
        if (city == nullptr || city->GetCityType() == nullptr) {
            continue;
        }
        const Prototypes::CPrototypeCity& type = *city->GetCityType();
        Pay(city->GetOwner(), type.GetCreditsForOwner());
        for (int tile = 0; tile < city->GetTileCount(); ++tile) {
            Pay(city->GetTileOwner(tile), type.GetCreditsPerTile());
        }
    }
}

bool CGameWorld::HumanCanMove() const
{
    for (const auto& [id, object] : m_objects) {
        const IWorldUnit* unit = object->AsWorldUnit();
        // Stacks without an owner count as nobody's.
        if (unit != nullptr && unit->GetOwner() != nullptr && unit->GetOwner()->GetSide() == 0 &&
            unit->GetPrototype()->GetRange() > 0.0f) {
            return true;
        }
    }
    return false;
}

void CGameWorld::AdvanceTurn()
{
    if (m_players.empty()) {
        return;
    }
    ++m_turnIndex;
    if (m_turnIndex < static_cast<int>(m_players.size())) {
        return;
    }
    m_turnIndex = 0;
    ForEachLiveObject([](CGameObject& object) { object.OnRoundEnd(); });
    for (CPlayer* player : m_players) {
        player->OnRoundEnd();
    }
    if (CEventManager* events = CEventManager::GetInstance()) {
        events->Dispatch(events->CreateEvent<SNewRoundEvent>());
    }
    for (CPlayer* player : m_players) {
        player->OnRoundBegin();
    }
    ForEachLiveObject([](CGameObject& object) { object.OnRoundBegin(); });
    m_ui->RebuildSwitchUnits();
}

void CGameWorld::EndMission(bool won, bool defeated, int sound)
{
    StopMusic();
    ShowMissionEndDialog(won, defeated);
    PlayOnce(sound);
}

void CGameWorld::Pay(CPlayer* player, int amount)
{
    if (player != nullptr) {
        player->AddCredits(CPlayer::ScaleForSide(player->GetSide(), amount));
    }
}

} // namespace Korvath::Game
