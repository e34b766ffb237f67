/*
 * Checks how a user file's path is joined from the documents folder, the program's folders, an
 * optional subfolder and the file name, and that asking for the path touches the disk only on
 * request.
 */
#include "engine/filesystem/UserDocumentsPath.h"

#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using FileSystem::UserBaseFolder;
using FileSystem::UserDocumentsPath;

TEST(UserDocumentsPath, CreatesTheFoldersOnlyWhenAsked)
{
    Support::CSandboxFolder folder;
    const std::string program = folder.DocumentsPath() + "/Quillstone/Dravmoor DEMO/";

    EXPECT_EQ(UserDocumentsPath("a.sav", "saves", UserBaseFolder, false), program + "saves/a.sav");
    // Tests the topmost folder of the program's path, so no level below it can have been made
    // either.
    EXPECT_FALSE(std::filesystem::exists(folder.DocumentsPath() + "/Quillstone"));

    EXPECT_EQ(UserDocumentsPath("a.sav", "saves", UserBaseFolder, true), program + "saves/a.sav");
    EXPECT_TRUE(std::filesystem::is_directory(program + "saves"));
    // Creation stops at the folders; the file is left to whoever opens the path.
    EXPECT_FALSE(std::filesystem::exists(program + "saves/a.sav"));
}

TEST(UserDocumentsPath, WithoutSubFolderNamesTheProgramFolder)
{
    Support::CSandboxFolder folder;
    EXPECT_EQ(UserDocumentsPath("settings.dvm", "", UserBaseFolder, false),
              folder.DocumentsPath() + "/Quillstone/Dravmoor DEMO/settings.dvm");
}

} // namespace
