// The saves folder: what counts as a save, the autosave's name and its
// rotation, with the faults of the rotation and of stale files mended.
#include "app/saves/SaveFolder.h"

#include "engine/os/Files.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using Korvath::App::ListSaves;
using Korvath::App::MakeAutosaveName;
using Korvath::App::RemoveStaleStagingFiles;
using Korvath::App::SSaveFile;
using Korvath::App::WriteAutosave;

namespace {

// Takes the date as people write it and converts it to tm's counting, months from 0 and years from
// 1900: April 2024 is passed as 4 and 2024 and stored as 3 and 124.
std::tm Time(int day, int month, int year, int hour, int minute, int second)
{
    std::tm time{};
    time.tm_mday = day;
    time.tm_mon = month - 1;
    time.tm_year = year - 1900;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

class SaveFolderTest : public ::testing::Test {
protected:
    // Writes a file created strictly after the previous one written here: the
    // file system's clock is coarse, so a file made in the same tick is made
    // again until its creation time moves on.
    bool WriteNewer(const std::string& path)
    {
        // The attempts are bounded so that a clock that never moves on fails the test instead of
        // hanging it.
        for (int attempt = 0; attempt < 1000000; ++attempt) {
            // Deleted first because rewriting an existing file would keep its old creation time.
            // The result is ignored, as there may be nothing to delete yet.
            static_cast<void>(Os::DeleteFile(path));
            // WriteFile takes a name relative to the temporary folder, so the folder's path and
            // one separator are cut off; the path given must therefore lie inside m_folder.
            m_folder.WriteFile(path.substr(m_folder.Path().size() + 1), "save");
            // A creation time that cannot be read counts as 0, which is never later than
            // m_lastCreated, so the file is made again.
            const int64_t created = Os::FileCreationTime(path).value_or(0);
            if (created > m_lastCreated) {
                m_lastCreated = created;
                return true;
            }
        }
        return false;
    }

    // Keeps the order ListSaves returns, so comparing the result checks the order as well as the
    // names.
    std::vector<std::string> Names(const std::string& pattern = "*.sav") const
    {
        std::vector<std::string> names;
        for (const SSaveFile& save : ListSaves(m_folder.Path(), pattern)) {
            names.push_back(save.name);
        }
        return names;
    }

    // Passes WriteNewer as the writer, so each autosave is created measurably later than the one
    // before and the rotation has a clear oldest file.
    bool Autosave(const std::tm& now)
    {
        return WriteAutosave(m_folder.Path(), now, [this](const std::string& path) { return WriteNewer(path); });
    }

    Support::CTempFolder m_folder;
    // Creation time of the last file WriteNewer made; it only grows within a test.
    int64_t m_lastCreated = 0;
};

TEST_F(SaveFolderTest, NameIsDayMonthYearAndTime)
{
    EXPECT_EQ("autosave-05-03-2024-09-07-03.sav", MakeAutosaveName(Time(5, 3, 2024, 9, 7, 3)));
    EXPECT_EQ("autosave-31-12-1999-23-59-59.sav", MakeAutosaveName(Time(31, 12, 1999, 23, 59, 59)));
}

TEST_F(SaveFolderTest, ListIsOldestFirstWhateverTheNames)
{
    ASSERT_TRUE(WriteNewer(m_folder / "b.sav"));
    ASSERT_TRUE(WriteNewer(m_folder / "c.sav"));
    ASSERT_TRUE(WriteNewer(m_folder / "a.sav"));
    m_folder.WriteFile("notes.txt", "x");

    // The files come back as they were created, b, c, a, and notes.txt is left out by the pattern.
    EXPECT_EQ((std::vector<std::string>{"b.sav", "c.sav", "a.sav"}), Names());
    // The pattern's upper-case extension still finds the lower-case files.
    const std::vector<SSaveFile> saves = ListSaves(m_folder.Path(), "*.SAV");
    ASSERT_EQ(3u, saves.size());
    EXPECT_EQ(m_folder / "b.sav", saves[0].path);
    EXPECT_LT(saves[0].created, saves[1].created);
}

TEST_F(SaveFolderTest, FourTurnsKeepThreeAndDropTheOldestCreated)
{
    // Name order differs from creation order: only creation decides.
    const std::tm turns[] = {Time(28, 4, 2024, 10, 0, 0), Time(3, 4, 2024, 10, 5, 0), Time(15, 4, 2024, 10, 9, 0),
                             Time(9, 4, 2024, 10, 12, 0)};
    // The fourth save pushes out the first, 28-04, although its name sorts last of the four; a
    // rotation by name would have dropped 03-04 instead.
    for (const std::tm& turn : turns) {
        ASSERT_TRUE(Autosave(turn));
    }

    EXPECT_EQ((std::vector<std::string>{"autosave-03-04-2024-10-05-00.sav", "autosave-15-04-2024-10-09-00.sav",
                                        "autosave-09-04-2024-10-12-00.sav"}),
              Names());
}

TEST_F(SaveFolderTest, F3_SameNameAgainKeepsTheNewFileAndTwoOthers)
{
    // The clock went back an hour: the fourth save gets the first one's name.
    ASSERT_TRUE(Autosave(Time(27, 10, 2024, 2, 30, 0)));
    ASSERT_TRUE(Autosave(Time(27, 10, 2024, 2, 45, 0)));
    ASSERT_TRUE(Autosave(Time(27, 10, 2024, 2, 50, 0)));
    // This replaces the first file, so just three names exist afterwards and none may be dropped.
    // A rotation that still took 02-30 for the oldest would delete the save it had just written.
    ASSERT_TRUE(Autosave(Time(27, 10, 2024, 2, 30, 0)));

    EXPECT_EQ((std::vector<std::string>{"autosave-27-10-2024-02-45-00.sav", "autosave-27-10-2024-02-50-00.sav",
                                        "autosave-27-10-2024-02-30-00.sav"}),
              Names());
}

TEST_F(SaveFolderTest, F3_FailedSaveDeletesNothing)
{
    // Three autosaves fill the rotation, so a fourth would drop 12:01 if it did not fail.
    for (int minute = 1; minute <= 3; ++minute) {
        ASSERT_TRUE(Autosave(Time(1, 1, 2025, 12, minute, 0)));
    }
    const std::vector<std::string> before = Names();

    // The writer reports failure without creating a file; the rotation must not have made room for
    // it beforehand.
    EXPECT_FALSE(WriteAutosave(m_folder.Path(), Time(1, 1, 2025, 12, 4, 0), [](const std::string&) { return false; }));

    EXPECT_EQ(before, Names());
}

TEST_F(SaveFolderTest, F4_HiddenFilesFoldersAndStagingFilesAreNoSaves)
{
    m_folder.WriteFile(".hidden.sav", "x");
    m_folder.WriteFile(".autosave-01-01-2024-00-00-00.sav.writing", "half a save");
    // Makes a folder whose own name matches the autosave pattern, to show that a matching name
    // alone is not enough.
    m_folder.WriteFile("autosave-x.sav/inside.txt", "x");
    // Ends like a staging file but does not belong to a save, so the clean-up has to leave it
    // alone.
    m_folder.WriteFile(".config.writing", "not ours");
    ASSERT_TRUE(WriteNewer(m_folder / "mine.sav"));

    EXPECT_EQ((std::vector<std::string>{"mine.sav"}), Names());
    EXPECT_EQ((std::vector<std::string>{}), Names("autosave*.sav"));

    // Writing an autosave also clears out stale staging files, which the next checks rely on.
    ASSERT_TRUE(Autosave(Time(2, 2, 2024, 8, 0, 0)));

    EXPECT_FALSE(Os::PathExists(m_folder / ".autosave-01-01-2024-00-00-00.sav.writing"));
    EXPECT_TRUE(Os::IsRegularFile(m_folder / ".config.writing"));
    EXPECT_TRUE(Os::IsRegularFile(m_folder / "autosave-x.sav/inside.txt"));
    EXPECT_TRUE(Os::IsRegularFile(m_folder / ".hidden.sav"));
    // mine.sav stays because the rotation concerns autosaves; the new autosave comes last as the
    // later created.
    EXPECT_EQ((std::vector<std::string>{"mine.sav", "autosave-02-02-2024-08-00-00.sav"}), Names());
    // The count is 0 because the autosave above already removed the one stale file.
    EXPECT_EQ(0, RemoveStaleStagingFiles(m_folder.Path()));
}

} // namespace
