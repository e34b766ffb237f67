/*
 * Tests how the skill factory turns a skill's name into an object. A table of names goes through
 * CSkillFactory::Create with one owner, and each result is checked for its class and its name,
 * while near misses must give null. Two further tests cover the refill kind read from a name and
 * the skills that a placed unit's members hold, where the test itself never calls the factory.
 */
#include "game/skills/CSkillFactory.h"

#include "game/skills/CSpecialSkillAlert.h"
#include "game/skills/CSpecialSkillBlock.h"
#include "game/skills/CSpecialSkillCamouflage.h"
#include "game/skills/CSpecialSkillCaptureContainer.h"
#include "game/skills/CSpecialSkillChangeBridgeState.h"
#include "game/skills/CSpecialSkillHitAndRun.h"
#include "game/skills/CSpecialSkillRecon.h"
#include "game/skills/CSpecialSkillReduceSize.h"
#include "game/skills/CSpecialSkillRefill.h"
#include "game/skills/CSpecialSkillSniper.h"
#include "game/skills/CSpecialSkillStopCaptureContainer.h"
#include "game/skills/CSpecialSkillUncover.h"
#include "game/skills/CSpecialSkillWeapon.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Korvath::Game;

// Turns a class into a yes-or-no check, so that the table below can keep one function per row. The
// dynamic_cast also accepts classes derived from T, and a null skill gives false.
template <class T>
bool Is(const CSpecialSkill* skill)
{
    return dynamic_cast<const T*>(skill) != nullptr;
}

TEST(SkillFactory, NamesMakeTheirClasses)
{
    Support::CSkillTestWorld world;
    CUnitMember* owner = world.Place("tank", world.human(), 1, 1)->GetMembers().front();
    // The names are keys and count as spelled here, explovive_charge_P38 included. A refill name
    // need not begin with refill: my_refill makes the same class.
    const struct {
        const char* name;
        std::function<bool(const CSpecialSkill*)> is;
    } cases[] = {
        {"hit_and_run", Is<CSpecialSkillHitAndRun>},
        {"refill_fuel_vehicle", Is<CSpecialSkillRefill>},
        {"refill_hitpoints_building", Is<CSpecialSkillRefill>},
        {"my_refill", Is<CSpecialSkillRefill>},
        {"destroy_bridge", Is<CSpecialSkillChangeBridgeState>},
        {"repair_bridge", Is<CSpecialSkillChangeBridgeState>},
        {"recon", Is<CSpecialSkillRecon>},
        {"cover", Is<CSpecialSkillReduceSize>},
        {"wild_mustang", Is<CSpecialSkillReduceSize>},
        {"outmaneuver", Is<CSpecialSkillReduceSize>},
        {"tracer", Is<CSpecialSkillReduceSize>},
        {"mark", Is<CSpecialSkillReduceSize>},
        {"sniper", Is<CSpecialSkillSniper>},
        {"rocket_launcher", Is<CSpecialSkillWeapon>},
        {"explovive_charge_P38", Is<CSpecialSkillWeapon>},
        {"dive_fight_dauntless", Is<CSpecialSkillWeapon>},
        {"capture_container", Is<CSpecialSkillCaptureContainer>},
        {"stop_capture_container", Is<CSpecialSkillStopCaptureContainer>},
        {"camouflage", Is<CSpecialSkillCamouflage>},
        {"uncover", Is<CSpecialSkillUncover>},
        {"block_weapons", Is<CSpecialSkillBlock>},
        {"block_container", Is<CSpecialSkillBlock>},
        {"block_movement", Is<CSpecialSkillBlock>},
        {"alert", Is<CSpecialSkillAlert>},
    };
    for (const auto& entry : cases) {
        const auto skill = CSkillFactory::Create(entry.name, owner);
        // A null result ends the test here, since the lines below call through the pointer.
        ASSERT_NE(nullptr, skill) << entry.name;
        EXPECT_TRUE(entry.is(skill.get())) << entry.name;
        EXPECT_EQ(entry.name, skill->GetName());
    }
    // Case and blanks matter: a lower-case p, a capital R, a trailing space or an added digit
    // gives null, not the nearest match.
    for (const char* unknown : {"recon2", "Recon", "alert ", "", "explovive_charge_p38", "Refill"}) {
        EXPECT_EQ(nullptr, CSkillFactory::Create(unknown, owner)) << unknown;
    }
}

// Fuel wins where a name holds both fuel and ammunition, and it is also the answer for a name with
// no kind in it, such as plain refill.
TEST(SkillFactory, RefillKindFollowsTheName)
{
    EXPECT_EQ(CSpecialSkillRefill::Fuel, CSpecialSkillRefill::KindOf("refill_fuel_vehicle"));
    EXPECT_EQ(CSpecialSkillRefill::Ammunition, CSpecialSkillRefill::KindOf("refill_ammunition_building"));
    EXPECT_EQ(CSpecialSkillRefill::HitPoints, CSpecialSkillRefill::KindOf("refill_hitpoints_vehicle"));
    EXPECT_EQ(CSpecialSkillRefill::Fuel, CSpecialSkillRefill::KindOf("refill_fuel_ammunition"));
    EXPECT_EQ(CSpecialSkillRefill::Fuel, CSpecialSkillRefill::KindOf("refill"));
}

TEST(SkillFactory, InstalledFactoryGivesMembersTheirSkills)
{
    Support::CSkillTestWorld world;
    const CUnitCommander* truck = world.Place("supply_truck", world.human(), 1, 1);
    const auto& skills = truck->GetMembers().front()->GetSkills();
    // Stops on a wrong count, as skills[2] would read past the end of a shorter list. The indexes
    // also pin the order of the skills.
    ASSERT_EQ(3u, skills.size());
    EXPECT_EQ("refill_fuel_vehicle", skills[0]->GetName());
    EXPECT_EQ("refill_hitpoints_vehicle", skills[2]->GetName());
}

} // namespace
