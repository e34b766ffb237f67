// Special actions through the mediator on small skill worlds: which skill
// the button arms, the menu of several skills acting on its own unit, and
// the controls of a skill that cools down.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/support/game/TestPrototypes.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <string>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// The test skills with only the ammunition refill left for the player to
// choose: the others act by themselves.
std::string OneChoosableSkill()
{
    // The pattern starts with a space, so removing a match takes the attribute and its separator
    // together and leaves the rest of the tag as it was.
    const std::regex anyType(R"x( activation_type="[a-z_]+")x");
    const std::regex skillName(R"x(<skill name="([a-z_]+)")x");
    const std::regex ammunitionAutomatic(R"x(name="refill_ammunition_vehicle" activation_type="automatic")x");
    // Existing activation types go first, because the next step writes one into each skill tag it
    // matches; a tag holding the attribute twice would not be well-formed XML.
    std::string skills = std::regex_replace(Support::TestSkills(), anyType, "");
    // $1 puts the captured name back, so a tag with name="x" becomes name="x"
    // activation_type="automatic".
    skills = std::regex_replace(skills, skillName, R"x(<skill name="$1" activation_type="automatic")x");
    // This search relies on the exact text the step before writes: name, one space, then the type.
    // With the attribute gone, the ammunition refill falls back to the default type, which the
    // player can choose.
    return std::regex_replace(skills, ammunitionAutomatic, R"x(name="refill_ammunition_vehicle")x");
}

// Each test gets its own world, recording windows and mediator, so an armed skill or an open menu
// never carries over to the next test.
class SpecialActionsTest : public testing::Test {
protected:
    // The tests on this fixture itself run with the null default; a derived fixture hands in its
    // own skill text, which has to be ready before the world is built.
    explicit SpecialActionsTest(const char* skills = nullptr)
        : m_world(skills)
    {
        // The widgets are registered before a test makes its first mediator call, since the tests
        // read the mediator's effects back through Widget().
        for (const char* name : WidgetNames()) {
            m_windows.AddWidget(name);
        }
        m_world.Reveal(m_world.human());
    }

    static bool Armed(const CUnitCommander& stack, const char* skill)
    {
        return Support::SkillOf(stack, skill)->IsAutoSelected();
    }

    // The order of the members matters: the mediator is constructed with m_windows, so the windows
    // must be declared before it, and it is destroyed before windows and world.
    Support::CSkillTestWorld m_world;
    Support::CRecordingWindows m_windows;
    CGuiMediator m_mediator{nullptr, m_windows, nullptr};
};

// With several skills to choose from, the button opens the menu instead of arming one. The truck
// has three skills, so buttons 1 to 3 show, while 4 and 7 sample both ends of the unused range.
TEST_F(SpecialActionsTest, ThreeTargetSkillsOpenTheMenuWithOneButtonEach)
{
    CUnitCommander* truck = m_world.Place("supply_truck", m_world.human(), 2, 2);
    m_mediator.OnSpecialActionControl(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, truck);

    ASSERT_TRUE(m_mediator.IsSpecialActionMenuOpen());
    for (const GWID shown : {GWID_SIMPLEBUTTON_SABOTAGE1, GWID_SIMPLEBUTTON_SABOTAGE2, GWID_SIMPLEBUTTON_SABOTAGE3}) {
        EXPECT_TRUE(m_windows.Widget(shown).visible);
    }
    EXPECT_FALSE(m_windows.Widget(GWID_SIMPLEBUTTON_SABOTAGE4).visible);
    EXPECT_FALSE(m_windows.Widget(GWID_SIMPLEBUTTON_SABOTAGE7).visible);
    // Opening the menu is no choice yet: even the skill in the first slot stays unarmed.
    EXPECT_FALSE(Armed(*truck, "refill_fuel_vehicle"));
}

TEST_F(SpecialActionsTest, F9_MenuActsOnTheUnitItWasOpenedFor)
{
    CUnitCommander* truck = m_world.Place("supply_truck", m_world.human(), 2, 2);
    CUnitCommander* other = m_world.Place("supply_truck", m_world.human(), 5, 5);
    m_mediator.OnSpecialActionControl(GWID_SIMPLEBUTTON_UNITSPECIALACTION, truck);

    // The other truck is passed on purpose. The menu keeps the unit it was opened for, so slot 2
    // arms the second skill of the first truck and leaves this argument's unit alone.
    m_mediator.SelectSpecialAction(GWID_SIMPLEBUTTON_SABOTAGE2, other);
    EXPECT_TRUE(Armed(*truck, "refill_ammunition_vehicle"));
    EXPECT_FALSE(Armed(*other, "refill_ammunition_vehicle"));

    // A button past the unit's skills does nothing.
    m_mediator.SelectSpecialAction(GWID_SIMPLEBUTTON_SABOTAGE7, truck);
    // Slot 7 has no skill behind it on a truck with three, and the earlier choice must survive
    // such a press.
    EXPECT_TRUE(Armed(*truck, "refill_ammunition_vehicle"));

    // Choosing another skill disarms the one chosen before.
    m_mediator.SelectSpecialAction(GWID_SIMPLEBUTTON_SABOTAGE3, truck);
    EXPECT_FALSE(Armed(*truck, "refill_ammunition_vehicle"));
    EXPECT_TRUE(Armed(*truck, "refill_hitpoints_vehicle"));
}

TEST_F(SpecialActionsTest, F10_ClosingCancelsTheChoiceWhateverTheRadioGroupSays)
{
    CUnitCommander* truck = m_world.Place("supply_truck", m_world.human(), 2, 2);
    m_mediator.OnSpecialActionControl(GWID_SIMPLEBUTTON_UNITSPECIALACTION, truck);
    m_mediator.SelectSpecialAction(GWID_SIMPLEBUTTON_SABOTAGE1, truck);
    // The group's state is overwritten after the skill was armed, so the two disagree. Closing
    // must disarm the skill without taking the choice from the widget.
    m_windows.Widget(GWID_RADIOGROUP_SABOTAGEMENU).state = -1;

    // The control that opened the menu closes it when used a second time.
    m_mediator.OnSpecialActionControl(GWID_SIMPLEBUTTON_UNITSPECIALACTION, truck);

    EXPECT_FALSE(m_mediator.IsSpecialActionMenuOpen());
    EXPECT_FALSE(Armed(*truck, "refill_fuel_vehicle"));
    // Closed, the menu's buttons reach no unit.
    m_mediator.SelectSpecialAction(GWID_SIMPLEBUTTON_SABOTAGE1, nullptr);
    EXPECT_FALSE(Armed(*truck, "refill_fuel_vehicle"));
}

class OneChoosableSkillTest : public SpecialActionsTest {
protected:
    // Skills() is static because it runs while the base constructor's argument is evaluated,
    // before the base object exists.
    OneChoosableSkillTest()
        : SpecialActionsTest(Skills().c_str())
    {}
    static const std::string& Skills()
    {
        // Built once on first use and kept for the whole run, so the pointer from c_str() stays
        // valid as long as a fixture could use it.
        static const std::string skills = OneChoosableSkill();
        return skills;
    }
};

TEST_F(OneChoosableSkillTest, F11_TheButtonArmsTheOneChoosableSkillNotTheFirst)
{
    // [automatic, target selection, automatic]
    CUnitCommander* truck = m_world.Place("supply_truck", m_world.human(), 2, 2);
    // Confirms that the rewritten skill text took effect on the truck's first skill; otherwise the
    // checks below could pass for the wrong reason.
    ASSERT_EQ(0, Support::SkillOf(*truck, "refill_fuel_vehicle")->GetActivationType());

    // One choosable skill needs no menu: the first press arms it directly and a second press
    // disarms it.
    m_mediator.OnSpecialActionControl(GWID_SIMPLEBUTTON_UNITSPECIALACTION, truck);

    EXPECT_FALSE(m_mediator.IsSpecialActionMenuOpen());
    EXPECT_TRUE(Armed(*truck, "refill_ammunition_vehicle"));
    EXPECT_FALSE(Armed(*truck, "refill_fuel_vehicle"));

    m_mediator.OnSpecialActionControl(GWID_SIMPLEBUTTON_UNITSPECIALACTION, truck);
    EXPECT_FALSE(Armed(*truck, "refill_ammunition_vehicle"));
}

TEST_F(SpecialActionsTest, SkillCoolingDownDisablesTheButtonWithItsRounds)
{
    CUnitCommander* saboteur = m_world.Place("saboteur", m_world.human(), 2, 2);
    Support::SkillOf(*saboteur, "capture_container")->SetCooldownLeft(2);

    // The cooldown was set on the skill directly, past the mediator, so the controls have to be
    // refreshed by hand here.
    m_mediator.UpdateSpecialActionControls(saboteur);

    const auto& button = m_windows.Widget(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED);
    EXPECT_EQ(3, button.state);
    // The size is unsigned: for a text shorter than three characters, size() - 3 would wrap around
    // and substr would throw instead of the test failing cleanly.
    ASSERT_GE(button.text.size(), 3u);
    EXPECT_EQ(" -2", button.text.substr(button.text.size() - 3));
    EXPECT_EQ(3, m_windows.Widget(GWID_LABELFIELD_TOOLTIPUNITINFOLEDSHORTENED).state);
}

TEST_F(SpecialActionsTest, SkillFiredFromTheMenuShowsAtOnceThatItCoolsDown)
{
    CUnitCommander* specialist = m_world.Place("specialist", m_world.human(), 2, 2);
    CGameWorld::GetInstance()->StartTurn(0, true);
    m_mediator.OnSpecialActionControl(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, specialist);
    ASSERT_TRUE(m_mediator.IsSpecialActionMenuOpen());
    const auto& skills = specialist->GetMembers().front()->GetSkills();
    // The slot is looked up by name because the position in the member's skill list decides which
    // menu button belongs to the skill.
    const auto camouflage =
        std::find_if(skills.begin(), skills.end(), [](const auto& skill) { return skill->GetName() == "camouflage"; });
    ASSERT_NE(camouflage, skills.end());
    const auto slot = static_cast<std::size_t>(camouflage - skills.begin());
    // Listed in slot order, so the skill at index 0 has button 1; the assertion on the slot keeps
    // the index inside the array.
    const GWID buttons[] = {GWID_SIMPLEBUTTON_SABOTAGE1, GWID_SIMPLEBUTTON_SABOTAGE2, GWID_SIMPLEBUTTON_SABOTAGE3,
                            GWID_SIMPLEBUTTON_SABOTAGE4, GWID_SIMPLEBUTTON_SABOTAGE5, GWID_SIMPLEBUTTON_SABOTAGE6,
                            GWID_SIMPLEBUTTON_SABOTAGE7};
    ASSERT_LT(slot, std::size(buttons));
    const GWID button = buttons[slot];
    // State 0 before the press shows that the 3 checked later comes from firing the skill.
    ASSERT_EQ(0, m_windows.Widget(button).state);

    m_mediator.SelectSpecialAction(button, specialist);

    EXPECT_TRUE(specialist->IsHidden());
    // The menu stays for the unit's other skills; the fired one is greyed
    // with the rounds until it can act again.
    EXPECT_TRUE(m_mediator.IsSpecialActionMenuOpen());
    const auto& shown = m_windows.Widget(button);
    // No UpdateSpecialActionControls call comes before this: SelectSpecialAction itself must have
    // refreshed the button.
    EXPECT_EQ(3, shown.state);
    ASSERT_GE(shown.text.size(), 3u);
    EXPECT_EQ(" -2", shown.text.substr(shown.text.size() - 3));
}

} // namespace
