/*
 * Hands out process-wide ids and keeps the world's registry in step with an object's life.
 * Construction registers it, Remove takes it out early, and destruction unregisters it if Remove
 * was not called. Without a world the id is still taken and the registry steps are skipped.
 */
#include "game/world/CGameObject.h"

#include "engine/archive/CArchive.h"
#include "game/world/CGameWorld.h"

namespace Korvath::Game {

namespace {

// Only the game-building worker and then the main thread create objects,
// never both at once.
int g_lastId = 0;

} // namespace

CGameObject::CGameObject(int type)
    : m_id(++g_lastId)
    , m_type(type)
{
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        // Only the base part exists yet, so the virtual hooks of the derived class cannot be
        // reached from here.
        world->RegisterObject(this);
    }
}

CGameObject::~CGameObject()
{
    if (!m_removed) {
        if (CGameWorld* world = CGameWorld::GetInstance()) {
            world->UnregisterObject(this);
        }
    }
}

void CGameObject::Serialize(CArchive& archive)
{
    unsigned id = static_cast<unsigned>(m_id);
    archive.SerializeUInt(id);
    const int oldId = m_id;
    m_id = static_cast<int>(id);
    // A removed object has already left the registry, and renumbering would enter it again.
    if (m_id != oldId && !m_removed) {
        if (CGameWorld* world = CGameWorld::GetInstance()) {
            world->RenumberObject(this, oldId);
        }
    }
}

void CGameObject::Remove()
{
    m_removed = true;
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        world->RemoveObject(this);
    }
}

int CGameObject::GetIdCounter()
{
    return g_lastId;
}

void CGameObject::SetIdCounter(int last)
{
    g_lastId = last;
}

} // namespace Korvath::Game
