/*
 * Turns the fight log into the rows of a scrolling panel. The log counts as one flat list in which
 * each entry takes a header row and one row per detail. LocateFightLogRows translates a flat row
 * number into an entry and detail; BuildFightLogView settles the first visible row and hands that
 * spot to CColumnFiller, which walks the same stretch of log once per column. The result holds a
 * column's rows together, before those of the next column.
 */
#include "app/FightLogRows.h"

#include "engine/core/GwidHash.h"
#include "game/world/SFightLogEntry.h"

#include <algorithm>
#include <array>

namespace Korvath::Game::Gui {
namespace {

// Fill puts this in place of an empty text, so a blank cell, such as a header row in the detail
// columns, still carries some text.
constexpr const char* KeepLine = "no_text_but_dont_skip";

// The values index the field table, its name stems and the x positions in Fill, so their orders
// must match.
enum EColumn : int {
    Units = 0,
    Result = 1,
    Damage = 2,
    Remark = 3,
    Header = 4
};

// The panel's fields by column, numbered from 1; index 0 is the unnumbered
// field of the header column (the empty log's line).
struct SFightLogFields {
    std::array<std::array<GWID, FightLogViewRows + 1>, 5> ids{};
};

const SFightLogFields& Fields()
{
    // Built once, on the first call; field 3 of a column is the hash of its stem followed by "3".
    static const SFightLogFields fields = [] {
        static const std::array<const char*, 5> stems{
            "GWID_LABELFIELD_FIGHTLOGUNITCOLUMN", "GWID_LABELFIELD_FIGHTLOGDAMAGETYPECOLUMN",
            "GWID_LABELFIELD_FIGHTLOGDAMAGECOLUMN", "GWID_LABELFIELD_FIGHTLOGREMARKCOLUMN",
            "GWID_LABELFIELD_FIGHTLOGUNITS"};
        SFightLogFields made;
        for (std::size_t column = 0; column < stems.size(); ++column) {
            made.ids[column][0] = GwidHash(stems[column]);
            for (int p = 1; p <= FightLogViewRows; ++p) {
                made.ids[column][p] = GwidHash((std::string(stems[column]) + std::to_string(p)).c_str());
            }
        }
        return made;
    }();
    return fields;
}

// Where a column walk stands: an entry and its detail (-1 the header).
struct SCursor {
    std::size_t entry = 0;
    int detail = -1;

    void Normalise(const std::vector<SFightLogEntry>& log)
    {
        // The cast matters: compared as unsigned, the header's -1 would exceed the size and skip
        // the entry. With two details the walk runs -1, 0, 1, and 2 moves on to the next entry's
        // header.
        while (entry < log.size() && detail >= static_cast<int>(log[entry].details.size())) {
            ++entry;
            detail = -1;
        }
    }
    void Step(const std::vector<SFightLogEntry>& log)
    {
        ++detail;
        Normalise(log);
    }
};

class CColumnFiller {
public:
    CColumnFiller(const std::vector<SFightLogEntry>& log, const IFightLogLooks& looks, STooltipContent& content)
        : m_log(log)
        , m_looks(looks)
        , m_content(content)
    {}

    void Fill(EColumn column, const SCursor& start, int rows)
    {
        // Each column walks its own copy of start, so row p stands for the same log row in all
        // four.
        SCursor cursor = start;
        int headers = 0;
        for (int p = 1; p <= rows && cursor.entry < m_log.size(); ++p) {
            const SFightLogEntry& entry = m_log[cursor.entry];
            STooltipRow row;
            if (column == Units) {
                FillUnits(row, entry, cursor.detail, p, headers);
            } else {
                FillDetailColumn(row, column, entry, cursor.detail, p);
                // Only the column's first row is given a position; later rows keep the default
                // layout.
                if (p == 1) {
                    static const std::array<float, 4> xs{0.0f, 130.0f, 240.0f, 275.0f};
                    row.layout = 1;
                    row.x = xs[column];
                }
            }
            if (row.text.empty()) {
                row.text = KeepLine;
            }
            m_content.rows.push_back(std::move(row));
            cursor.Step(m_log);
        }
    }

private:
    std::string Name(const Prototypes::CPrototypeUnit* unit) const { return m_looks.UnitName(unit); }

    void FillUnits(STooltipRow& row, const SFightLogEntry& entry, int detail, int p, int& headers) const
    {
        row.element = Fields().ids[Units][p];
        row.colour = FightLogWhite;
        if (detail < 0) {
            // A view with more headers than the panel has fields keeps the
            // line empty rather than writing past the fields.
            if (++headers > FightLogHeaderFields) {
                return;
            }
            // Header fields are numbered by the headers seen so far in the view, not by row: if
            // the first header stands in row 4, it takes field 1.
            row.element = Fields().ids[Header][headers];
            row.text = m_looks.Text("ID_TOOLTIPTEXT_ATTACK") + " " + Name(entry.attacker) + " (" +
                       std::to_string(entry.attackerMembers) + ") " + " " + m_looks.Text("ID_FIGHTLOG_ON") + " " +
                       Name(entry.target) + " (" + std::to_string(entry.targetMembers) + ")";
            return;
        }
        const SFightLogDetail& d = entry.details[static_cast<std::size_t>(detail)];
        row.text = Name(d.prototype) + ": ";
        if (d.kind == SFightLogDetail::MemberDestroyed || d.kind == SFightLogDetail::StackDestroyed) {
            row.colour = m_looks.StyleColour("destroyed", d.player);
        }
    }

    void FillDetailColumn(STooltipRow& row, EColumn column, const SFightLogEntry& entry, int detail, int p) const
    {
        row.element = Fields().ids[column][p];
        // Null on a header row, which leaves the text empty in these columns.
        const SFightLogDetail* d = detail < 0 ? nullptr : &entry.details[static_cast<std::size_t>(detail)];
        if (column == Damage) {
            row.colour = FightLogDamageColour;
            if (d && d->damage >= 1) {
                row.text = std::to_string(d->damage);
            }
        } else if (column == Remark) {
            row.colour = FightLogWhite;
            if (d && (d->kind == SFightLogDetail::Hit || d->kind == SFightLogDetail::Explosion)) {
                row.text = m_looks.Text("ID_TOOLTIPTEXT_DAMAGE");
            }
        } else if (d) {
            FillResult(row, *d);
        }
    }

    void FillResult(STooltipRow& row, const SFightLogDetail& d) const
    {
        struct SResult {
            std::string key;
            std::string style;
        };
        // Stays in force for a kind without a case below.
        SResult result{"ID_DAMAGE_MISSED", "missed"};
        switch (d.kind) {
        // A hit's text serves twice, as the end of the text key and as the style name, so it has
        // to suit both.
        case SFightLogDetail::Hit: result = {"ID_DAMAGE_" + d.text, d.text}; break;
        case SFightLogDetail::Explosion: result = {"ID_DAMAGE_EXPLOSION", "explosion"}; break;
        case SFightLogDetail::MemberDestroyed: result = {"ID_FIGHTLOG_DESTROYED", "destroyed"}; break;
        case SFightLogDetail::StackDestroyed: result = {"ID_DAMAGE_DESTROYED", "destroyed"}; break;
        default: break;
        }
        row.text = m_looks.Text(result.key);
        row.colour = m_looks.StyleColour(result.style, d.player);
    }

    const std::vector<SFightLogEntry>& m_log;
    const IFightLogLooks& m_looks;
    STooltipContent& m_content;
};

} // namespace

SFightLogSpot LocateFightLogRows(const std::vector<SFightLogEntry>& log, int focusId, int& first)
{
    if (focusId != 0) {
        int header = 0;
        for (const SFightLogEntry& entry : log) {
            const int end = header + 1 + static_cast<int>(entry.details.size());
            if (entry.attackerId == focusId) {
                // A block that fits ends at the bottom of the view: header row 12 with three
                // details gives end 16, so a view of ten rows would start at 6. A longer block
                // starts at its header. The attacker's first entry decides; without one, first
                // stays as passed.
                first = end - header > FightLogViewRows ? header : std::max(end - FightLogViewRows, 0);
                break;
            }
            header = end;
        }
    }
    SFightLogSpot spot;
    int header = 0;
    for (std::size_t e = 0; e < log.size(); ++e) {
        const int end = header + 1 + static_cast<int>(log[e].details.size());
        // Since end is one past the entry's last row, this also accepts the entry just before
        // first. With two details and first = 3, entry 0 is chosen with detail 2, one too many,
        // and Normalise in BuildFightLogView turns that into entry 1's header.
        if (spot.entry < 0 && end >= first) {
            spot.entry = static_cast<int>(e);
            spot.header = first == header;
            spot.detail = spot.header ? -1 : first - header - 1;
        }
        header = end;
    }
    spot.rows = header;
    return spot;
}

SFightLogView BuildFightLogView(const std::vector<SFightLogEntry>& log, int focusId, int first, bool moveBar,
                                const IFightLogLooks& looks)
{
    SFightLogView view;
    view.first = std::max(first, 0);
    SFightLogSpot spot = LocateFightLogRows(log, focusId, view.first);
    view.maximum = std::max(spot.rows - FightLogViewRows, 0);
    if (moveBar && view.first > view.maximum) {
        view.first = view.maximum;
        // The focus is passed as 0 so that it cannot replace the clamped first row.
        spot = LocateFightLogRows(log, 0, view.first);
    }
    // Without moveBar a first row past the end of the log also lands here.
    if (spot.rows == 0 || view.first >= spot.rows || spot.entry < 0) {
        STooltipRow line;
        line.element = Fields().ids[Header][0];
        line.text = looks.Text("ID_FIGHTLOG_NO_ENTRIES");
        view.content.rows.push_back(std::move(line));
        return view;
    }
    SCursor start{static_cast<std::size_t>(spot.entry), spot.detail};
    start.Normalise(log);
    // Near the log's end fewer rows remain than the view holds: 12 rows in total seen from row 5
    // leave 7.
    const int rows = std::min(FightLogViewRows, spot.rows - view.first);
    view.content.rows.reserve(static_cast<std::size_t>(rows) * 4);
    CColumnFiller filler(log, looks, view.content);
    for (EColumn column : {Units, Result, Damage, Remark}) {
        filler.Fill(column, start, rows);
    }
    return view;
}

} // namespace Korvath::Game::Gui
