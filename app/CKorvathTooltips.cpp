// The tooltip of the widget a hover report names.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "app/TooltipPlacement.h"
#include "gui/core/CGUIBasicWindow.h"

using namespace Korvath::Game::Gui;

void CKorvath::ShowHoveredWidgetTooltip(const CGUIBasicWindow* widget)
{
    CGuiMediator* gui = GetGuiMediator();
    if (gui == nullptr) {
        return;
    }
    if (widget != m_hoveredWidget) {
        gui->GetWindows().CloseTooltip(GWID_MENU_TOOLTIPSGUI);
        m_hoveredWidget = widget;
    }
    if (widget == nullptr) {
        return;
    }
    // The mouse is on the GUI, not on the map.
    gui->GetWindows().CloseTooltip(GWID_MENU_TOOLTIPS);
    const STooltipAnchor anchor{widget->GetId(),
                                {widget->GetLeft(), widget->GetTop(), widget->GetRight(), widget->GetBottom()},
                                widget->GetUserValue()};
    gui->ShowGuiTooltip(&anchor, false);
}
