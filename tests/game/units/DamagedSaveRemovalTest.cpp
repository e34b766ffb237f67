// Objects read from a damaged save list the objects they refer to as null
// references; their removal, as the loader's clean-up does it, must step
// over them.
#include "engine/archive/CArchive.h"
#include "game/missions/save/CSaveArchiveWorld.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "tests/support/game/CUnitTestWorld.h"
#include "tests/support/game/TestPrototypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;

CContainer& HoldOf(const CUnitCommander& stack)
{
    return *stack.GetMembers().front()->GetContainer();
}

// What the write gives, with its last two bytes cut off.
template <class TWrite>
std::vector<std::uint8_t> DamagedSave(const CUnitTestWorld& world, IArchiveWorld& names, TWrite&& write)
{
    const std::string path = world.Folder() / "damaged.sav";
    {
        CArchive archive(path.c_str(), CArchive::Version, names);
        write(archive);
        EXPECT_TRUE(archive.Close());
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_GT(bytes.size(), 2u);
    bytes.resize(bytes.size() - 2);
    return bytes;
}

TEST(DamagedSaveRemoval, F1_AHoldStepsOverUnresolvedStacksWhenLoadingUnloadingAndRemoved)
{
    CUnitTestWorld world;
    CSaveArchiveWorld names(*CGameWorld::GetInstance());
    CUnitCommander* lorry = world.Place("lorry", world.human(), 1, 1);
    ASSERT_TRUE(HoldOf(*lorry).Load(world.Place("tank", world.human(), 2, 1)));
    const std::vector<std::uint8_t> bytes =
        DamagedSave(world, names, [&](CArchive& archive) { HoldOf(*lorry).Serialize(archive); });

    auto* member = new CUnitMember(Support::TestUnit("lorry"), world.human());
    CUnitCommander* copy = member->GetStack();
    ASSERT_TRUE(copy->PlaceOnMap(&world.Level(), true));
    CContainer& hold = HoldOf(*copy);
    CArchive archive(bytes, names);
    hold.Serialize(archive);
    EXPECT_FALSE(archive.Close());
    ASSERT_EQ(std::vector<CUnitCommander*>{nullptr}, hold.GetStacks());

    // The unresolved entry still fills the hold, and nothing merges with it.
    CUnitCommander* boarding = world.Place("tank", world.human(), 3, 3);
    EXPECT_FALSE(hold.CanLoad(*boarding));
    EXPECT_FALSE(hold.Load(boarding));
    hold.Unload(boarding);
    copy->Remove();
    EXPECT_TRUE(hold.GetStacks().empty());
    EXPECT_TRUE(copy->IsRemoving());
}

TEST(DamagedSaveRemoval, F1_AStacksRemovalStepsOverUnresolvedMembers)
{
    CUnitTestWorld world;
    CSaveArchiveWorld names(*CGameWorld::GetInstance());
    CUnitCommander* tanks = world.Place("tank", world.human(), 1, 1, 2);
    const std::vector<std::uint8_t> bytes =
        DamagedSave(world, names, [&](CArchive& archive) { tanks->Serialize(archive); });
    // The copy reads the original's id: only one of them may be in the game.
    tanks->Remove();

    auto* copy = new CUnitCommander(Support::TestUnit("tank"), world.human()); // owned by the world
    ASSERT_TRUE(copy->PlaceOnMap(&world.Level(), true));
    CArchive archive(bytes, names);
    copy->Serialize(archive);
    EXPECT_FALSE(archive.Close());
    ASSERT_EQ((std::vector<CUnitMember*>{nullptr, nullptr}), copy->GetMembers());

    copy->Remove();
    EXPECT_TRUE(copy->GetMembers().empty());
    EXPECT_TRUE(copy->IsRemoving());
}

} // namespace
