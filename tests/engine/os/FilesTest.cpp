/*
 * Runs the file helpers on real files in temporary folders, with names that differ in case, kind
 * and existence. The expected failures come back as plain values: false, an empty list or an empty
 * optional.
 */
#include "engine/os/Files.h"

#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const std::vector<Os::SFolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const Os::SFolderEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

TEST(Files, OnlyRegularFilesAreFiles)
{
    Support::CTempFolder temp;
    // Writing the file also makes the folder sub, which the checks below rely on.
    temp.WriteFile("sub/file.txt", "abc");
    EXPECT_TRUE(Os::IsRegularFile(temp / "sub/file.txt"));
    EXPECT_FALSE(Os::IsRegularFile(temp / "sub"));
    EXPECT_FALSE(Os::IsRegularFile(temp / "missing"));
    EXPECT_FALSE(Os::IsRegularFile(""));
    EXPECT_TRUE(Os::IsFolder(temp / "sub"));
    EXPECT_FALSE(Os::IsFolder(temp / "sub/file.txt"));
    EXPECT_TRUE(Os::PathExists(temp / "sub"));
}

TEST(Files, BackslashesBecomeSlashes)
{
    EXPECT_EQ(Os::NormalizePath("data\\levels\\level_1.lvl"), "data/levels/level_1.lvl");
    EXPECT_EQ(Os::NormalizePath("already/fine"), "already/fine");
}

TEST(Files, ListingIsSortedAndMatchedWithoutRegardToCase)
{
    Support::CTempFolder temp;
    for (const char* name : {"b.wav", "A.WAV", "c.Wav", "a.txt", "B2.wav"}) {
        temp.WriteFile(std::string("voices/") + name, "x");
    }
    // The name of this folder matches the pattern too, so it has to be listed, but marked as a
    // folder.
    temp.WriteFile("voices/folder.wav/inner", "x");

    const auto entries = Os::ListFolder(temp / "voices", "*.wav");
    // Case counts neither for the match nor for the order. b.wav comes before B2.wav because a dot
    // sorts below a digit, and a.txt is left out by the pattern.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"A.WAV", "b.wav", "B2.wav", "c.Wav", "folder.wav"}));
    EXPECT_TRUE(entries.back().isFolder);
    EXPECT_FALSE(entries.back().isRegularFile);
    EXPECT_TRUE(entries.front().isRegularFile);
    EXPECT_EQ(entries.front().size, 1u);
    // The fallback of -1 keeps an empty optional from being read if the time is not available.
    EXPECT_EQ(entries.front().created, Os::FileCreationTime(temp / "voices/A.WAV").value_or(-1));

    EXPECT_TRUE(Os::ListFolder(temp / "missing", "*").empty());
}

TEST(Files, ListingNeverShowsDotEntries)
{
    Support::CTempFolder temp;
    temp.WriteFile("only", "x");
    EXPECT_EQ(Names(Os::ListFolder(temp.Path(), "*")), std::vector<std::string>{"only"});
}

TEST(Files, CreateRenameDelete)
{
    Support::CTempFolder temp;
    EXPECT_TRUE(Os::CreateFolder(temp / "new"));
    EXPECT_FALSE(Os::CreateFolder(temp / "new")); // exists already
    // Only the last part of a path is created, so the missing parent makes the call fail.
    EXPECT_FALSE(Os::CreateFolder(temp / "no/parents"));

    temp.WriteFile("old", "old");
    temp.WriteFile("next", "next");
    // The target exists already and is replaced: afterwards old holds the text of next, and the
    // name next is gone.
    EXPECT_TRUE(Os::RenameFile(temp / "next", temp / "old"));
    EXPECT_EQ(temp.ReadFile("old"), "next");
    EXPECT_FALSE(Os::PathExists(temp / "next"));

    EXPECT_TRUE(Os::DeleteFile(temp / "old"));
    // The first call removed the file, and deleting a missing file reports failure.
    EXPECT_FALSE(Os::DeleteFile(temp / "old"));
}

TEST(Files, CreationTimeExistsOnlyForExistingPaths)
{
    Support::CTempFolder temp;
    temp.WriteFile("a", "x");
    const auto created = Os::FileCreationTime(temp / "a");
    ASSERT_TRUE(created.has_value());
    EXPECT_GT(*created, 0);
    EXPECT_FALSE(Os::FileCreationTime(temp / "missing").has_value());
}

} // namespace
