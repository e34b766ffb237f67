/*
 * Checks two helpers: SplitVariants, which cuts a text at '|' into fixed-size slots of one buffer,
 * and CreatePath, which creates the folders leading to a path. The split tests surround the
 * expected output with a known fill character to reveal stray writes; the path tests work on real
 * folders inside a temporary one.
 */
#include "engine/core/StringUtils.h"

#include "engine/os/Files.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char Untouched = 'X';
constexpr std::size_t CanaryBytes = 64;

TEST(SplitVariants, FillsSlotsAndStaysInsideTheBuffer)
{
    const std::string longPart(5000, 'x');
    // The longest text a slot can hold, as its last byte is needed for the terminator.
    const std::string cut(VariantSlotBytes - 1, 'x');
    const struct {
        // A separator at the end yields an empty variant, and an empty text still fills one slot.
        // Variants beyond slotCount are dropped: "a|b|c|d" into 2 slots gives "a" and "b".
        std::string text;
        std::size_t slotCount;
        std::vector<std::string> slots; // the slots written; the rest stay untouched
    } cases[] = {
        {"Laden", 2, {"Laden"}},
        {"Laden|Load", 2, {"Laden", "Load"}},
        {"Laden|", 2, {"Laden", ""}},
        {"", 2, {""}},
        {"a|b|c|d", 2, {"a", "b"}},
        {longPart, 2, {cut}},
        {longPart + "|b", 2, {cut, "b"}},
        {"a|" + longPart + "|c", 2, {"a", cut}},
        {"a|b", 1, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 16) + " into " + std::to_string(c.slotCount));
        const std::size_t bufferBytes = c.slotCount * VariantSlotBytes;
        // The extra bytes after the last slot belong to the test, so an overrun changes a fill
        // character here instead of foreign memory.
        std::vector<char> buffer(bufferBytes + CanaryBytes, Untouched);
        SplitVariants(c.text.c_str(), buffer.data(), c.slotCount);
        for (std::size_t slot = 0; slot < c.slotCount; ++slot) {
            const char* start = buffer.data() + slot * VariantSlotBytes;
            if (slot < c.slots.size()) {
                // strnlen keeps the read within the slot even if the terminator is missing.
                EXPECT_EQ(std::string(start, strnlen(start, VariantSlotBytes)), c.slots[slot]) << "slot " << slot;
            } else {
                EXPECT_EQ(*start, Untouched) << "slot " << slot;
            }
        }
        for (std::size_t at = bufferBytes; at < buffer.size(); ++at) {
            ASSERT_EQ(buffer[at], Untouched) << "written past the buffer at " << at;
        }
    }
}

TEST(CreatePath, CreatesEveryFolderButNotTheFile)
{
    const Support::CTempFolder temp;
    const std::string file = temp / "saves/Quill stone/slot/game.sav";
    CreatePath(file.c_str());
    EXPECT_TRUE(Os::IsFolder(temp / "saves/Quill stone/slot"));
    EXPECT_FALSE(Os::PathExists(file));

    // The second call meets folders that already exist and must leave their content as it is.
    temp.WriteFile("saves/Quill stone/slot/kept.txt", "kept");
    CreatePath(file.c_str());
    EXPECT_EQ(temp.ReadFile("saves/Quill stone/slot/kept.txt"), "kept");
    EXPECT_FALSE(Os::PathExists(file));
}

TEST(CreatePath, TrailingSeparatorCreatesTheLastFolder)
{
    const Support::CTempFolder temp;
    // With a separator at the end no file name follows, so b counts as a folder too.
    CreatePath((temp / "a/b/").c_str());
    EXPECT_TRUE(Os::IsFolder(temp / "a/b"));
}

TEST(CreatePath, AFileInTheWayIsLeftAlone)
{
    const Support::CTempFolder temp;
    temp.WriteFile("blocker", "data");
    CreatePath((temp / "blocker/inner/file").c_str());
    EXPECT_EQ(temp.ReadFile("blocker"), "data");
    EXPECT_FALSE(Os::PathExists(temp / "blocker/inner"));
}

} // namespace
