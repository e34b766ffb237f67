/*
 * Reserves a band at the top of a parent window when constructed and fills the window's body node
 * on each draw. Render empties that node, places the band at y 0, has DrawBodyPicture fill the
 * area from y = m_height down, then adds text and children on top. The height and the picture are
 * fixed at construction, so later calls only read them.
 */
#include "gui/widgets/windows/CHeaderStrip.h"

#include "engine/rendering/CNode.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

namespace Widgets {

CHeaderStrip::CHeaderStrip(CGUIParentWindow& window, int32_t height)
    : m_height(height)
{
    if (height == 0) {
        return;
    }
    window.CutHeaderFromCopy(height);
    if (CGUIDrawHelper* helper = GetGuiState().drawHelper.get()) {
        m_picture = helper->CreateColouredPicture(static_cast<float>(window.GetWidth()), static_cast<float>(height));
    }
}

CHeaderStrip::~CHeaderStrip() = default;

void CHeaderStrip::Render(CGUIParentWindow& window) const
{
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (m_height == 0 || helper == nullptr) {
        // The qualified call skips virtual dispatch; an override of RenderBody that calls Render
        // would otherwise recurse without end.
        window.CGUIParentWindow::RenderBody();
        return;
    }
    Rendering::CNode* body = window.GetBodyNode();
    // Emptied first, or pictures from the previous draw would pile up in the node.
    CGUIDrawHelper::EmptyNode(body);
    if (m_picture != nullptr) {
        helper->PlaceColouredPicture(0, 0, window.GetStateColour(2), m_picture.get(), body);
    }
    DrawBodyPicture(window);
    DrawWindowText(window, window.GetTextDrawable(), window.GetShownText(), window.GetTextX(), window.GetTextY());
    PlaceWindowBody(window);
    for (CGUIBasicWindow* child : window.GetChildren()) {
        child->Render();
    }
}

// Below the strip: the state's colour when it has one, else its picture
// (or picture 0 when the state has none).
void CHeaderStrip::DrawBodyPicture(CGUIParentWindow& window) const
{
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    Rendering::CNode* body = window.GetBodyNode();
    // The mask keeps the index within 0 to 3, so a state of 5 reads entry 1.
    const int state = window.GetState() & 3;
    Rendering::CQuad* picture = window.GetStatePicture(state);
    const uint32_t colour = window.GetStateColour(state);
    // The cast below holds only for entries that are not texture names, hence the third test.
    if (colour != CGUIBasicWindow::NoColour && picture != nullptr && !window.IsTextureName(state)) {
        helper->PlaceColouredPicture(0, m_height, colour, static_cast<Rendering::CColoredQuad*>(picture), body);
        return;
    }
    const int shown = picture != nullptr ? state : 0;
    picture = window.GetStatePicture(shown);
    if (picture != nullptr && window.IsTextureName(shown)) {
        helper->PlacePicture(0, m_height, picture, body);
    }
}

} // namespace Widgets
