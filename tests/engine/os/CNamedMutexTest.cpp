/*
 * Checks named locks that are backed by a lock file: a name counts as taken while an object made
 * for it lives, and is free again once that object is destroyed. The flag filled by Create tells
 * the first creator from a later one, and Open succeeds only on a held name. The lock file
 * outlives its holders, so the tests that create one delete it last.
 */
#include "engine/os/CNamedMutex.h"

#include "engine/os/Files.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unique to this run: the per-test folder's name goes into the mutex name.
std::string UniqueName(const Support::CTempFolder& folder, const char* stem)
{
    return std::string(stem) + folder.Path();
}

TEST(NamedMutex, ASecondCreatorFindsTheNameTakenUntilTheFirstCloses)
{
    const Support::CTempFolder folder;
    const std::string name = UniqueName(folder, "Dravmoor");
    // Starts as the opposite of the expected answer, so the check below proves that Create writes
    // it.
    bool existed = true;
    auto first = Os::CNamedMutex::Create(name, existed);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(existed);
    auto second = Os::CNamedMutex::Create(name, existed);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(existed);
    second.reset();
    first.reset();
    auto third = Os::CNamedMutex::Create(name, existed);
    EXPECT_FALSE(existed);
    third.reset();
    Os::DeleteFile(Os::CNamedMutex::LockFilePath(name));
}

TEST(NamedMutex, OnlyAHeldNameCanBeOpened)
{
    const Support::CTempFolder folder;
    const std::string name = UniqueName(folder, "Dravmoor-done");
    EXPECT_EQ(Os::CNamedMutex::Open(name), nullptr); // nothing ever made it
    bool existed = false;
    auto holder = Os::CNamedMutex::Create(name, existed);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(Os::CNamedMutex::Open(name), nullptr);
    holder.reset();
    EXPECT_EQ(Os::CNamedMutex::Open(name), nullptr); // the file stays, the name is free
    Os::DeleteFile(Os::CNamedMutex::LockFilePath(name));
}

TEST(NamedMutex, NamesCannotLeaveTheLockFolder)
{
    // The backslash, the slash and the space each become an underscore while the dots stay, so the
    // name remains a single path component.
    const std::string path = Os::CNamedMutex::LockFilePath("Global\\../x y");
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "Global_.._x_y.lock");
}

} // namespace
