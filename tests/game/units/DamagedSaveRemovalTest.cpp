// A hold read from a damaged save lists its stacks as null references; the
// carrier's removal, as the loader's clean-up does it, must step over them.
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

TEST(ContainerDamagedSave, F1_RemovalAndUnloadStepOverUnresolvedStacks)
{
    CUnitTestWorld world;
    CSaveArchiveWorld names(*CGameWorld::GetInstance());
    CUnitCommander* lorry = world.Place("lorry", world.human(), 1, 1);
    ASSERT_TRUE(HoldOf(*lorry).Load(world.Place("tank", world.human(), 2, 1)));
    const std::string path = world.Folder() / "hold.sav";
    {
        CArchive archive(path.c_str(), CArchive::Version, names);
        HoldOf(*lorry).Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 2u);
    bytes.resize(bytes.size() - 2); // the countdown is cut short

    auto* member = new CUnitMember(Support::TestUnit("lorry"), world.human());
    CUnitCommander* copy = member->GetStack();
    ASSERT_TRUE(copy->PlaceOnMap(&world.Level(), true));
    CContainer& hold = HoldOf(*copy);
    CArchive archive(bytes, names);
    hold.Serialize(archive);
    EXPECT_FALSE(archive.Close());
    ASSERT_EQ(std::vector<CUnitCommander*>{nullptr}, hold.GetStacks());

    hold.Unload(world.Place("tank", world.human(), 3, 3));
    copy->Remove();
    EXPECT_TRUE(hold.GetStacks().empty());
    EXPECT_TRUE(copy->IsRemoving());
}

} // namespace
