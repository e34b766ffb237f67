/*
 * Saves or loads one reachable tile through a single routine: the same calls run in both
 * directions, so their order is the layout of the record.
 */
#include "game/units/movement/SReachableTile.h"

#include "engine/archive/CArchive.h"

namespace Korvath::Game {

namespace {
// No path is longer than the tiles of a map; a larger count is damage.
constexpr unsigned MaxPathTiles = 1u << 16;
} // namespace

void SReachableTile::Serialize(CArchive& archive)
{
    archive.SerializeTile(destination);
    archive.SerializeTile(stopTile);
    archive.SerializeInt(fuelCost);
    archive.SerializeFloat(moveCost);
    archive.SerializeBool(landing);
    archive.SerializeBool(secondFlag);
    unsigned count = static_cast<unsigned>(path.size());
    archive.SerializeUInt(count);
    if (!archive.IsWriting()) {
        if (count > MaxPathTiles || archive.Failed()) {
            count = 0;
        }
        path.assign(count, nullptr);
        stepFlags.assign(count, false);
    }
    for (unsigned i = 0; i < count; ++i) {
        archive.SerializeTile(path[i]);
        // A vector of bool hands out proxies rather than bool references, so each flag goes
        // through a local and is written back, which changes nothing when saving.
        bool flag = stepFlags[i];
        archive.SerializeBool(flag);
        stepFlags[i] = flag;
    }
}

} // namespace Korvath::Game
