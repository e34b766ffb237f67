// The common part of the goals about the units on given tiles: the tiles
// from the file, and the members standing there when the goal became
// active, kept by object id so that a destroyed member simply vanishes.
#pragma once

#include "game/missions/goals/CMissionGoal.h"

#include <vector>

namespace Korvath::Game {

class CUnitMember;

class CMissionGoalOnTile : public CMissionGoal {
public:
    struct STilePosition {
        int column = 0;
        int row = 0;
    };

    using CMissionGoal::CMissionGoal;

    void Load(CXmlDocument& xml) override;
    // Activation takes the members on the goal tiles as targets; a tile
    // outside the map is skipped.
    void SetActive(bool active) override;
    // The credited flag, then the target member ids.
    void Serialize(CArchive& archive) override;

    const std::vector<STilePosition>& GetTiles() const { return m_tiles; }
    const std::vector<unsigned>& GetTargetMembers() const { return m_targets; }

protected:
    // Called once the targets are taken, while the goal becomes active.
    virtual void OnTargetsTaken() {}
    // The live target members (registered, not removed), in target order.
    std::vector<CUnitMember*> GetLiveTargets() const;
    // Whether some target is gone (destroyed or otherwise removed).
    bool IsAnyTargetGone() const;
    bool HoldsLiveTarget(const CUnitCommander& stack) const;
    // The player whose stack holds the member; null when it has none.
    static CPlayer* OwnerOf(const CUnitMember& member);

private:
    std::vector<STilePosition> m_tiles; // in file order
    std::vector<unsigned> m_targets;    // member object ids
};

} // namespace Korvath::Game
