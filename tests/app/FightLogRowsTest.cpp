// The fight log's rows over plain entries: the bar's maximum, the view that
// follows the focused attack, the four aligned columns with their texts and
// colours, and the faults of a first row past the end and of more headers
// than fields.
#include "app/FightLogRows.h"

#include "engine/core/GwidHash.h"
#include "game/world/SFightLogEntry.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Keys come back as themselves; colours name their style and side.
class CPlainLooks final : public IFightLogLooks {
public:
    std::string Text(const std::string& key) const override { return key; }
    // The prototype is ignored, so the entries built below need none.
    std::string UnitName(const Korvath::Prototypes::CPrototypeUnit*) const override { return "Unit"; }
    uint32_t StyleColour(const std::string& style, const CPlayer* player) const override
    {
        // The player is compared with null and not read: the low byte is 1 without a player and 2
        // with one.
        const uint32_t side = player == nullptr ? 0x01u : 0x02u;
        // The second byte is the length of the style name, so 0xFF000601 means a style of six
        // characters without a player and 0xFF000902 one of nine characters with a player. Two
        // styles of equal length cannot be told apart here.
        return 0xFF000000u | (static_cast<uint32_t>(style.size()) << 8) | side;
    }
};

// Entries of the given detail counts, attacker ids 1, 2, ...
std::vector<SFightLogEntry> Log(const std::vector<int>& details)
{
    std::vector<SFightLogEntry> log;
    for (std::size_t i = 0; i < details.size(); ++i) {
        SFightLogEntry entry;
        // Ids start at 1, so the 0 that tests pass as the focused attack matches no entry.
        entry.attackerId = static_cast<int>(i) + 1;
        entry.attackerMembers = 3;
        entry.targetMembers = 2;
        // Only the number of details counts. With its header an entry of n details fills n + 1
        // rows, so {5, 6} makes 6 + 7 = 13 rows.
        entry.details.resize(static_cast<std::size_t>(details[i]));
        log.push_back(std::move(entry));
    }
    return log;
}

GWID Field(const char* stem, int p)
{
    return GwidHash((std::string(stem) + std::to_string(p)).c_str());
}

// Returns the first row for the element, or null if the view has none. The pointer leads into the
// view's own rows, so it is valid only as long as that view, and its address also tells the row's
// position.
const STooltipRow* Find(const SFightLogView& view, GWID element)
{
    for (const STooltipRow& row : view.content.rows) {
        if (row.element == element) {
            return &row;
        }
    }
    return nullptr;
}

const CPlainLooks looks;

TEST(FightLog, EmptyLogShowsTheNoEntriesLine)
{
    const SFightLogView view = BuildFightLogView({}, 0, 0, true, looks);
    ASSERT_EQ(view.content.rows.size(), 1u);
    // This line uses the field name without a number, unlike the headers of real entries.
    EXPECT_EQ(view.content.rows[0].element, GwidHash("GWID_LABELFIELD_FIGHTLOGUNITS"));
    EXPECT_EQ(view.content.rows[0].text, "ID_FIGHTLOG_NO_ENTRIES");
    EXPECT_EQ(view.maximum, 0);
}

TEST(FightLog, BarMaximumFollowsTheRowCount)
{
    // Twelve rows fit on the screen and the maximum is what lies beyond them: {11} makes 12 rows
    // and gives 0, {12} makes 13 and gives 1.
    struct SCase {
        std::vector<int> details;
        int maximum;
    } cases[] = {{{11}, 0}, {{5, 5}, 0}, {{12}, 1}, {{5, 6}, 1}};
    for (const SCase& c : cases) {
        const SFightLogView view = BuildFightLogView(Log(c.details), 0, 0, true, looks);
        EXPECT_EQ(view.maximum, c.maximum);
        // Four columns of twelve lines, also when the log has a thirteenth row.
        EXPECT_EQ(view.content.rows.size(), 4u * 12u);
    }
}

TEST(FightLog, FocusOnANewAttackShowsItsLastRowAtTheBottom)
{
    // 20 rows (two entries of 9 details), then an attack of 3 details: rows 12..23.
    const SFightLogView view = BuildFightLogView(Log({9, 9, 3}), 3, 0, true, looks);
    // The focused attack ends on row 23, and twelve lines ending there start at 23 - 11 = 12. With
    // 24 rows that is also the bar's maximum.
    EXPECT_EQ(view.first, 12);
    EXPECT_EQ(view.maximum, 12);
    // Row 12 is the second entry's 2nd detail; the header of the third is row 20 (p = 9).
    EXPECT_NE(Find(view, Field("GWID_LABELFIELD_FIGHTLOGUNITS", 1)), nullptr);
    EXPECT_EQ(Find(view, Field("GWID_LABELFIELD_FIGHTLOGUNITCOLUMN", 9)), nullptr);
    // Header fields are numbered by their order in the view, not by line, and this view holds just
    // one header.
    EXPECT_EQ(Find(view, Field("GWID_LABELFIELD_FIGHTLOGUNITS", 2)), nullptr);
}

TEST(FightLog, ALongEntryInFocusStartsWithItsHeader)
{
    // The second entry fills rows 3 to 18, sixteen in all. Aligned to the bottom, the view would
    // start at row 7 and cut off the header, so it starts at row 3 instead.
    const SFightLogView view = BuildFightLogView(Log({2, 15}), 2, 0, true, looks);
    EXPECT_EQ(view.first, 3);
    ASSERT_FALSE(view.content.rows.empty());
    EXPECT_EQ(view.content.rows[0].element, Field("GWID_LABELFIELD_FIGHTLOGUNITS", 1));
    // The numbers in brackets are the member counts that Log sets, 3 for the attacker and 2 for
    // the target.
    EXPECT_EQ(view.content.rows[0].text, "ID_TOOLTIPTEXT_ATTACK Unit (3)  ID_FIGHTLOG_ON Unit (2)");
}

TEST(FightLog, ColumnsStayAlignedAndOnlyTheFirstRowIsPlaced)
{
    // A view starting mid-entry: two detail rows, then the next header on p = 3.
    const SFightLogView view = BuildFightLogView(Log({3, 1}), 0, 2, false, looks);
    // The log has 4 + 2 = 6 rows, and starting at row 2 leaves four lines in each of the four
    // columns.
    ASSERT_EQ(view.content.rows.size(), 4u * 4u);
    const STooltipRow* header = Find(view, Field("GWID_LABELFIELD_FIGHTLOGUNITS", 1));
    ASSERT_NE(header, nullptr);
    // Rows are stored column by column, so index 2 is the third line of the first column.
    // Comparing addresses proves the position as well as the element.
    EXPECT_EQ(header, &view.content.rows[2]);
    const float xs[] = {0.0f, 130.0f, 240.0f, 275.0f};
    for (std::size_t column = 0; column < 4; ++column) {
        const STooltipRow& top = view.content.rows[column * 4];
        // Layout 1 marks the row that opens a new column. The first column needs no such mark, and
        // the rows below a top row keep 0.
        EXPECT_EQ(top.layout, column == 0 ? 0 : 1) << column;
        EXPECT_EQ(top.x, xs[column]);
        for (std::size_t line = 1; line < 4; ++line) {
            EXPECT_EQ(view.content.rows[column * 4 + line].layout, 0);
            // A cell with nothing to show still carries a text, so every column keeps the same
            // number of lines.
            EXPECT_FALSE(view.content.rows[column * 4 + line].text.empty());
        }
    }
}

TEST(FightLog, TextsAndColoursByKind)
{
    std::vector<SFightLogEntry> log = Log({5});
    SFightLogDetail* d = log[0].details.data();
    d[0] = {"", nullptr, nullptr, -1, SFightLogDetail::Missed};
    d[1] = {"heavy", nullptr, nullptr, 25, SFightLogDetail::Hit};
    d[2] = {"", reinterpret_cast<CPlayer*>(&log), nullptr, 7, SFightLogDetail::Explosion};
    d[3] = {"", nullptr, nullptr, -1, SFightLogDetail::MemberDestroyed};
    d[4] = {"", nullptr, nullptr, -1, SFightLogDetail::StackDestroyed};
    const SFightLogView view = BuildFightLogView(log, 0, 0, true, looks);
    auto at = [&](const char* stem, int p) { return *Find(view, Field(stem, p)); };
    // Detail i is on line i + 2. A damage of -1 leaves the damage and remark cells with the filler
    // text, while 25 and 7 are shown with a remark. The two destroyed kinds also colour the unit's
    // name like the result.
    struct SCase {
        int p;
        std::string result;
        uint32_t resultColour;
        std::string damage;
        std::string remark;
        uint32_t unitColour;
    } cases[] = {
        {2, "ID_DAMAGE_MISSED", 0xFF000601u, "no_text_but_dont_skip", "no_text_but_dont_skip", FightLogWhite},
        {3, "ID_DAMAGE_heavy", 0xFF000501u, "25", "ID_TOOLTIPTEXT_DAMAGE", FightLogWhite},
        {4, "ID_DAMAGE_EXPLOSION", 0xFF000902u, "7", "ID_TOOLTIPTEXT_DAMAGE", FightLogWhite},
        {5, "ID_FIGHTLOG_DESTROYED", 0xFF000901u, "no_text_but_dont_skip", "no_text_but_dont_skip", 0xFF000901u},
        {6, "ID_DAMAGE_DESTROYED", 0xFF000901u, "no_text_but_dont_skip", "no_text_but_dont_skip", 0xFF000901u},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(at("GWID_LABELFIELD_FIGHTLOGUNITCOLUMN", c.p).text, "Unit: ");
        EXPECT_EQ(at("GWID_LABELFIELD_FIGHTLOGUNITCOLUMN", c.p).colour, c.unitColour);
        EXPECT_EQ(at("GWID_LABELFIELD_FIGHTLOGDAMAGETYPECOLUMN", c.p).text, c.result);
        EXPECT_EQ(at("GWID_LABELFIELD_FIGHTLOGDAMAGETYPECOLUMN", c.p).colour, c.resultColour);
        EXPECT_EQ(at("GWID_LABELFIELD_FIGHTLOGDAMAGECOLUMN", c.p).text, c.damage);
        // The damage column has one colour for all kinds, even where it holds the filler text.
        EXPECT_EQ(at("GWID_LABELFIELD_FIGHTLOGDAMAGECOLUMN", c.p).colour, FightLogDamageColour);
        EXPECT_EQ(at("GWID_LABELFIELD_FIGHTLOGREMARKCOLUMN", c.p).text, c.remark);
    }
}

TEST(FightLog, ScrollingKeepsTheBarValue)
{
    // One entry of 19 details makes 20 rows, so the maximum is 20 - 12 = 8 and the requested 5
    // lies within it.
    const SFightLogView view = BuildFightLogView(Log({19}), 0, 5, false, looks);
    EXPECT_EQ(view.first, 5);
    EXPECT_EQ(view.maximum, 8);
}

TEST(FightLog, F6_FirstRowAtOrPastTheEndShowsOneLine)
{
    // 20 rows with the bar at 8, then the log cut to 8 rows; a scroll message.
    const SFightLogView scrolled = BuildFightLogView(Log({7}), 0, 8, false, looks);
    // Eight rows end at row 7. With the bar not being moved, the first row 8 is taken as given and
    // nothing is left to show but the one line.
    ASSERT_EQ(scrolled.content.rows.size(), 1u);
    EXPECT_EQ(scrolled.content.rows[0].text, "ID_FIGHTLOG_NO_ENTRIES");
    // Moving the bar keeps it within its maximum and shows the rows again.
    const SFightLogView moved = BuildFightLogView(Log({7}), 0, 8, true, looks);
    // Eight rows fit on the screen, so the maximum is 0 and the requested 8 is pulled back to 0.
    EXPECT_EQ(moved.first, 0);
    EXPECT_EQ(moved.content.rows.size(), 4u * 8u);
}

TEST(FightLog, F7_MoreHeadersThanFieldsKeepTheirLinesEmpty)
{
    // Twelve entries without details make twelve rows, all of them headers.
    const SFightLogView view = BuildFightLogView(Log(std::vector<int>(12, 0)), 0, 0, true, looks);
    ASSERT_EQ(view.content.rows.size(), 4u * 12u);
    for (int k = 1; k <= FightLogHeaderFields; ++k) {
        EXPECT_NE(Find(view, Field("GWID_LABELFIELD_FIGHTLOGUNITS", k)), nullptr) << k;
    }
    EXPECT_EQ(Find(view, Field("GWID_LABELFIELD_FIGHTLOGUNITS", 7)), nullptr);
    // The seventh line gets a unit field with the filler text in place of a header, which keeps
    // the first column at twelve lines.
    EXPECT_EQ(view.content.rows[6].element, Field("GWID_LABELFIELD_FIGHTLOGUNITCOLUMN", 7));
    EXPECT_EQ(view.content.rows[6].text, "no_text_but_dont_skip");
}

} // namespace
