#include "game/world/CPlayer.h"

#include "engine/archive/CArchive.h"
#include "game/world/CEventManager.h"

#include <cstdint>

namespace Korvath::Game {

namespace {

// Players are made on one thread at a time (front end or game builder).
int g_nextId = 0;

template <class TEvent>
void PostPlayerEvent(CPlayer* player)
{
    if (CEventManager* events = CEventManager::GetInstance()) {
        TEvent* event = events->CreateEvent<TEvent>();
        event->player = player;
        events->Dispatch(event);
    }
}

} // namespace

CPlayer::CPlayer(int side)
    : m_side(side)
    , m_id(g_nextId++)
{}

void CPlayer::BeginTurn()
{
    m_active = true;
    PostPlayerEvent<STurnBeginEvent>(this);
}

void CPlayer::EndTurn()
{
    m_active = false;
    PostPlayerEvent<STurnEndEvent>(this);
}

void CPlayer::Serialize(CArchive& archive)
{
    if (!archive.IsWriting()) {
        m_changedTiles.clear();
    }
    archive.SerializeInt(m_side);
    archive.SerializeInt(m_id);
    archive.SerializeBool(m_active);
    archive.SerializeInt(m_credits);
}

void CPlayer::SetCredits(int amount)
{
    m_credits = ScaleForSide(m_side, amount);
}

int CPlayer::ScaleForSide(int side, int amount)
{
    // Widened so that no amount can overflow on the way.
    return side == 0 ? amount : static_cast<int>(static_cast<int64_t>(amount) * 10 / 100);
}

void CPlayer::ResetIdCounter()
{
    g_nextId = 0;
}

} // namespace Korvath::Game
