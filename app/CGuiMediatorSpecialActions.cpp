// Special actions: the menu of a unit's skills, arming, disarming and firing
// a skill, and the controls of the unit panel that show whether one can act.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <array>

namespace Korvath::Game::Gui {
namespace {

// Lets the player arm or fire a stack's skills, straight from the unit panel or through a menu
// when there are several to choose from. OnSpecialActionControl decides which, and
// SelectSpecialAction carries out the choice, then redraws the panel and the level's markers. The
// auto-selected flag on a skill says it is armed, while m_selectedSpecialAction holds its index
// and m_specialActionUnit the stack the menu was opened for. Choices are made on the skills of the
// stack's first member.
constexpr int StateEnabled = 0;
constexpr int StateChecked = 1;
constexpr int StateDisabled = 3;
constexpr int TypeAutomatic = 0;
constexpr int TypeAlwaysActive = 1;
constexpr int TypeNoTargetSelection = 3;

// The position in this array is the skill's slot: the button at position 2 stands for the skill at
// index 2. A skill past the seventh gets no button.
const std::array<GWID, 7>& SkillButtons()
{
    static const std::array<GWID, 7> buttons{GWID_SIMPLEBUTTON_SABOTAGE1, GWID_SIMPLEBUTTON_SABOTAGE2,
                                             GWID_SIMPLEBUTTON_SABOTAGE3, GWID_SIMPLEBUTTON_SABOTAGE4,
                                             GWID_SIMPLEBUTTON_SABOTAGE5, GWID_SIMPLEBUTTON_SABOTAGE6,
                                             GWID_SIMPLEBUTTON_SABOTAGE7};
    return buttons;
}

CUnitMember* FirstMember(const CUnitCommander* stack)
{
    return (stack && !stack->GetMembers().empty()) ? stack->GetMembers().front() : nullptr;
}

// Returns null for a null member, for an index outside the list, including the -1 that stands for
// no choice, and for an entry that is not a CSpecialSkillBase. Callers lean on this instead of
// checking the index themselves.
CSpecialSkillBase* SkillAt(const CUnitMember* member, int index)
{
    if (member == nullptr || index < 0 || static_cast<size_t>(index) >= member->GetSkills().size()) {
        return nullptr;
    }
    return dynamic_cast<CSpecialSkillBase*>(member->GetSkills()[static_cast<size_t>(index)].get());
}

bool IsChosenByPlayer(const CSpecialSkillBase* skill)
{
    return skill && skill->GetActivationType() != TypeAutomatic && skill->GetActivationType() != TypeAlwaysActive;
}

// The one skill a player can choose, -1 when there is none or several.
int SingleChoosableSkill(const CUnitMember* member)
{
    int found = -1;
    for (int i = 0; member && static_cast<size_t>(i) < member->GetSkills().size(); ++i) {
        if (IsChosenByPlayer(SkillAt(member, i))) {
            // A second hit makes the choice ambiguous and ends the search: choosable skills in
            // slots 1 and 2 give -1, one in slot 2 alone gives 2.
            if (found >= 0) {
                return -1;
            }
            found = i;
        }
    }
    return found;
}

int ChoosableSkillCount(const CUnitMember* member)
{
    int count = 0;
    for (int i = 0; member && static_cast<size_t>(i) < member->GetSkills().size(); ++i) {
        count += IsChosenByPlayer(SkillAt(member, i)) ? 1 : 0;
    }
    return count;
}

CSpecialSkillBase* AlertSkill(const CUnitMember* member)
{
    for (int i = 0; member && static_cast<size_t>(i) < member->GetSkills().size(); ++i) {
        CSpecialSkillBase* skill = SkillAt(member, i);
        // The alert skill is recognised by its name and not by its slot, so it may sit anywhere in
        // the list.
        if (skill && skill->GetName() == "alert") {
            return skill;
        }
    }
    return nullptr;
}

bool IsHumans(const CUnitCommander& stack)
{
    return stack.GetOwner() != nullptr && stack.GetOwner()->GetSide() == 0;
}

void RefreshLevelMarkers()
{
    CGameWorld* world = CGameWorld::GetInstance();
    if (CLevel* level = world ? world->GetLevel() : nullptr) {
        level->RefreshAttackMarkers();
        level->RefreshSelection();
        level->RefreshSkillTargetMarkers();
    }
}

std::string WithCooldown(std::string text, int cooldown)
{
    return cooldown > 0 ? text + " -" + std::to_string(cooldown) : text;
}

} // namespace

bool CGuiMediator::IsSpecialActionMenuOpen() const
{
    // An open window is not enough: without a recorded unit the menu counts as closed.
    return m_specialActionUnit != nullptr && m_windows.IsOpen(GWID_MENU_SABOTEUR);
}

void CGuiMediator::ShowSpecialActionMenu(CUnitMember* member)
{
    if (member == nullptr) {
        return;
    }
    m_windows.Open(GWID_MENU_SABOTEUR, "GWID_MENU_SABOTEUR");
    m_windows.SetState(GWID_RADIOGROUP_SABOTAGEMENU, -1);
    for (size_t i = 0; i < SkillButtons().size(); ++i) {
        const GWID button = SkillButtons()[i];
        const CSpecialSkillBase* skill = SkillAt(member, static_cast<int>(i));
        m_windows.SetVisible(button, skill != nullptr);
        if (skill == nullptr) {
            continue;
        }
        const std::string name(skill->GetNameTextId().begin(), skill->GetNameTextId().end());
        m_windows.SetText(button, WithCooldown(Text(name), skill->GetCooldownLeft()));
        int state = StateDisabled;
        // A skill that cannot be activated is greyed even when it is armed; the checked state
        // needs both.
        if (skill->CanActivate()) {
            state = skill->IsAutoSelected() ? StateChecked : StateEnabled;
        }
        m_windows.SetState(button, state);
    }
    // A refill for the same unit keeps what the player chose in it.
    if (m_specialActionUnit != member->GetStack()) {
        m_selectedSpecialAction = -1;
    }
    m_specialActionUnit = member->GetStack();
}

// The chosen skill must be looked up before the two fields are reset, since the unit and the index
// are both needed to find it. It is disarmed only while the menu is open, so the check also has to
// come before the window is closed.
void CGuiMediator::CloseSpecialActionMenu()
{
    // The mediator's own choice is cancelled; the radio group is not asked.
    if (CSpecialSkillBase* chosen = SkillAt(FirstMember(m_specialActionUnit), m_selectedSpecialAction)) {
        if (IsSpecialActionMenuOpen()) {
            chosen->SetAutoSelected(false);
        }
    }
    m_windows.Close(GWID_MENU_SABOTEUR, true);
    m_selectedSpecialAction = -1;
    m_specialActionUnit = nullptr;
}

// In an open menu the button gives the index, the previous skill is disarmed and the new one
// armed, so a second click on it keeps it armed. With the menu closed the button is ignored, and
// each call toggles the single choosable skill. An unknown button leaves the index at -1, which
// ends in the early return.
void CGuiMediator::SelectSpecialAction(GWID button, CUnitCommander* selected)
{
    const bool menuOpen = IsSpecialActionMenuOpen();
    // With the menu open it acts on the unit it was opened for.
    CUnitCommander* unit = menuOpen ? m_specialActionUnit : selected;
    CUnitMember* member = FirstMember(unit);
    int index = -1;
    if (menuOpen) {
        for (size_t i = 0; i < SkillButtons().size(); ++i) {
            index = SkillButtons()[i] == button ? static_cast<int>(i) : index;
        }
    } else {
        index = SingleChoosableSkill(member);
    }
    CSpecialSkillBase* skill = SkillAt(member, index);
    if (skill == nullptr) {
        return;
    }
    if (menuOpen) {
        if (CSpecialSkillBase* previous = SkillAt(member, m_selectedSpecialAction); previous && previous != skill) {
            previous->SetAutoSelected(false);
        }
        skill->SetAutoSelected(true);
    } else {
        skill->SetAutoSelected(!skill->IsAutoSelected());
        // Choosing the remembered skill again clears the index: with slot 1 clicked twice,
        // m_selectedSpecialAction goes from -1 to 1 and back to -1.
        if (index == m_selectedSpecialAction) {
            index = -1;
        }
    }
    m_selectedSpecialAction = index;
    const int type = skill->GetActivationType();
    // Both types are fired at once with a null target. An always-active skill can get here from
    // the menu alone, since SingleChoosableSkill passes over that type.
    if ((type == TypeNoTargetSelection || type == TypeAlwaysActive) && skill->CanActivate()) {
        skill->Activate(nullptr, unit);
    } else if (skill->IsAttackSkill()) {
        unit->SetWeaponsBlocked(unit->GetWeaponsBlocked() + (skill->IsAutoSelected() ? -1 : 1));
    }
    // The panel and an open menu show what the choice changed: a skill fired
    // at once cools down, its button greyed with the rounds left.
    ShowUnitPanel(unit);
    RefreshLevelMarkers();
}

void CGuiMediator::OnSpecialActionControl(GWID id, CUnitCommander* selected)
{
    CUnitMember* member = FirstMember(selected);
    if (member == nullptr) {
        return;
    }
    // Alert is toggled apart from the other skills and leaves m_selectedSpecialAction alone. The
    // flag is switched first, and its new value decides between Activate and Deactivate. While
    // CanActivate is false the click changes nothing and the controls are just redrawn.
    if (id == GWID_CHECKBUTTON_UNITALERTSHORTENED) {
        CSpecialSkillBase* alert = AlertSkill(member);
        if (alert && alert->CanActivate()) {
            alert->SetAutoSelected(!alert->IsAutoSelected());
            if (alert->IsAutoSelected()) {
                alert->Activate(nullptr, selected);
            } else {
                alert->Deactivate(false);
            }
        }
        UpdateSpecialActionControls(selected);
        return;
    }
    if (IsSpecialActionMenuOpen()) {
        CloseSpecialActionMenu();
    } else if (member->GetSkills().size() >= 2 && ChoosableSkillCount(member) > 1) {
        ShowSpecialActionMenu(member);
    } else {
        // The menu is closed here, so the button id is not read and 0 will do. With no choosable
        // skill the call returns without effect.
        SelectSpecialAction(0, selected);
    }
}

void CGuiMediator::UpdateSpecialActionControls(CUnitCommander* stack)
{
    CUnitMember* first = FirstMember(stack);
    if (first == nullptr) {
        return;
    }
    // The menu is refilled for its own stack alone, so an update for another stack does not take
    // it over.
    if (IsSpecialActionMenuOpen() && stack == m_specialActionUnit) {
        ShowSpecialActionMenu(first);
    }
    const auto& skills = first->GetSkills();
    CSpecialSkillBase* alert = AlertSkill(first);
    // Alert has its own button and is left out of the count. With alert and one more skill, others
    // is 1 and that skill's cooldown and flag are examined below. With two more, armed stays false
    // and cooldown 0, and the button rests on the ownership and attack checks.
    const int others = static_cast<int>(skills.size()) - (alert ? 1 : 0);
    bool usable = !skills.empty() && IsHumans(*stack);
    bool armed = false;
    int cooldown = 0;
    if (others == 1) {
        int slot = 0;
        while (SkillAt(first, slot) == alert) {
            ++slot;
        }
        // The same slot is read in each member until one settles the matter: a skill that is
        // cooling down or blocked makes the whole stack unusable, an armed one lights the panel.
        // Whichever comes first in member order wins.
        for (const CUnitMember* member : stack->GetMembers()) {
            const CSpecialSkillBase* skill = SkillAt(member, slot);
            if (skill == nullptr) {
                continue;
            }
            if (skill->GetCooldownLeft() > 0 || !skill->CanActivate()) {
                usable = false;
                cooldown = skill->GetCooldownLeft();
                break;
            }
            if (skill->IsAutoSelected()) {
                armed = true;
                break;
            }
        }
    }
    // One member that may not attack takes the button away from the whole stack.
    for (const CUnitMember* member : stack->GetMembers()) {
        usable = usable && member && member->MayAttack();
    }
    const std::string caption = Text("ID_TOOLTIPTEXT_SPECIALSKILL");
    m_windows.SetVisible(GWID_CHECKBUTTON_UNITALERTSHORTENED, alert != nullptr);
    m_windows.SetVisible(GWID_LABELFIELD_TOOLTIPUNITINFOALERTCOOLDOWNSHORTENED, alert != nullptr);
    if (alert) {
        const int alertState = !alert->CanActivate() ? StateDisabled : alert->IsActive() ? StateChecked : StateEnabled;
        m_windows.SetState(GWID_CHECKBUTTON_UNITALERTSHORTENED, alertState);
        const int left = alert->GetCooldownLeft();
        m_windows.SetText(GWID_LABELFIELD_TOOLTIPUNITINFOALERTCOOLDOWNSHORTENED,
                          left > 0 ? "-" + std::to_string(left) : std::string());
    }
    if (usable) {
        m_windows.SetState(GWID_LABELFIELD_TOOLTIPUNITINFOLEDSHORTENED, armed ? StateChecked : StateEnabled);
        m_windows.SetText(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, caption);
        m_windows.SetState(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, StateEnabled);
        return;
    }
    // The light is greyed just for a cooldown above zero on the human's own stack. When the stack
    // is unusable for another reason, the light keeps its plain state while the button is still
    // disabled.
    const bool waiting = IsHumans(*stack) && !skills.empty() && cooldown > 0;
    m_windows.SetState(GWID_LABELFIELD_TOOLTIPUNITINFOLEDSHORTENED, waiting ? StateDisabled : StateEnabled);
    m_windows.SetText(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, WithCooldown(caption, cooldown));
    m_windows.SetState(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, StateDisabled);
}

} // namespace Korvath::Game::Gui
