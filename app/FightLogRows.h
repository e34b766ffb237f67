// The fight log panel's rows: the log seen as one sequence of rows (each
// entry a header row and one row per detail), twelve in view, filled into a
// tooltip content of four aligned columns. Pure: texts and colours come from
// the looks given.
#pragma once

#include "gui/core/STooltipContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {
class CPlayer;
struct SFightLogEntry;
} // namespace Korvath::Game

namespace Korvath::Game::Gui {

constexpr int FightLogViewRows = 12;
constexpr int FightLogHeaderFields = 6; // header fields the panel offers
constexpr uint32_t FightLogWhite = 0xFFFFFFFFu;
constexpr uint32_t FightLogDamageColour = 0xFFCC9900u; // (0.8, 0.6, 0, 1)

class IFightLogLooks {
public:
    virtual ~IFightLogLooks() = default;
    virtual std::string Text(const std::string& key) const = 0;
    virtual std::string UnitName(const Prototypes::CPrototypeUnit* unit) const = 0;
    // The style's own colour for the viewing player's details, else its
    // enemy colour; packed ARGB.
    virtual uint32_t StyleColour(const std::string& style, const CPlayer* player) const = 0;
};

struct SFightLogSpot {
    int rows = 0;    // R, all rows of the log
    int entry = -1;  // the entry holding the first row, -1 for none
    int detail = -1; // its detail index, -1 for the header
    bool header = false;
};

// A focus id other than 0 moves first so that the focused entry ends at the
// bottom row, or starts at the top when it is longer than the view.
SFightLogSpot LocateFightLogRows(const std::vector<SFightLogEntry>& log, int focusId, int& first);

struct SFightLogView {
    int first = 0;   // the bar's value to show
    int maximum = 0; // the bar's maximum, max(R - 12, 0)
    STooltipContent content;
};

// The rows from first (the bar's value). With moveBar the first row is kept
// within the bar's maximum; a first row at or past the end of the log shows
// the single "no entries" line.
SFightLogView BuildFightLogView(const std::vector<SFightLogEntry>& log, int focusId, int first, bool moveBar,
                                const IFightLogLooks& looks);

} // namespace Korvath::Game::Gui
