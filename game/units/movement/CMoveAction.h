// A stack's walk along a path record in real time, tile by tile, and what
// happens on arrival: standing on the stop tile, merging, boarding or
// starting a capture.
#pragma once

#include "game/units/CAction.h"
#include "game/units/movement/SReachableTile.h"

#include <memory>

namespace Korvath::Game {

class CLevel;
class CUnitCommander;

class CMoveAction final : public CAction {
public:
    CMoveAction()
        : CAction(KindMove)
    {}

    // Leaves a container when needed, reserves the stop tile and sets off.
    // The record must have a stop tile.
    void Init(CUnitCommander* stack, CLevel* level, const SReachableTile& record);
    // True once the move has ended.
    bool Update(int elapsedMs) override;
    // A turn never ends with a move under way: it is completed first.
    bool OnTurnEnd() override;
    void Serialize(CArchive& archive) override;
    // Walks the rest of the way at once and releases the stop tile.
    void Finish();
    // The whole move in steps of 100 ms (moves the view does not follow).
    void RunToEnd();

    bool IsDone() const { return m_done; }
    const SReachableTile& GetPath() const { return m_path; }
    float GetTargetX() const { return m_targetX; }
    float GetTargetY() const { return m_targetY; }

private:
    bool NextWaypoint();
    void StartLanding();
    void Arrive();
    // The stop tile when free, else the last free tile of the way.
    void TakeFreeTile(CGridTile* preferred);
    CGridTile* TileAt(float x, float y) const;
    void EnterAndRemember(CGridTile* tile);

    CUnitCommander* m_stack = nullptr;
    CLevel* m_level = nullptr;
    SReachableTile m_path; // consumed from the front
    float m_targetX = 0.0f;
    float m_targetY = 0.0f;
    bool m_done = false;
    std::vector<CGridTile*> m_entered; // tiles entered on the way, in order
};

// Writes the kind and the action, or reads them into a new action (null for
// an unknown kind, which only a damaged file holds).
void SerializeAction(CArchive& archive, std::unique_ptr<CAction>& action);

} // namespace Korvath::Game
