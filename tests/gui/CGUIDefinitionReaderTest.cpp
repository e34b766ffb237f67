// The definition-file reader on a table of tiny files, one row per rule of
// the format, read into fields of every type word.
#include "gui/core/CGUIDefinitionReader.h"

#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using Slot = std::variant<int32_t, uint32_t, int16_t, float, double, GuiRect, GuiPoint, std::string, bool>;

// A field of each type word, filled with a marker that shows when a read
// left it alone.
Slot MakeSlot(int type)
{
    // T_INT and T_LONG share the default branch and T_ULONG shares T_UINT's, so the long types are
    // read into 32-bit fields whatever the width of long on the platform.
    switch (type) {
    case CGUIDefinitionReader::T_UINT:
    case CGUIDefinitionReader::T_ULONG: return uint32_t{99};
    case CGUIDefinitionReader::T_SHORT: return int16_t{99};
    case CGUIDefinitionReader::T_FLOAT: return 99.0f;
    case CGUIDefinitionReader::T_DOUBLE: return 99.0;
    case CGUIDefinitionReader::T_RECT: return GuiRect{9, 9, 9, 9};
    case CGUIDefinitionReader::T_POINT: return GuiPoint{9, 9};
    case CGUIDefinitionReader::T_PCHAR: return std::string("old");
    case CGUIDefinitionReader::T_BOOL: return true;
    default: return int32_t{99};
    }
}

// Hands the reader the address of the value inside the slot. It stays valid as long as the slot is
// neither moved nor given another type. Text also carries its capacity; the other types need just
// the address.
SGUIDestination DestinationOf(Slot& slot, std::size_t textCapacity)
{
    return std::visit(
        [&](auto& value) -> SGUIDestination {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return {&value, textCapacity};
            } else {
                return {&value};
            }
        },
        slot);
}

// Turns a slot into text, so that a table row can state its expected values as strings whatever
// the field types are.
std::string Show(const Slot& slot)
{
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<T, GuiRect> || std::is_same_v<T, GuiPoint>) {
                std::string text;
                for (int32_t number : value) {
                    // The blank goes in front of each number but the first, so a rectangle shows
                    // as "1 2 3 4".
                    text += (text.empty() ? "" : " ") + std::to_string(number);
                }
                return text;
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                char buffer[32];
                // %g drops trailing zeros: 1.5 shows as "1.5" and the untouched marker 99.0 as
                // "99".
                std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
                return buffer;
            } else {
                return std::to_string(value);
            }
        },
        slot);
}

// One file, one read and its result. types and expected run in parallel and need the same length,
// as the test indexes both with one counter.
struct SReaderCase {
    const char* name;
    std::string file;
    const char* record;
    // Content lines to pass after the record's ID line. With 2, the lines A, B and C give the
    // value of C. Comments and empty lines do not count, and the skip ends at the next record.
    unsigned skip;
    std::vector<int> types;
    // Tells whether the record was found, not whether its fields were filled: a record that is cut
    // short is still found, and the fields it lacks keep their markers.
    bool found;
    std::vector<std::string> expected;
    std::size_t textCapacity = CGUIDefinitionReader::ValueCapacity;
};

// The case's name in test listings, not its bytes.
void PrintTo(const SReaderCase& test, std::ostream* out)
{
    *out << test.name;
}

using R = CGUIDefinitionReader;

// Some values worked out: 4278190335 read as a signed int is 4278190335 - 4294967296 = -16776961,
// and 70000 in a short is 70000 - 65536 = 4464. "abcdef>cont" has eleven characters and is joined
// to the next line with a blank, while the seven of "ab>cont" stay as text. In "LongTagX:" the
// colon is the ninth character, so it falls into the value. A second blank between the numbers of
// a point makes the second one 0.
const SReaderCase ReaderCases[] = {
    {"CommentAfterOneBlank", "ID:\tGWID_X\nText:\tHello //c\n", "GWID_X", 0, {R::T_PCHAR}, true, {"Hello"}},
    {"PointOneBlank", "ID:\tGWID_X\nPos:\t3 4\n", "GWID_X", 0, {R::T_POINT}, true, {"3 4"}},
    {"PointTwoBlanks", "ID:\tGWID_X\nPos:\t3  4\n", "GWID_X", 0, {R::T_POINT}, true, {"3 0"}},
    {"ContinuedEleven", "ID:\tGWID_X\nText:\tabcdef>cont\ndef\n", "GWID_X", 0, {R::T_PCHAR}, true, {"abcdef def"}},
    {"MarkerKeptAtSeven",
     "ID:\tGWID_X\nText:\tab>cont\nX:\tdef\n",
     "GWID_X",
     0,
     {R::T_PCHAR, R::T_PCHAR},
     true,
     {"ab>cont", "def"}},
    {"NineCharacterTag", "ID:\tGWID_X\nLongTagX:\tval\n", "GWID_X", 0, {R::T_PCHAR}, true, {":\tval"}},
    {"NameInHeaderNotFound",
     "HEADER:\tHEADER\nName:\tGWID_X\nV:\t1\nDATA:\tDATA\nID:\tGWID_Y\nV:\t2\n",
     "GWID_X",
     0,
     {R::T_INT},
     false,
     {"99"}},
    {"NameInsideRecordNotFound", "ID:\tGWID_A\nX:\tGWID_X\nID:\tGWID_X\nV:\t5\n", "GWID_X", 0, {R::T_INT}, true, {"5"}},
    {"CutShortKeepsOld",
     "ID:\tGWID_X\nA:\t1\nID:\tGWID_Y\nB:\t2\n",
     "GWID_X",
     0,
     {R::T_INT, R::T_INT},
     true,
     {"1", "99"}},
    {"SkipStopsAtNextRecord", "ID:\tGWID_X\nA:\t1\nID:\tGWID_Y\nB:\t2\nC:\t3\n", "GWID_X", 2, {R::T_INT}, true, {"99"}},
    {"EndOfFileKeepsOld", "ID:\tGWID_X\nA:\t1\n", "GWID_X", 0, {R::T_INT, R::T_PCHAR}, true, {"1", "old"}},
    {"CrLf", "ID:\tGWID_X\r\nText:\tHello\r\nN:\t7\r\n", "GWID_X", 0, {R::T_PCHAR, R::T_INT}, true, {"Hello", "7"}},
    {"SkipsLines", "ID:\tGWID_X\nA:\t1\nB:\t2\nC:\t3\n", "GWID_X", 2, {R::T_INT}, true, {"3"}},
    {"CommentsAndEmptyLinesNotCounted", "ID:\tGWID_X\n// note\n\nA:\t7\n", "GWID_X", 0, {R::T_INT}, true, {"7"}},
    {"ByteFFEndsTheFile",
     "ID:\tGWID_X\nA:\t1\xFF"
     "2\nB:\t3\n",
     "GWID_X",
     0,
     {R::T_INT, R::T_INT},
     true,
     {"1", "99"}},
    {"ColourAsIntAndUnsigned",
     "ID:\tGWID_X\nC:\t4278190335\nC:\t4278190335\n",
     "GWID_X",
     0,
     {R::T_INT, R::T_UINT},
     true,
     {"-16776961", "4278190335"}},
    {"EveryTypeWord",
     "ID:\tGWID_X\nI:\t-5\nU:\t7\nS:\t70000\nL:\t-8\nUL:\t9\nF:\t1.5\nD:\t2.25\nR:\t1 2 3 4\nP:\t5 6\nT:\ttext\n"
     "B:\t2\n",
     "GWID_X",
     0,
     {R::T_INT, R::T_UINT, R::T_SHORT, R::T_LONG, R::T_ULONG, R::T_FLOAT, R::T_DOUBLE, R::T_RECT, R::T_POINT,
      R::T_PCHAR, R::T_BOOL},
     true,
     {"-5", "7", "4464", "-8", "9", "1.5", "2.25", "1 2 3 4", "5 6", "text", "1"}},
    {"NumbersBeyondRectAndPoint",
     "ID:\tGWID_X\nR:\t1 2 3 4 5 6\nP:\t7 8 9\n",
     "GWID_X",
     0,
     {R::T_RECT, R::T_POINT},
     true,
     {"1 2 3 4", "7 8"}},
    {"TextCutToCapacity", "ID:\tGWID_X\nT:\tabcdefgh\n", "GWID_X", 0, {R::T_PCHAR}, true, {"abcd"}, 4},
    {"DataLineIsPassed", "HEADER:\tHEADER\nDATA:\tDATA\nID:\tGWID_X\nV:\t4\n", "GWID_X", 0, {R::T_INT}, true, {"4"}},
};

class ReaderTable : public ::testing::TestWithParam<SReaderCase> {};

// Fills the slots with markers, reads the record into them and compares each slot as text. The
// comparison also runs for a record that is not found, where the markers have to be unchanged.
TEST_P(ReaderTable, ReadsTheRecord)
{
    const SReaderCase& row = GetParam();
    Support::CSandboxFolder folder;
    folder.WriteFile("defs.txt", row.file);
    // Filled completely before an address is taken, since a growing vector would move the slots
    // away from the destinations the reader holds.
    std::vector<Slot> slots;
    for (int type : row.types) {
        slots.push_back(MakeSlot(type));
    }
    CGUIDefinitionReader reader;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The last argument is true for the first field alone and marks the start of the field
        // list.
        reader.AddField(row.types[i], DestinationOf(slots[i], row.textCapacity), i == 0);
    }
    // The reader reports a missing record on stderr. The row that expects one would clutter the
    // test output, so the text is caught and dropped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(reader.ReadRecord(row.record, (folder / "defs.txt").c_str(), row.skip), row.found);
    testing::internal::GetCapturedStderr();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(Show(slots[i]), row.expected[i]) << "field " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ReaderTable, ::testing::ValuesIn(ReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The destination allows 10000 characters and the file offers 5000, so the cut has to come from
// the reader's own ValueCapacity. The number after it shows that the rest of the long line is not
// taken for the next field.
TEST(GuiDefinitionReader, ValueLongerThanItsLimitIsCut)
{
    Support::CSandboxFolder folder;
    folder.WriteFile("defs.txt", "ID:\tGWID_X\nT:\t" + std::string(5000, 'a') + "\nN:\t3\n");
    std::string text;
    int32_t number = 0;
    CGUIDefinitionReader reader;
    reader.SetFields("T_PCHAR T_INT", {{&text, 10000}, &number});
    // A bare file name works here because the sandbox folder is the current directory.
    ASSERT_TRUE(reader.ReadRecord("GWID_X", "defs.txt", 0));
    EXPECT_EQ(text.size(), CGUIDefinitionReader::ValueCapacity);
    EXPECT_EQ(number, 3);
}

// Three failed reads give two lines: the missing file is told at its first read and not at its
// second, and the missing record adds the other. The field keeps its 5 throughout.
TEST(GuiDefinitionReader, F7_MissingFileAndRecordAreToldOnceEach)
{
    Support::CSandboxFolder folder;
    folder.WriteFile("defs.txt", "ID:\tGWID_X\nN:\t3\n");
    int32_t number = 5;
    CGUIDefinitionReader reader;
    reader.SetFields("T_INT", {&number});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reader.ReadRecord("GWID_X", "missing.txt", 0));
    EXPECT_FALSE(reader.ReadRecord("GWID_X", "missing.txt", 0));
    EXPECT_FALSE(reader.ReadRecord("GWID_Y", "defs.txt", 0));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(number, 5);
    EXPECT_NE(told.find("missing.txt"), std::string::npos);
    EXPECT_NE(told.find("defs.txt"), std::string::npos);
    EXPECT_NE(told.find("GWID_Y"), std::string::npos);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2);
}

// Text without leading digits reads as zero, as with atoi. "12abc" does not, because its leading
// digits give 12, though it is no plain number.
TEST(GuiDefinitionReader, IntegerReadingOfPictureNames)
{
    EXPECT_TRUE(GuiReadsAsZero("a1"));
    EXPECT_TRUE(GuiReadsAsZero("button.png"));
    EXPECT_FALSE(GuiReadsAsZero("4278190335"));
    EXPECT_FALSE(GuiReadsAsZero("12abc"));
}

// The word may lie anywhere in the name and need not end at an underscore: "ScrollBar" is found
// within SCROLLBARCONTAINER.
TEST(GuiDefinitionReader, ClassWordsAreFoundWithoutRegardToCase)
{
    EXPECT_TRUE(CGUIDefinitionReader::ContainsWordNoCase("ScrollBar", "GWID_SCROLLBARCONTAINER_X"));
    EXPECT_TRUE(CGUIDefinitionReader::ContainsWordNoCase("simplebutton", "GWID_SIMPLEBUTTON_OK"));
    EXPECT_FALSE(CGUIDefinitionReader::ContainsWordNoCase("Table", "GWID_LABELFIELD_X"));
}

} // namespace
