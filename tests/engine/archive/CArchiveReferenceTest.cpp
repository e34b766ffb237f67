/*
 * Checks how references stored in a save turn back into pointers. Each test writes a few words as
 * a save, reads them through the archive's reference methods and compares the pointers with
 * objects of the sample world. References to stacks, members, bridges, containers and skills are
 * only noted while reading and are filled in by Close, so the variables must outlive the archive.
 * Tiles and players are looked up during the read itself. A reference that finds nothing is no
 * failure: Close still returns true.
 */
#include "engine/archive/CArchive.h"

#include "game/missions/CBridge.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "tests/engine/archive/CSaveBytes.h"
#include "tests/engine/archive/SampleSave.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Korvath::Game;

// A tank and a bunker with a hold and two skills, a bridge, and one more of
// each kind that no stored reference names: references start out pointing
// at those, so a null result proves that the archive cleared them.
class ArchiveReferenceTest : public ::testing::Test {
protected:
    // Runs after the member initializers, so the sample world is already populated when these
    // extra objects are added.
    ArchiveReferenceTest()
    {
        other.stack = world.Place("bunker", world.enemy(), 6, 6);
        other.bridge = world.AddBridge(5, 5);
    }

    // An untyped save of the header and these words.
    std::string Save(const std::vector<uint32_t>& words)
    {
        Support::CSaveBytes save(false);
        for (const uint32_t word : words) {
            save.Word(word);
        }
        // Each call overwrites the same file, so a test uses one save at a time.
        folder.WriteFile("refs.sav", save.Bytes());
        return folder / "refs.sav";
    }

    // Ids are stored as 32-bit words. In this form -1, the id for no object, is 0xFFFFFFFF.
    static uint32_t Id(const CGameObject* object) { return static_cast<uint32_t>(object->GetId()); }

    Support::CTempFolder folder;
    Support::CSkillTestWorld world;
    const Support::SSampleObjects objects = Support::PopulateSampleWorld(world);
    struct {
        CUnitCommander* stack = nullptr;
        CBridge* bridge = nullptr;
    } other;
};

// Selects which reference method reads a row, and afterwards which of the five variables holds its
// result.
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
    // One word with the object's id, or for a skill two words: the id of the owning member and the
    // index into its skills.
    std::vector<uint32_t> stored;
    // An untyped pointer lets one table hold objects of all five kinds; results are compared by
    // address.
    const void* expected;
};

TEST_F(ArchiveReferenceTest, DeferredReferencesResolveOnlyToTheirOwnKind)
{
    const uint32_t stack = Id(objects.firstStack);
    const uint32_t carrier = Id(objects.carrier);
    const uint32_t member = Id(objects.member);
    const uint32_t bridge = Id(objects.bridge);
    const uint32_t unknown = 999;
    // The size is the first index past the end. With the carrier's two skills, index 1 is the last
    // valid one and the stored 2 is out of range.
    const auto skills = static_cast<uint32_t>(objects.carrier->GetSkills().size());
    const SReferenceCase cases[] = {
        {"stack", EKind::Commander, {stack}, objects.firstStack},
        {"unknown stack id", EKind::Commander, {unknown}, nullptr},
        {"member id as a stack", EKind::Commander, {carrier}, nullptr},
        {"null stack", EKind::Commander, {0xFFFFFFFF}, nullptr},
        {"member", EKind::Member, {member}, objects.member},
        {"stack id as a member", EKind::Member, {stack}, nullptr},
        {"bridge", EKind::Bridge, {bridge}, objects.bridge},
        {"stack id as a bridge", EKind::Bridge, {stack}, nullptr},
        {"container", EKind::Container, {carrier}, objects.carrier->GetContainer()},
        {"member without a hold", EKind::Container, {member}, nullptr},
        {"unknown container owner", EKind::Container, {unknown}, nullptr},
        {"stack as container owner", EKind::Container, {stack}, nullptr},
        {"skill", EKind::Skill, {carrier, 1}, objects.carrier->GetSkills()[1].get()},
        {"skill index out of range", EKind::Skill, {carrier, skills}, nullptr},
        {"member without skills", EKind::Skill, {member, 0}, nullptr},
        {"bridge as skill owner", EKind::Skill, {bridge, 0}, nullptr},
        {"null skill", EKind::Skill, {0xFFFFFFFF, 0xFFFFFFFF}, nullptr},
    };
    // The extra bunker's member has a hold and skills of its own, so container and skill
    // references can start from non-null pointers too.
    CUnitMember* otherMember = other.stack->GetMembers().front();
    for (const SReferenceCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Set again for every row, since the row before may have changed them.
        CUnitCommander* stackRef = other.stack;
        CUnitMember* memberRef = otherMember;
        CBridge* bridgeRef = other.bridge;
        CContainer* containerRef = otherMember->GetContainer();
        CSpecialSkill* skillRef = otherMember->GetSkills()[0].get();
        const void* read = nullptr;
        {
            CArchive archive(Save(row.stored).c_str(), world.Names());
            switch (row.kind) {
            case EKind::Commander: archive.SerializeCommanderRef(stackRef); break;
            case EKind::Member: archive.SerializeMemberRef(memberRef); break;
            case EKind::Bridge: archive.SerializeBridgeRef(bridgeRef); break;
            case EKind::Container: archive.SerializeContainerRef(containerRef); break;
            case EKind::Skill: archive.SerializeSkillRef(skillRef); break;
            }
            // True even for the rows that expect null: an unknown id or one of the wrong kind
            // gives a null pointer, not a failed archive.
            EXPECT_TRUE(archive.Close());
        }
        // Picked only after the archive is gone. Taken before the close, the value would not yet
        // be the resolved one.
        switch (row.kind) {
        case EKind::Commander: read = stackRef; break;
        case EKind::Member: read = memberRef; break;
        case EKind::Bridge: read = bridgeRef; break;
        case EKind::Container: read = containerRef; break;
        case EKind::Skill: read = skillRef; break;
        }
        EXPECT_EQ(read, row.expected);
    }
}

// Objects are registered while the save is read, after the references to
// them.
TEST_F(ArchiveReferenceTest, ForwardReferencesResolveAtClose)
{
    CUnitCommander* later = world.Place("tank", world.human(), 3, 3);
    CUnitMember* laterMember = later->GetMembers().front();
    CGameWorld& registry = *CGameWorld::GetInstance();
    // Placing the stack registered it and its member. Taking both out again imitates a save in
    // which they are still to be read, while the objects stay alive for the comparison.
    registry.UnregisterObject(later);
    registry.UnregisterObject(laterMember);
    CUnitCommander* stack = nullptr;
    std::vector<CUnitMember*> members;
    // The first word is the stack reference. The 2 is the length of the member list, followed by
    // the ids of a member registered later and of one that is known already.
    CArchive archive(Save({Id(later), 2, Id(laterMember), Id(objects.carrier)}).c_str(), world.Names());
    archive.SerializeCommanderRef(stack);
    archive.SerializeMemberRefList(members);
    registry.RegisterObject(later);
    registry.RegisterObject(laterMember);
    // Still null although the stack is registered again, so resolving belongs to the close and not
    // to the registration.
    EXPECT_EQ(stack, nullptr);
    ASSERT_TRUE(archive.Close());
    EXPECT_EQ(stack, later);
    EXPECT_EQ(members, (std::vector<CUnitMember*>{laterMember, objects.carrier}));
}

// The world's Tile takes the column first, but the save stores the row first: the words 2 and 3
// mean Tile(3, 2). A row or column pair with a row of -1 leaves the pointer alone, while a
// position outside the grid sets it to null.
TEST_F(ArchiveReferenceTest, TilesResolveAtOnceByRowThenColumn)
{
    struct SRow {
        const char* name;
        uint32_t row;
        uint32_t column;
        CGridTile* expected;
    };
    // Differs from the tiles the first two rows expect, so those rows cannot pass on an unchanged
    // pointer.
    CGridTile* before = world.Tile(1, 1);
    const SRow rows[] = {
        {"row 2, column 3", 2, 3, world.Tile(3, 2)},
        {"row 0, column 1", 0, 1, world.Tile(1, 0)},
        {"-1/-1 keeps the pointer", 0xFFFFFFFF, 0xFFFFFFFF, before},
        {"row -1 keeps the pointer", 0xFFFFFFFF, 2, before},
        {"outside the grid", 99, 0, nullptr},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CGridTile* tile = before;
        CArchive archive(Save({row.row, row.column}).c_str(), world.Names());
        archive.SerializeTile(tile);
        // Checked before the close, which shows that tiles are not deferred.
        EXPECT_EQ(tile, row.expected);
        EXPECT_TRUE(archive.Close());
    }
}

TEST_F(ArchiveReferenceTest, PlayersResolveAtOnceById)
{
    // The two that must end up null start at a real player, and the one that must be found starts
    // at null, so no result can be left over from the start.
    CPlayer* none = world.human();
    CPlayer* second = nullptr;
    CPlayer* unknown = world.human();
    // The words are -1 for no player, 1 for the enemy's id and 7 for an id that no player has. The
    // last reads as null without failing the archive.
    CArchive archive(Save({0xFFFFFFFF, 1, 7}).c_str(), world.Names());
    archive.SerializePlayer(none);
    archive.SerializePlayer(second);
    archive.SerializePlayer(unknown);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(second, world.enemy());
    EXPECT_EQ(unknown, nullptr);
    EXPECT_TRUE(archive.Close());
}

} // namespace
