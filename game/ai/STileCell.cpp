/*
 * Empties a tile's per-turn lists in place and puts attraction back to 1, leaving city value and
 * cover as they were.
 */
#include "game/ai/STileCell.h"

namespace Korvath::AI {

namespace {

template <class TMap>
void ClearLists(TMap& lists)
{
    for (auto& entry : lists) {
        entry.second.clear();
    }
}

} // namespace

void STileCell::Reset()
{
    attraction = 1.0f;
    ClearLists(enemyOnTile);
    ClearLists(enemyFire);
    ClearLists(enemyShooters);
    ClearLists(ownShooters);
    ClearLists(ownOnTile);
    ClearLists(ownFire);
    enemyReach.clear();
}

} // namespace Korvath::AI
