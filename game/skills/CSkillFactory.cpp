/*
 * Maps a skill name to a freshly built skill object. Create asks FindMaker for a function pointer
 * and calls it with the name and the owner; FindMaker tests one fixed name, then a substring, then
 * a constant table of exact names. The table rows point to instantiations of the Make template, so
 * a class that serves several names gets its variant as a compile-time argument. Nothing here
 * keeps state; Install hands Create to CSpecialSkill as its factory.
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

#include <algorithm>
#include <array>
#include <string_view>

namespace Korvath::Game {

namespace {

using Maker = std::unique_ptr<CSpecialSkill> (*)(const std::string& name, CUnitMember* owner);

// Arguments are compile-time constants passed on after name and owner, which gives every
// instantiation the plain Maker signature. For "repair_bridge" the bridge class is constructed
// with (name, owner, false).
template <class T, auto... Arguments>
std::unique_ptr<CSpecialSkill> Make(const std::string& name, CUnitMember* owner)
{
    return std::make_unique<T>(name, owner, Arguments...);
}

// The name views a string literal and the maker is a bare function pointer, so the whole table can
// be constexpr. The array size is written out: a row added without raising the count does not
// compile.
struct SExactName {
    std::string_view name;
    Maker make;
};

// Searched in order after hit and run and the refill test.
constexpr std::array<SExactName, 30> ExactNames{{
    {"destroy_bridge", &Make<CSpecialSkillChangeBridgeState, true>},
    {"repair_bridge", &Make<CSpecialSkillChangeBridgeState, false>},
    {"recon", &Make<CSpecialSkillRecon>},
    {"cover", &Make<CSpecialSkillReduceSize, CSpecialSkillReduceSize::Cover>},
    {"wild_mustang", &Make<CSpecialSkillReduceSize, CSpecialSkillReduceSize::UntilTurnBegin>},
    {"outmaneuver", &Make<CSpecialSkillReduceSize, CSpecialSkillReduceSize::UntilTurnBegin>},
    {"tracer", &Make<CSpecialSkillReduceSize, CSpecialSkillReduceSize::UntilTurnBegin>},
    {"mark", &Make<CSpecialSkillReduceSize, CSpecialSkillReduceSize::UntilTurnBegin>},
    {"sniper", &Make<CSpecialSkillSniper>},
    {"rocket_launcher", &Make<CSpecialSkillWeapon>},
    {"bomb_carpet", &Make<CSpecialSkillWeapon>},
    {"full_fire", &Make<CSpecialSkillWeapon>},
    {"bulls_eye_thunderbolt", &Make<CSpecialSkillWeapon>},
    {"bulls_eye_pershing", &Make<CSpecialSkillWeapon>},
    {"bulls_eye_blackdragon", &Make<CSpecialSkillWeapon>},
    {"tank-buster_wolverine", &Make<CSpecialSkillWeapon>},
    {"tank-buster_jackson", &Make<CSpecialSkillWeapon>},
    {"bunker-buster_priest", &Make<CSpecialSkillWeapon>},
    {"bunker-buster_longtom", &Make<CSpecialSkillWeapon>},
    {"frag_grenade_scott", &Make<CSpecialSkillWeapon>},
    {"explovive_charge_P38", &Make<CSpecialSkillWeapon>},
    {"dive_fight_dauntless", &Make<CSpecialSkillWeapon>},
    {"capture_container", &Make<CSpecialSkillCaptureContainer>},
    {"stop_capture_container", &Make<CSpecialSkillStopCaptureContainer>},
    {"camouflage", &Make<CSpecialSkillCamouflage>},
    {"uncover", &Make<CSpecialSkillUncover>},
    {"block_weapons", &Make<CSpecialSkillBlock, CSpecialSkillBlock::Weapons>},
    {"block_container", &Make<CSpecialSkillBlock, CSpecialSkillBlock::Container>},
    {"block_movement", &Make<CSpecialSkillBlock, CSpecialSkillBlock::Movement>},
    {"alert", &Make<CSpecialSkillAlert>},
}};

Maker FindMaker(const std::string& name)
{
    if (name == "hit_and_run") {
        return &Make<CSpecialSkillHitAndRun>;
    }
    // A substring test, so "refill_x" lands here too. It runs before the table search, so a table
    // row whose name contained "refill" would not be reached.
    if (name.find("refill") != std::string::npos) {
        return &Make<CSpecialSkillRefill>;
    }
    const auto found =
        std::find_if(ExactNames.begin(), ExactNames.end(), [&](const SExactName& entry) { return entry.name == name; });
    return found != ExactNames.end() ? found->make : nullptr;
}

} // namespace

// The caller owns the result and has to handle null, which is what a name matching none of the
// tests gives.
std::unique_ptr<CSpecialSkill> CSkillFactory::Create(const std::string& name, CUnitMember* owner)
{
    const Maker make = FindMaker(name);
    return make != nullptr ? make(name, owner) : nullptr;
}

void CSkillFactory::Install()
{
    CSpecialSkill::SetFactory(&CSkillFactory::Create);
}

} // namespace Korvath::Game
