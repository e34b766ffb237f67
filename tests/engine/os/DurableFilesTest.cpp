/*
 * Flushes a file and a folder to disk; the answer is false for a missing file and for a file
 * passed as a folder.
 */
#include "engine/os/DurableFiles.h"

#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DurableFiles, FlushesWhatExistsAndRefusesTheRest)
{
    Support::CTempFolder folder;
    folder.WriteFile("save.sav", "bytes");
    EXPECT_TRUE(Os::SyncFile(folder / "save.sav"));
    EXPECT_TRUE(Os::SyncFolder(folder.Path()));
    EXPECT_FALSE(Os::SyncFile(folder / "missing.sav"));
    EXPECT_FALSE(Os::SyncFolder(folder / "save.sav")) << "a file is no folder";
}

} // namespace
