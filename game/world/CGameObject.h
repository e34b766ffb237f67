// The base of every object of a running game (unit members and stacks,
// weapons, cities, bridges): a process-wide id, registration with the game
// world, the hooks of turn and round boundaries, and deferred removal.
#pragma once

class CArchive;

namespace Korvath::Game {

class IWorldCity;
class IWorldUnit;

class CGameObject {
public:
    enum : int {
        TypeUnitMember = 0,
        TypeUnitCommander = 1,
        TypeWeapon = 2,
        TypeCity = 3,
        TypeBridge = 4
    };

    // Takes the next id and registers with the game world when one exists.
    explicit CGameObject(int type);
    // An object deleted while still registered leaves the registry first.
    virtual ~CGameObject();
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    virtual void OnRoundBegin() {}
    virtual void OnTurnBegin() {}
    virtual void Update(int elapsedMs) { static_cast<void>(elapsedMs); }
    virtual void OnTurnEnd() {}
    virtual void OnRoundEnd() {}
    // Writes the id, or reads it (the registry then files the object under
    // the id read).
    virtual void Serialize(CArchive& archive);
    // Leaves the registry at once; the world deletes the object later
    // (weapons are only unregistered: their member deletes them).
    virtual void Remove();

    // What the world asks of a unit stack (type 1) and a city (type 3); null
    // for every other object.
    virtual IWorldUnit* AsWorldUnit() { return nullptr; }
    virtual IWorldCity* AsWorldCity() { return nullptr; }

    int GetId() const { return m_id; }
    int GetType() const { return m_type; }
    bool IsRemoved() const { return m_removed; }

    // The process-wide id counter: the last id handed out (0 at start).
    // Saves store it, loads restore it, tests reset it.
    static int GetIdCounter();
    static void SetIdCounter(int last);
    static void ResetIdCounter() { SetIdCounter(0); }

private:
    int m_id;
    int m_type;
    bool m_removed = false;
};

} // namespace Korvath::Game
