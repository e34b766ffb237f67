// A side of the game (0 the human, 1 the opponent) with its player id,
// turn flag, credits and the tiles whose fog of war changed for it. The base
// class serves the human as it is; the opponents derive from it.
#pragma once

#include <vector>

class CArchive;

namespace Korvath::Game {

class CGridTile;

class CPlayer {
public:
    // Takes the next player id.
    explicit CPlayer(int side);
    virtual ~CPlayer() = default;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // The hooks, called by the game world only.
    virtual void OnGameStart() {}
    virtual void OnRoundBegin() {}
    // Sets active, then posts the turn-begin event.
    virtual void BeginTurn();
    // Clears active, then posts the turn-end event.
    virtual void EndTurn();
    virtual void OnRoundEnd() {}
    virtual void Update(int elapsedMs) { static_cast<void>(elapsedMs); }
    // Side, id, active, credits; reading also empties the changed tiles.
    virtual void Serialize(CArchive& archive);
    // The game world is being destroyed.
    virtual void Shutdown() {}

    int GetSide() const { return m_side; }
    int GetId() const { return m_id; }
    bool IsActive() const { return m_active; }
    // Side 0 takes the amount, every other side a tenth (truncated).
    void SetCredits(int amount);
    int GetCredits() const { return m_credits; }
    // Unscaled: what the front end, the world and the opponent pay or spend.
    void AddCredits(int amount) { m_credits += amount; }
    // The amount for side 0, a tenth (amount * 10 / 100) for every other.
    static int ScaleForSide(int side, int amount);
    // Not owned; the tiles append themselves, the level's drawing empties it.
    std::vector<CGridTile*>& GetChangedTiles() { return m_changedTiles; }

    // The next id to hand out; set back to 0 whenever a game is left.
    static void ResetIdCounter();

private:
    int m_side;
    int m_id;
    bool m_active = false;
    std::vector<CGridTile*> m_changedTiles;
    int m_credits = 0;
};

} // namespace Korvath::Game
