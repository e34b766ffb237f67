// The fight log panel at the bottom of the in-game screen and its hide menu.
#include "app/CGuiMediator.h"

#include "app/BottomEdgePanel.h"
#include "app/FightLogRows.h"
#include "app/GuiWidgetNames.h"
#include "app/MediatorTexts.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/world/CGameWorld.h"

#include <cmath>

namespace Korvath::Game::Gui {
namespace {

// Texts from the loaded language, colours from the hit styles of the rules.
class CGameFightLogLooks final : public IFightLogLooks {
public:
    // The viewer is kept as a plain pointer and merely compared, never dereferenced or owned.
    explicit CGameFightLogLooks(const CPlayer* viewer)
        : m_viewer(viewer)
    {}

    std::string Text(const std::string& key) const override { return LocalizedText(key); }
    std::string UnitName(const Prototypes::CPrototypeUnit* unit) const override { return LocalizedName(unit); }
    // The style gives two colours: its own-attack colour when the player is the viewer, its
    // enemy-attack colour for anyone else. Without a database the text falls back to white.
    uint32_t StyleColour(const std::string& style, const CPlayer* player) const override
    {
        const Prototypes::CPrototypeDatabase* database = Prototypes::CPrototypeDatabase::GetInstance();
        if (database == nullptr) {
            return FightLogWhite;
        }
        const Prototypes::SHitStyle& hit = database->GetHitStyleByType(style.c_str());
        return (player == m_viewer ? hit.ownAttackColor : hit.enemyAttackColor).ToArgb();
    }

private:
    const CPlayer* m_viewer;
};

} // namespace

// Rebuilds the visible part of the log from the scroll position. It does nothing while the window
// is closed, so ShowFightLog has to open the window before calling it.
void CGuiMediator::UpdateFightLog(int focusId, bool moveBar)
{
    CGameWorld* world = CGameWorld::GetInstance();
    if (!m_windows.IsOpen(GWID_MENU_TOOLTIPSFIGHTLOG) || world == nullptr) {
        return;
    }
    // The bar may stand between two rows; truncating 7.8 starts the view at row 7.
    const int first = static_cast<int>(std::trunc(m_windows.GetScrollValue(GWID_SCROLLBAR_FIGHTLOG)));
    const CGameFightLogLooks looks(world->GetViewingPlayer());
    const SFightLogView view = BuildFightLogView(world->GetFightLog(), focusId, first, moveBar, looks);
    m_windows.SetScrollMaximum(GWID_SCROLLBAR_FIGHTLOG, static_cast<float>(view.maximum));
    // The position is written back only on request, so an update without moveBar leaves the bar
    // where it stands. The maximum is set first, so the new position meets the new range.
    if (moveBar) {
        m_windows.SetScrollValue(GWID_SCROLLBAR_FIGHTLOG, static_cast<float>(view.first));
    }
    m_windows.SetTooltipContent(GWID_MENU_TOOLTIPSFIGHTLOG, view.content, GWID_SCROLLBAR_FIGHTLOG);
    // The panel and its hide menu are placed at the bottom edge once, on the first update that
    // gets this far with the flag set. Later updates leave the position alone.
    if (!m_fightLogNotPlaced) {
        return;
    }
    m_fightLogNotPlaced = false;
    int screenWidth = 0;
    int screenHeight = 0;
    m_windows.GetMainWindowSize(screenWidth, screenHeight);
    const SPanelPlace place = PlaceAtBottomEdge(m_windows,
                                                {GWID_MENU_TOOLTIPSFIGHTLOG, GWID_MENU_HIDEFIGHTLOG,
                                                 GWID_SIMPLEBUTTON_SHOWFIGHTLOG, GWID_SIMPLEBUTTON_HIDEFIGHTLOG},
                                                screenHeight);
    m_fightLogLeft = place.left;
    m_fightLogTop = place.top;
}

void CGuiMediator::ShowFightLog(bool show)
{
    if (!show) {
        m_windows.Close(GWID_MENU_TOOLTIPSFIGHTLOG, true);
        m_windows.Close(GWID_MENU_HIDEFIGHTLOG, true);
        return;
    }
    m_windows.Open(GWID_MENU_TOOLTIPSFIGHTLOG, "GWID_MENU_TOOLTIPSFIGHTLOG");
    m_windows.Open(GWID_MENU_HIDEFIGHTLOG, "GWID_MENU_HIDEFIGHTLOG");
    // Both windows are open by now, which the update needs for the log content and for the first
    // placement.
    UpdateFightLog(0, true);
}

} // namespace Korvath::Game::Gui
