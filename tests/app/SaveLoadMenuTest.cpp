// The save and load menu over a real folder: pages of twelve, oldest first,
// only saves listed, and saving, overwriting and deleting that never lose a
// game.
#include "app/CSaveLoadMenu.h"

#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Korvath::App;
namespace fs = std::filesystem;

// Gives a time counted in seconds from 09:00:00 on 7 March 2009; At(65) is 09:01:05. The month is
// stored from 0 and the year from 1900, hence 2 and 109.
std::tm At(int second)
{
    std::tm when{};
    when.tm_mday = 7;
    when.tm_mon = 2;
    when.tm_year = 109;
    when.tm_hour = 9;
    when.tm_min = second / 60;
    when.tm_sec = second % 60;
    return when;
}

class SaveLoadMenuTest : public testing::Test {
protected:
    // A save file whose time orders it (tmpfs has no birth time).
    void Put(const std::string& name, int age, const std::string& bytes = "save")
    {
        // The stream is a temporary and closes at the end of this statement, so the final write
        // cannot overwrite the time set below.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        // A larger age means a newer file: age 0 lies 1000 seconds back and age 12 lies 988 back.
        // The files get distinct times without any waiting.
        const fs::file_time_type when = fs::file_time_type::clock::now() - std::chrono::seconds(1000 - age);
        fs::last_write_time(Path(name), when);
    }
    std::string Path(const std::string& name) const { return m_folder.Path() + "/" + name; }
    bool Exists(const std::string& name) const { return fs::exists(Path(name)); }

    // A save that writes its bytes, as the game's would.
    static bool WriteSave(const std::string& path)
    {
        std::ofstream file(path, std::ios::binary);
        file << "new";
        return static_cast<bool>(file);
    }

    Support::CTempFolder m_folder;
    // Built from the folder's path, so it has to stay declared after m_folder.
    CSaveLoadMenu m_menu{m_folder.Path()};
};

TEST_F(SaveLoadMenuTest, ThirteenSavesPageAsTwelveAndOne)
{
    // The same number sets the name's second and the file's age, so save 0 is the oldest and
    // belongs in the first row.
    for (int i = 0; i < 13; ++i) {
        Put(MakeSaveNames("M", At(i)).file, i);
    }
    m_menu.Open(true, {});
    SSaveLoadPage page = m_menu.Fill();
    ASSERT_EQ(page.rows.size(), 12u);
    EXPECT_EQ(page.rows[0].caption, DisplayNameOfSaveFile(MakeSaveNames("M", At(0)).file));
    EXPECT_TRUE(page.forwardEnabled);
    EXPECT_FALSE(page.backEnabled);
    m_menu.PageForward();
    page = m_menu.Fill();
    // The second page holds what is left, 13 - 12 = 1, and that is the newest save.
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].caption, DisplayNameOfSaveFile(MakeSaveNames("M", At(12)).file));
    EXPECT_FALSE(page.forwardEnabled);
    EXPECT_TRUE(page.backEnabled);
}

TEST_F(SaveLoadMenuTest, F4_OnlySavesAreListedWithAutosaves)
{
    Put("notes.txt", 0);
    Put(".x.sav.tmp", 1);
    Put(".hidden.sav", 2);
    fs::create_directory(Path("d.sav"));
    Put("M-07-03-2009-09-00-00.sav", 3);
    Put("autosave-07-03-2009-09-00-01.sav", 4);
    m_menu.Open(true, {});
    const SSaveLoadPage page = m_menu.Fill();
    // The text file, the unfinished and the hidden save and the folder d.sav are all passed over,
    // which leaves the two real saves.
    ASSERT_EQ(page.rows.size(), 2u);
    // The autosave is in row 1 because its age, 4, makes it newer than the mission save with 3.
    // Names of listed files keep their extension.
    EXPECT_EQ(page.rows[1].caption, "autosave - 07.03.2009 09:00:01.sav");
}

TEST_F(SaveLoadMenuTest, LoadModeChoosesTheRowsFileAndDeletingTheOnlySaveDisablesLoadAndDelete)
{
    Put("M-07-03-2009-09-00-00.sav", 0);
    m_menu.Open(true, {});
    // A save in the list is not enough; loading needs a selected row.
    EXPECT_FALSE(m_menu.Fill().loadEnabled);
    m_menu.SelectRow(0);
    SSaveLoadPage page = m_menu.Fill();
    EXPECT_TRUE(page.loadEnabled);
    EXPECT_TRUE(page.deleteEnabled);
    EXPECT_TRUE(page.rows[0].selected);
    EXPECT_EQ(page.currentSave, "M - 07.03.2009 09:00:00.sav");
    // The page shows the readable name, but the path still leads to the real file on disk.
    EXPECT_EQ(m_menu.LoadPath(), Path("M-07-03-2009-09-00-00.sav"));
    EXPECT_TRUE(m_menu.DeleteSaveGame());
    page = m_menu.Fill();
    EXPECT_TRUE(page.rows.empty());
    EXPECT_FALSE(page.loadEnabled);
    EXPECT_FALSE(page.deleteEnabled);
    // With the selection gone, the path is empty and not just the folder's name.
    EXPECT_EQ(m_menu.LoadPath(), "");
}

TEST_F(SaveLoadMenuTest, F1_OverwriteWritesFirstAndKeepsTheOldFileWhenTheSaveFails)
{
    Put("M-07-03-2009-09-00-00.sav", 0, "old");
    m_menu.Open(false, MakeSaveNames("M", At(5)));
    // Rows are chosen by their index on the page, so the page is filled before one is selected.
    // The page itself is not needed here.
    static_cast<void>(m_menu.Fill());
    m_menu.SelectRow(0);
    // With a row selected, saving means overwriting it. The writer fails, so the selected file
    // must not have been removed before the new one was written.
    EXPECT_FALSE(m_menu.SaveGame([](const std::string&) { return false; }));
    EXPECT_TRUE(Exists("M-07-03-2009-09-00-00.sav"));

    m_menu.SetSaveNames(MakeSaveNames("M", At(6)));
    static_cast<void>(m_menu.Fill());
    m_menu.SelectRow(0);
    // An overwrite does not reuse the old name: the game is written under the new time, 09:00:06,
    // and the selected file is then removed.
    EXPECT_TRUE(m_menu.SaveGame(&SaveLoadMenuTest::WriteSave));
    EXPECT_FALSE(Exists("M-07-03-2009-09-00-00.sav"));
    EXPECT_TRUE(Exists("M-07-03-2009-09-00-06.sav"));
}

TEST_F(SaveLoadMenuTest, F1_ASavesFolderClosedToNewFilesKeepsTheSelectedFile)
{
    Put("M-07-03-2009-09-00-00.sav", 0, "old");
    m_menu.Open(false, MakeSaveNames("M", At(5)));
    static_cast<void>(m_menu.Fill());
    m_menu.SelectRow(0);
    // Without write permission on the folder no file can be created in it or removed from it,
    // though existing ones can still be read.
    fs::permissions(m_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Some users, such as root, are not held back by permissions, and for them the case cannot be
    // set up. Rights are restored before skipping, because the skip leaves the test at once and
    // the folder still has to be cleaned up.
    if (WriteSave(Path("probe"))) {
        fs::permissions(m_folder.Path(), fs::perms::owner_all);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    EXPECT_FALSE(m_menu.SaveGame(&SaveLoadMenuTest::WriteSave));
    // Restored before the checks so the temporary folder can be deleted whatever they find.
    fs::permissions(m_folder.Path(), fs::perms::owner_all);
    std::ifstream old(Path("M-07-03-2009-09-00-00.sav"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
}

TEST_F(SaveLoadMenuTest, F2_DeleteGoesByNameAfterTheListChanged)
{
    Put("M-07-03-2009-09-00-10.sav", 10);
    m_menu.Open(true, {});
    static_cast<void>(m_menu.Fill());
    m_menu.SelectRow(0);
    // An older file arrives meanwhile and takes row 0.
    Put("M-07-03-2009-09-00-01.sav", 1);
    // The refill moves the selected file from row 0 to row 1. Deleting by row would hit the older
    // file; the selection has to follow the name.
    static_cast<void>(m_menu.Fill());
    EXPECT_TRUE(m_menu.DeleteSaveGame());
    EXPECT_FALSE(Exists("M-07-03-2009-09-00-10.sav"));
    EXPECT_TRUE(Exists("M-07-03-2009-09-00-01.sav"));
}

TEST_F(SaveLoadMenuTest, F2_ASelectedFileThatVanishedIsNoSelection)
{
    Put("M-07-03-2009-09-00-00.sav", 0);
    m_menu.Open(true, {});
    static_cast<void>(m_menu.Fill());
    m_menu.SelectRow(0);
    fs::remove(Path("M-07-03-2009-09-00-00.sav"));
    // The selection is checked against the folder, so a file removed behind the menu's back counts
    // as none and there is nothing to delete.
    EXPECT_EQ(m_menu.CheckedSelection(), "");
    EXPECT_FALSE(m_menu.DeleteSaveGame());
    m_menu.SelectRow(5); // stale row
    EXPECT_EQ(m_menu.GetSelectedDisplay(), "");
}

TEST_F(SaveLoadMenuTest, F2_OpeningClearsTheSelectionInEitherMode)
{
    Put("M-07-03-2009-09-00-00.sav", 0);
    for (bool load : {true, false}) {
        m_menu.Open(load, MakeSaveNames("M", At(1)));
        static_cast<void>(m_menu.Fill());
        m_menu.SelectRow(0);
        m_menu.Open(load, MakeSaveNames("M", At(1)));
        // A disabled delete button shows that the row selected before reopening was forgotten. The
        // mode is printed on failure.
        EXPECT_FALSE(m_menu.Fill().deleteEnabled) << load;
    }
}

TEST_F(SaveLoadMenuTest, F3_TwoSavesInARowGiveTwoFiles)
{
    m_menu.Open(false, MakeSaveNames("M", At(1)));
    EXPECT_TRUE(m_menu.SaveGame(&SaveLoadMenuTest::WriteSave));
    // The names carry the time, so a fresh set is needed before each save; with no row selected,
    // the second save must leave the first one's file in place.
    m_menu.SetSaveNames(MakeSaveNames("M", At(2)));
    EXPECT_TRUE(m_menu.SaveGame(&SaveLoadMenuTest::WriteSave));
    EXPECT_TRUE(Exists("M-07-03-2009-09-00-01.sav"));
    EXPECT_TRUE(Exists("M-07-03-2009-09-00-02.sav"));
}

} // namespace
