// The three panels that slide out of the way and back: the shortened
// unit-info panel, the fight log and the switch-units panel, each with its
// hide menu holding a show and a hide button.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"

namespace Korvath::Game::Gui {
namespace {

struct SPoint {
    int x = 0;
    int y = 0;
    bool operator==(const SPoint&) const = default;
};

struct SSlideIds {
    GWID panel;
    GWID hideMenu;
    GWID showButton;
    GWID hideButton;
};

// Where the panel and its hide menu go out, and where the menu goes back,
// for a panel whose home is the given point.
struct SSlideTargets {
    SPoint panelOut;
    SPoint menuOut;
    SPoint menuBack;
};

int ScreenHeight(const IGuiWindows& windows)
{
    int width = 0;
    int height = 0;
    windows.GetMainWindowSize(width, height);
    return height;
}

// A panel already out keeps the home it left, so a second hide cannot strand
// it off the screen; a show without a known home only sets the buttons.
template <typename TargetsOf>
void Slide(IGuiWindows& windows, const SSlideIds& ids, SPanelHome& home, bool hide, TargetsOf targetsOf)
{
    if (!windows.IsOpen(ids.panel)) {
        return;
    }
    const SScreenRect box = windows.GetRect(ids.panel);
    const SPoint current{box.left, box.top};
    if (hide) {
        if (current != targetsOf(current).panelOut) {
            home = {current.x, current.y, true};
        }
        const SSlideTargets targets = targetsOf(home.known ? SPoint{home.left, home.top} : current);
        windows.MoveTo(ids.panel, targets.panelOut.x, targets.panelOut.y);
        windows.MoveTo(ids.hideMenu, targets.menuOut.x, targets.menuOut.y);
    } else if (home.known) {
        const SPoint back{home.left, home.top};
        const SSlideTargets targets = targetsOf(back);
        if (current == targets.panelOut) {
            windows.MoveTo(ids.panel, back.x, back.y);
            windows.MoveTo(ids.hideMenu, targets.menuBack.x, targets.menuBack.y);
        }
    }
    // Set rather than toggled: exactly one of the two stays visible.
    windows.SetVisible(ids.showButton, hide);
    windows.SetVisible(ids.hideButton, !hide);
}

} // namespace

void CGuiMediator::SlideUnitInfoPanel(bool hide)
{
    const SSlideIds ids{GWID_MENU_TOOLTIPSUNITINFOSHORTENED, GWID_MENU_HIDEUNITINFOSHORTENED,
                        GWID_SIMPLEBUTTON_SHOWUNITINFOSHORTENED, GWID_SIMPLEBUTTON_HIDEUNITINFOSHORTENED};
    const int screen = ScreenHeight(m_windows);
    // Only the name strip stays on the screen.
    const int name = m_windows.GetRect(GWID_LABELFIELD_TOOLTIPUNITINFOUNITNAMESHORTENED).Height();
    const int show = m_windows.GetRect(GWID_SIMPLEBUTTON_SHOWUNITINFOSHORTENED).Height();
    const int menu = m_windows.GetRect(ids.hideMenu).Height();
    Slide(m_windows, ids, m_unitInfoHome, hide, [&](SPoint home) {
        return SSlideTargets{{home.x, screen - name - 4}, {home.x, screen - show - name - 4}, {home.x, home.y - menu}};
    });
}

void CGuiMediator::SlideFightLogPanel(bool hide)
{
    const SSlideIds ids{GWID_MENU_TOOLTIPSFIGHTLOG, GWID_MENU_HIDEFIGHTLOG, GWID_SIMPLEBUTTON_SHOWFIGHTLOG,
                        GWID_SIMPLEBUTTON_HIDEFIGHTLOG};
    const int screen = ScreenHeight(m_windows);
    const int menu = m_windows.GetRect(ids.hideMenu).Height();
    Slide(m_windows, ids, m_fightLogHome, hide, [&](SPoint home) {
        return SSlideTargets{{home.x, screen + 1}, {home.x, screen - menu - 4}, {home.x, home.y - menu}};
    });
}

void CGuiMediator::SlideSwitchUnitsPanel(bool hide)
{
    const SSlideIds ids{GWID_MENU_SWITCHUNITS, GWID_MENU_HIDESWITCHUNITS, GWID_SIMPLEBUTTON_SHOWSWITCHUNITS,
                        GWID_SIMPLEBUTTON_HIDESWITCHUNITS};
    const int width = m_windows.GetRect(ids.panel).Width();
    Slide(m_windows, ids, m_switchUnitsHome, hide, [&](SPoint home) {
        return SSlideTargets{{-width - 1, home.y}, {0, home.y}, {home.x + width, home.y}};
    });
}

bool CGuiMediator::OnSlideButton(GWID button)
{
    if (button == GWID_SIMPLEBUTTON_HIDEUNITINFO || button == GWID_SIMPLEBUTTON_HIDEUNITINFOSHORTENED ||
        button == GWID_SIMPLEBUTTON_SHOWUNITINFO || button == GWID_SIMPLEBUTTON_SHOWUNITINFOSHORTENED) {
        SlideUnitInfoPanel(button == GWID_SIMPLEBUTTON_HIDEUNITINFO ||
                           button == GWID_SIMPLEBUTTON_HIDEUNITINFOSHORTENED);
    } else if (button == GWID_SIMPLEBUTTON_HIDEFIGHTLOG || button == GWID_SIMPLEBUTTON_SHOWFIGHTLOG) {
        SlideFightLogPanel(button == GWID_SIMPLEBUTTON_HIDEFIGHTLOG);
    } else if (button == GWID_SIMPLEBUTTON_HIDESWITCHUNITS || button == GWID_SIMPLEBUTTON_SHOWSWITCHUNITS) {
        SlideSwitchUnitsPanel(button == GWID_SIMPLEBUTTON_HIDESWITCHUNITS);
    } else {
        return false;
    }
    return true;
}

} // namespace Korvath::Game::Gui
