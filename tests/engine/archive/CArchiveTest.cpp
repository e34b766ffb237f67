/*
 * Checks the archive on good saves, in both directions. The same SerializeSample call writes or
 * reads, depending on which constructor opened the archive, so one set of values can go out, come
 * back and be compared. Stored bytes are also compared with bytes put together by a separate
 * helper, which catches a mistake that writing and reading share. Deferred references are complete
 * only after Close or the destructor.
 */
#include "engine/archive/CArchive.h"

#include "engine/os/Files.h"
#include "game/units/CUnitCommander.h"
#include "tests/engine/archive/CSaveBytes.h"
#include "tests/engine/archive/SampleSave.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

namespace {

class ArchiveTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name = "game.sav") const { return folder / name; }

    Support::CTempFolder folder;
    Support::CSkillTestWorld world;
    const Support::SSampleObjects objects = Support::PopulateSampleWorld(world);
};

TEST_F(ArchiveTest, EmptyArchiveIsTheGoldenHeader)
{
    {
        CArchive archive(Path().c_str(), CArchive::Version, world.Names());
        EXPECT_TRUE(archive.IsWriting());
        EXPECT_TRUE(archive.Close());
    }
    // Eight magic bytes come first, then the version 1 with its low byte first, and zeros up to 16
    // bytes. The length is given because the text would otherwise end at its first zero byte.
    const std::string golden("\xCE\xFA\xEF\xBE\xFE\xAF\xAD\xDE\x01\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(folder.ReadFile("game.sav"), golden);
    EXPECT_FALSE(Os::PathExists(Path("game.sav.tmp")));
}

// Byte for byte the format: empty string as four zero bytes, a null skill as
// -1/-1, a tile as row then column, the transform's 120 bytes with its flags.
TEST_F(ArchiveTest, WritesEveryKindInTheStoredLayout)
{
    Support::SSampleValues values = Support::MakeSampleValues(world, objects);
    {
        CArchive archive(Path().c_str(), CArchive::Version, world.Names());
        Support::SerializeSample(archive, values);
        // Writing also sets a value: the id of the object being saved is put into the sample,
        // which is why SerializeSample needs values it may change.
        EXPECT_EQ(values.objectId, objects.firstStack->GetId());
        ASSERT_TRUE(archive.Close());
    }
    EXPECT_EQ(folder.ReadFile("game.sav"), Support::SampleBytes(false, objects));
}

TEST_F(ArchiveTest, RoundTripRestoresEveryKind)
{
    const Support::SSampleValues expected = Support::MakeSampleValues(world, objects);
    {
        // A copy goes to the archive, so the expected values stay as they were made whatever the
        // write changes.
        Support::SSampleValues written = expected;
        CArchive archive(Path().c_str(), CArchive::Version, world.Names());
        Support::SerializeSample(archive, written);
        ASSERT_TRUE(archive.Close());
    }
    Support::SSampleValues read;
    read.transform.identity = true;
    read.transform.matrixChanged = false;
    {
        CArchive archive(Path().c_str(), world.Names());
        EXPECT_FALSE(archive.IsWriting());
        Support::SerializeSample(archive, read);
        EXPECT_FALSE(archive.Failed());
        // Deferred references wait for the close.
        EXPECT_EQ(read.stack, nullptr);
        // The list already has its final length of two, but its entries stay null until the close
        // fills them in place. It must not be resized or destroyed in between.
        EXPECT_EQ(read.members, (std::vector<Korvath::Game::CUnitMember*>{nullptr, nullptr}));
        EXPECT_TRUE(archive.Close());
    }
    Support::ExpectSampleValues(read, expected);
}

// The destructor finishes the job when nobody calls Close.
TEST_F(ArchiveTest, DestructorClosesBothDirections)
{
    Support::SSampleValues written = Support::MakeSampleValues(world, objects);
    {
        // The block ends the writer's life, and only then does the finished save stand under its
        // name for the reader below.
        CArchive archive(Path().c_str(), CArchive::Version, world.Names());
        Support::SerializeSample(archive, written);
    }
    // Declared outside the reader's block, because the archive's destructor still writes the
    // resolved pointers into it.
    Support::SSampleValues read;
    {
        CArchive archive(Path().c_str(), world.Names());
        Support::SerializeSample(archive, read);
    }
    EXPECT_EQ(read.stack, objects.secondStack);
    EXPECT_EQ(read.skills, written.skills);
}

TEST_F(ArchiveTest, TypedArchiveReadsLikeItsUntypedTwin)
{
    const Support::SSampleValues expected = Support::MakeSampleValues(world, objects);
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "untyped");
        // The bytes come from the helper and not from the archive, which makes it possible to test
        // reading the typed form. Both forms have to give the same values.
        folder.WriteFile("fixture.sav", Support::SampleBytes(typed, objects));
        Support::SSampleValues read;
        {
            CArchive archive(Path("fixture.sav").c_str(), world.Names());
            Support::SerializeSample(archive, read);
            EXPECT_TRUE(archive.Close());
        }
        Support::ExpectSampleValues(read, expected);
    }
}

TEST_F(ArchiveTest, AnyNonZeroBoolByteReadsTrue)
{
    folder.WriteFile("bool.sav", Support::CSaveBytes(false).Byte(0x02).Byte(0x00).Bytes());
    CArchive archive(Path("bool.sav").c_str(), world.Names());
    // Each variable starts at the opposite of what it should read, so a call that stored nothing
    // would be noticed. The byte 0x02 stands for any value other than 0 and 1.
    bool first = false;
    bool second = true;
    archive.SerializeBool(first);
    archive.SerializeBool(second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(archive.Close());
}

} // namespace
