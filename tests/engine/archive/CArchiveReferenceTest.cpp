#include "engine/archive/CArchive.h"

#include "tests/engine/archive/CFakeArchiveWorld.h"
#include "tests/engine/archive/CSaveBytes.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Korvath::Game;
using Support::CFakeArchiveWorld;

class ArchiveReferenceTest : public ::testing::Test {
protected:
    ArchiveReferenceTest()
    {
        world.AddCommander(5);
        world.AddMember(7, true, 2);
        world.AddMember(8, false, 0);
        world.AddBridge(9);
    }

    // An untyped save of the header and these words.
    std::string Save(const std::vector<uint32_t>& words)
    {
        Support::CSaveBytes save(false);
        for (const uint32_t word : words) {
            save.Word(word);
        }
        folder.WriteFile("refs.sav", save.Bytes());
        return folder / "refs.sav";
    }

    Support::CTempFolder folder;
    CFakeArchiveWorld world;
};

enum class EKind {
    Commander,
    Member,
    Bridge,
    Container,
    Skill
};

struct SReferenceCase {
    const char* name;
    EKind kind;
    std::vector<uint32_t> stored;
    std::function<const void*(CFakeArchiveWorld&)> expected;
};

// Every deferred reference starts out pointing at a stand-in, so a null
// result proves that the archive cleared it.
const void* ReadReference(const std::string& path, EKind kind, CFakeArchiveWorld& world)
{
    CUnitCommander otherStack(0);
    CUnitMember otherMember(0);
    CBridge otherBridge(0);
    CContainer otherContainer;
    CSpecialSkill otherSkill;
    CUnitCommander* stack = &otherStack;
    CUnitMember* member = &otherMember;
    CBridge* bridge = &otherBridge;
    CContainer* container = &otherContainer;
    CSpecialSkill* skill = &otherSkill;
    {
        CArchive archive(path.c_str(), world);
        switch (kind) {
        case EKind::Commander: archive.SerializeCommanderRef(stack); break;
        case EKind::Member: archive.SerializeMemberRef(member); break;
        case EKind::Bridge: archive.SerializeBridgeRef(bridge); break;
        case EKind::Container: archive.SerializeContainerRef(container); break;
        case EKind::Skill: archive.SerializeSkillRef(skill); break;
        }
        EXPECT_TRUE(archive.Close());
    }
    switch (kind) {
    case EKind::Commander: return stack;
    case EKind::Member: return member;
    case EKind::Bridge: return bridge;
    case EKind::Container: return container;
    case EKind::Skill: return skill;
    }
    return nullptr;
}

TEST_F(ArchiveReferenceTest, DeferredReferencesResolveOnlyToTheirOwnKind)
{
    const auto none = [](CFakeArchiveWorld&) -> const void* { return nullptr; };
    const SReferenceCase cases[] = {
        {"stack", EKind::Commander, {5}, [](CFakeArchiveWorld& w) -> const void* { return w.FindCommander(5); }},
        {"unknown stack id", EKind::Commander, {99}, none},
        {"member id as a stack", EKind::Commander, {7}, none},
        {"null stack", EKind::Commander, {0xFFFFFFFF}, none},
        {"member", EKind::Member, {8}, [](CFakeArchiveWorld& w) -> const void* { return w.FindMember(8); }},
        {"stack id as a member", EKind::Member, {5}, none},
        {"bridge", EKind::Bridge, {9}, [](CFakeArchiveWorld& w) -> const void* { return w.FindBridge(9); }},
        {"stack id as a bridge", EKind::Bridge, {5}, none},
        {"container",
         EKind::Container,
         {7},
         [](CFakeArchiveWorld& w) -> const void* { return w.FindMember(7)->hold.get(); }},
        {"member without a hold", EKind::Container, {8}, none},
        {"unknown container owner", EKind::Container, {99}, none},
        {"stack as container owner", EKind::Container, {5}, none},
        {"skill",
         EKind::Skill,
         {7, 1},
         [](CFakeArchiveWorld& w) -> const void* { return w.FindMember(7)->skills[1].get(); }},
        {"skill index out of range", EKind::Skill, {7, 2}, none},
        {"member without skills", EKind::Skill, {8, 0}, none},
        {"bridge as skill owner", EKind::Skill, {9, 0}, none},
        {"null skill", EKind::Skill, {0xFFFFFFFF, 0xFFFFFFFF}, none},
    };
    for (const SReferenceCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadReference(Save(row.stored), row.kind, world), row.expected(world));
    }
}

// Objects are created while the save is read, after the references to them.
TEST_F(ArchiveReferenceTest, ForwardReferencesResolveAtClose)
{
    CUnitCommander* stack = nullptr;
    std::vector<CUnitMember*> members;
    CArchive archive(Save({12, 2, 13, 7}).c_str(), world);
    archive.SerializeCommanderRef(stack);
    archive.SerializeMemberRefList(members);
    CUnitCommander* created = world.AddCommander(12);
    CUnitMember* member = world.AddMember(13, false, 0);
    EXPECT_EQ(stack, nullptr);
    ASSERT_TRUE(archive.Close());
    EXPECT_EQ(stack, created);
    EXPECT_EQ(members, (std::vector<CUnitMember*>{member, world.FindMember(7)}));
}

TEST_F(ArchiveReferenceTest, TilesResolveAtOnceByRowThenColumn)
{
    struct SRow {
        const char* name;
        uint32_t row;
        uint32_t column;
        CGridTile* expected;
    };
    CGridTile* before = world.Tile(1, 1);
    const SRow rows[] = {
        {"row 2, column 3", 2, 3, world.Tile(3, 2)},
        {"row 0, column 1", 0, 1, world.Tile(1, 0)},
        {"-1/-1 keeps the pointer", 0xFFFFFFFF, 0xFFFFFFFF, before},
        {"row -1 keeps the pointer", 0xFFFFFFFF, 2, before},
        {"outside the grid", 7, 0, nullptr},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CGridTile* tile = before;
        CArchive archive(Save({row.row, row.column}).c_str(), world);
        archive.SerializeTile(tile);
        EXPECT_EQ(tile, row.expected);
        EXPECT_TRUE(archive.Close());
    }
}

TEST_F(ArchiveReferenceTest, PlayersResolveAtOnceById)
{
    CPlayer* none = world.Player(0);
    CPlayer* second = nullptr;
    CPlayer* unknown = world.Player(0);
    CArchive archive(Save({0xFFFFFFFF, 1, 7}).c_str(), world);
    archive.SerializePlayer(none);
    archive.SerializePlayer(second);
    archive.SerializePlayer(unknown);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(second, world.Player(1));
    EXPECT_EQ(unknown, nullptr);
    EXPECT_TRUE(archive.Close());
}

} // namespace
