/*
 * Checks that the archive fails as a whole on damaged saves and on targets it cannot write.
 * Reading tests build the bytes of a save, put them into a temporary folder and open an archive on
 * them with the sample world's names. After a failure the archive stays failed: further reads give
 * zeros or empty values, and Close returns false. Writing tests run the other way and look at the
 * folder after Close, where the old save must be untouched unless the write succeeded.
 */
#include "engine/archive/CArchive.h"

#include "engine/os/Files.h"

#include "tests/engine/archive/CSaveBytes.h"
#include "tests/engine/archive/SampleSave.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Support::CSaveBytes;

class ArchiveDamageTest : public ::testing::Test {
protected:
    // Writing the same name again replaces the file, so cases whose files must exist side by side
    // need names of their own.
    std::string Write(const std::string& bytes, const std::string& name = "damaged.sav") const
    {
        folder.WriteFile(name, bytes);
        return folder / name;
    }

    Support::CTempFolder folder;
    Support::CSkillTestWorld world;
    // Declared after world, because its initializer fills that world and needs it built.
    const Support::SSampleObjects objects = Support::PopulateSampleWorld(world);
};

// Cut anywhere, a save fails as a whole: nothing past the cut is invented
// and no reference resolves, not even those read before the cut.
TEST_F(ArchiveDamageTest, EveryTruncatedPrefixFails)
{
    for (const bool typed : {false, true}) {
        const std::string whole = Support::SampleBytes(typed, objects);
        // Runs from the empty file to one byte short of the whole. The full length is left out, as
        // it would load.
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE((typed ? "typed, " : "untyped, ") + std::to_string(length) + " bytes");
            // Lives outside the archive's block, because the archive fills references only when it
            // closes and needs their targets to exist until then.
            Support::SSampleValues read;
            {
                CArchive archive(Write(whole.substr(0, length)).c_str(), world.Names());
                Support::SerializeSample(archive, read);
                EXPECT_TRUE(archive.Failed());
                EXPECT_FALSE(archive.Close());
            }
            EXPECT_EQ(read.raw[0], 0);
            EXPECT_EQ(read.stack, nullptr);
            EXPECT_EQ(read.hold, nullptr);
            // A count read before the cut may already have sized the list, so its entries are
            // checked and not its length. An empty list passes as well.
            for (const auto* stack : read.stacks) {
                EXPECT_EQ(stack, nullptr);
            }
        }
    }
}

TEST_F(ArchiveDamageTest, BadHeadersFailAndReadAsZeros)
{
    // The word 42 after the header is what a reader that overlooked the bad header would return,
    // so reading 0 proves that the header was refused.
    const auto withWord = [](CSaveBytes save) { return save.Word(42).Bytes(); };
    std::string badFirst = withWord(CSaveBytes(false));
    // Changes one byte of the eight magic bytes: index 0, the first of the first word, from CE to
    // CF. Index 7 below is the last byte of the second word, from DE to DF.
    badFirst[0] = '\xCF';
    std::string badSecond = withWord(CSaveBytes(false));
    badSecond[7] = '\xDF';
    // Creating a file inside makes folder.sav a folder, which the last row then tries to open as a
    // save.
    folder.WriteFile("folder.sav/inside", "x");
    const struct {
        const char* name;
        std::string path;
    } rows[] = {
        {"first magic word", Write(badFirst)},
        {"second magic word", Write(badSecond, "second.sav")},
        {"version 2", Write(withWord(CSaveBytes(false, 2)), "v2.sav")},
        {"version 0", Write(withWord(CSaveBytes(false, 0)), "v0.sav")},
        {"typed byte 2", Write(withWord(CSaveBytes(false, 1, 2)), "typed2.sav")},
        {"missing file", folder / "missing.sav"},
        {"a folder", folder / "folder.sav"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CArchive archive(row.path.c_str(), world.Names());
        EXPECT_TRUE(archive.Failed());
        // Starts at a value that is neither 0 nor the stored 42, so the check tells a cleared
        // value from an untouched one.
        int value = 7;
        archive.SerializeInt(value);
        EXPECT_EQ(value, 0);
        EXPECT_FALSE(archive.Close());
    }
}

// The archive has failed: what follows reads as zeros, and the close fails.
void ExpectFailedFromHere(CArchive& archive)
{
    EXPECT_TRUE(archive.Failed());
    unsigned after = 7;
    archive.SerializeUInt(after);
    EXPECT_EQ(after, 0u);
    EXPECT_FALSE(archive.Close());
}

void ReadString(CArchive& archive)
{
    std::string text = "old";
    archive.SerializeString(text);
    EXPECT_TRUE(text.empty());
    ExpectFailedFromHere(archive);
}

// A list read from a save must live until the archive is closed.
template <class T>
void ReadList(CArchive& archive, void (CArchive::*serialize)(std::vector<T>&))
{
    // Starts with three elements, so an empty list shows that the failed read cleared it.
    std::vector<T> list(3);
    (archive.*serialize)(list);
    EXPECT_TRUE(list.empty());
    // Closes the archive while the list is still in scope, which the helpers rely on.
    ExpectFailedFromHere(archive);
}

// A length or count that the rest of the file cannot hold fails before
// anything is allocated for it, and everything after reads as zeros.
TEST_F(ArchiveDamageTest, LengthsAndCountsAreBoundedByTheBytesLeft)
{
    using Read = void (*)(CArchive&);
    // Every row leaves 8 bytes after the stored number. A string of 9 misses by one byte. Two
    // skill references need 16, as each is an owner and an index of 4 bytes. Two unsigned values
    // would just fit untyped, but in a typed save each also carries its tag, so they do not.
    const struct {
        const char* name;
        bool typed;
        uint32_t stored;
        Read read;
    } rows[] = {
        {"string 0xFFFFFFFF", false, 0xFFFFFFFF, ReadString},
        {"string one too long", false, 9, ReadString},
        {"unsigned list 0x7FFFFFFF", false, 0x7FFFFFFF, [](CArchive& a) { ReadList(a, &CArchive::SerializeUIntList); }},
        {"member list 0x7FFFFFFF", false, 0x7FFFFFFF,
         [](CArchive& a) { ReadList(a, &CArchive::SerializeMemberRefList); }},
        {"stack list 0x7FFFFFFF", false, 0x7FFFFFFF,
         [](CArchive& a) { ReadList(a, &CArchive::SerializeCommanderRefList); }},
        {"skill list of 2 in 8 bytes", false, 2, [](CArchive& a) { ReadList(a, &CArchive::SerializeSkillRefList); }},
        {"typed list of 2 in 8 bytes", true, 2, [](CArchive& a) { ReadList(a, &CArchive::SerializeUIntList); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Two words follow the length: 8 bytes, the last of them 42.
        CArchive archive(Write(CSaveBytes(row.typed).Tag(3).Word(row.stored).Word(1).Word(42).Bytes()).c_str(),
                         world.Names());
        row.read(archive);
    }
}

TEST_F(ArchiveDamageTest, GoodWriteReplacesTheOldSave)
{
    folder.WriteFile("game.sav", "old save");
    Support::SSampleValues values = Support::MakeSampleValues(world, objects);
    {
        CArchive archive((folder / "game.sav").c_str(), CArchive::Version, world.Names());
        Support::SerializeSample(archive, values);
        // Until the close, the old save is all there is.
        EXPECT_EQ(folder.ReadFile("game.sav"), "old save");
        // The close is the step that puts the new file in place of the old one, and the name
        // ending in .tmp must be gone afterwards.
        EXPECT_TRUE(archive.Close());
    }
    EXPECT_EQ(folder.ReadFile("game.sav"), Support::SampleBytes(false, objects));
    EXPECT_FALSE(Os::PathExists(folder / "game.sav.tmp"));
}

TEST_F(ArchiveDamageTest, FailedWriteKeepsTheOldSave)
{
    // Two rows aim at this file, and its content is checked once after the loop, so neither may
    // have changed it.
    folder.WriteFile("full.sav", "old save");
    folder.WriteFile("folder.sav/inside", "x");
    const struct {
        const char* name;
        std::string target;
        uint64_t sizeLimit; // 0: none
        size_t nameBytes;   // 0: the sample's own name
    } rows[] = {
        // The small save fills no stream buffer: only the flush and the
        // close meet the full disk.
        {"disk full at the close", folder / "full.sav", 64, 0},
        {"disk full while writing", folder / "full.sav", 64, 100000},
        {"target is a folder", folder / "folder.sav", 0, 0},
        {"missing folder", folder / "missing/game.sav", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Support::SSampleValues values = Support::MakeSampleValues(world, objects);
        if (row.nameBytes != 0) {
            // 100000 bytes are far past the limit of 64, so this row meets the full disk while
            // data is still being written.
            values.name.assign(row.nameBytes, 'x');
        }
        {
            // Declared before the archive, so the archive is destroyed first and the limit covers
            // its whole life. It ends with the block, before the checks and the next row's work.
            std::optional<Support::CFileSizeLimit> limit;
            if (row.sizeLimit != 0) {
                limit.emplace(row.sizeLimit);
                // Without a working limit the disk-full rows would simply succeed, so the test
                // stops here.
                ASSERT_TRUE(limit->IsActive());
            }
            CArchive archive(row.target.c_str(), CArchive::Version, world.Names());
            Support::SerializeSample(archive, values);
            // Failure is asked for only after the close, because the small save may look good
            // until then.
            EXPECT_FALSE(archive.Close());
            EXPECT_TRUE(archive.Failed());
        }
        EXPECT_FALSE(Os::PathExists(row.target + ".tmp"));
    }
    EXPECT_EQ(folder.ReadFile("full.sav"), "old save");
    // The write must not have replaced the folder by a file, nor removed what is inside.
    EXPECT_TRUE(Os::IsFolder(folder / "folder.sav"));
    EXPECT_EQ(folder.ReadFile("folder.sav/inside"), "x");
}

} // namespace
