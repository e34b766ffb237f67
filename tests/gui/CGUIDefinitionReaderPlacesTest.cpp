// The reader remembers where it found a record; a file rewritten under the
// same path must still read as a scan from its start would.
#include "gui/core/CGUIDefinitionReader.h"

#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct SRewriteCase {
    const char* name;
    const char* before;
    const char* after;
    const char* record;
    bool found;
    int value;
};

void PrintTo(const SRewriteCase& rewrite, std::ostream* out)
{
    *out << rewrite.name;
}

const SRewriteCase RewriteCases[] = {
    {"RecordMovedFileGrew", "ID:\tGWID_A\nV:\t1\nID:\tGWID_B\nV:\t2\n",
     "ID:\tGWID_C\nV:\t0\nID:\tGWID_A\nV:\t1\nID:\tGWID_B\nV:\t3\n", "GWID_B", true, 3},
    {"SameSizeOtherRecordAtThePlace", "ID:\tGWID_A\nV:\t1\nID:\tGWID_B\nV:\t2\n",
     "ID:\tGWID_B\nV:\t3\nID:\tGWID_A\nV:\t4\n", "GWID_B", true, 3},
    {"SameSizeNameInsideARecordAtThePlace", "ID:\tGWID_A\nV:\t1\nID:\tGWID_X\nV:\t2\n",
     "ID:\tGWID_A\nV:\t1\nXY:\tGWID_X\nV:\t2\n", "GWID_X", false, 99},
    {"Unchanged", "ID:\tGWID_A\nV:\t1\nID:\tGWID_B\nV:\t2\n", "ID:\tGWID_A\nV:\t1\nID:\tGWID_B\nV:\t2\n", "GWID_B",
     true, 2},
};

class DefinitionRewriteTestBase : public testing::Test {
protected:
    void Write(const char* text) const { std::ofstream(m_path, std::ios::binary) << text; }
    // The record's first content line as a number; 99 when not read.
    bool Read(const char* record, int& value)
    {
        value = 99;
        m_reader.SetFields("T_INT", {&value});
        return m_reader.ReadRecord(record, m_path.c_str(), 0);
    }

    Support::CSandboxFolder m_sandbox;
    const std::string m_path = m_sandbox / "Menus.txt";
    CGUIDefinitionReader m_reader;
};

class DefinitionRewriteTest : public DefinitionRewriteTestBase, public testing::WithParamInterface<SRewriteCase> {};

TEST_P(DefinitionRewriteTest, ReadsTheRewrittenFileAsAScanWould)
{
    const SRewriteCase& rewrite = GetParam();
    Write(rewrite.before);
    int value = 0;
    ASSERT_TRUE(Read(rewrite.record, value));
    ASSERT_TRUE(Read(rewrite.record, value)) << "found again at its place";
    Write(rewrite.after);
    EXPECT_EQ(Read(rewrite.record, value), rewrite.found);
    EXPECT_EQ(value, rewrite.value);
}

INSTANTIATE_TEST_SUITE_P(Rewrites, DefinitionRewriteTest, testing::ValuesIn(RewriteCases),
                         [](const testing::TestParamInfo<SRewriteCase>& info) { return std::string(info.param.name); });

// An old file is kept in memory after its first read; writing it again
// gives it a new time, and the same size does not hide the change.
TEST_F(DefinitionRewriteTestBase, AnOldFileRewrittenWithTheSameSizeReadsAnew)
{
    Write("ID:\tGWID_B\nV:\t2\n");
    std::filesystem::last_write_time(m_path, std::filesystem::last_write_time(m_path) - std::chrono::hours(1));
    int value = 0;
    ASSERT_TRUE(Read("GWID_B", value));
    ASSERT_TRUE(Read("GWID_B", value)) << "read from memory";
    EXPECT_EQ(value, 2);
    Write("ID:\tGWID_B\nV:\t3\n");
    EXPECT_TRUE(Read("GWID_B", value));
    EXPECT_EQ(value, 3);
}

// One reader answers many names of one file from a single scan's places,
// each as a scan from the start would.
TEST(DefinitionPlaces, ManyNamesFromOneFileReadAsAScanWould)
{
    Support::CSandboxFolder sandbox;
    const std::string path = sandbox / "Labels.txt";
    // GWID_FIRST heads the file without an ID tag; GWID_LATE appears inside
    // a record before its own; GWID_AFTERDATA follows a DATA line; a HEADER
    // line stops a skip like an ID line; the second GWID_A is never reached.
    std::ofstream(path, std::ios::binary) << "X:\tGWID_FIRST\nV:\t1\n"
                                             "ID:\tGWID_A\nV:\t2\nName:\tGWID_LATE\n"
                                             "D:\tDATA\nX:\tGWID_AFTERDATA\nV:\t3\n"
                                             "H:\tHEADER\nV:\t4\n"
                                             "ID:\tGWID_LATE\nV:\t5 // trailing\n"
                                             "ID:\tGWID_A\nV:\t6\n"
                                             "ID:\tGWID_END\nV:\t7";
    const struct {
        const char* name;
        bool found;
        int value;
    } reads[] = {{"GWID_LATE", true, 5},      {"GWID_A", true, 2},   {"GWID_END", true, 7},
                 {"GWID_FIRST", true, 1},     {"HEADER", true, 4},   {"GWID_MISSING", false, 99},
                 {"GWID_AFTERDATA", true, 3}, {"GWID_LATE", true, 5}};
    CGUIDefinitionReader reader;
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        int value = 99;
        reader.SetFields("T_INT", {&value});
        EXPECT_EQ(reader.ReadRecord(read.name, path.c_str(), 0), read.found);
        EXPECT_EQ(value, read.value);
    }
}

} // namespace
