/*
 * Gives the widget classes shared focus tests, drawing into a body node and coordinate conversion.
 * Drawing goes through the draw helper in the GUI state, and each function that uses it copes with
 * there being none. A body node stands at its window's corner, so what is drawn into it uses
 * coordinates relative to that corner, while callers pass screen pixels.
 */
#include "gui/widgets/WidgetSupport.h"

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/SGUIState.h"
#include "engine/rendering/CNode.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/text/CText.h"

namespace Widgets {

// The function-local static hashes the name on the first call only, so the button code can compare
// ids on every mouse message without hashing again. The id functions below work the same way.
GWID SliderId()
{
    static const GWID id = GwidHash("GWID_COMMONBUTTON_SLIDER");
    return id;
}

GWID SliderRoundId()
{
    static const GWID id = GwidHash("GWID_COMMONBUTTON_SLIDERROUND");
    return id;
}

GWID CloseButtonId()
{
    static const GWID id = GwidHash("GWID_COMMONBUTTON_CLOSE");
    return id;
}

GWID OkButtonId()
{
    static const GWID id = GwidHash("GWID_COMMONBUTTON_OK");
    return id;
}

GWID CancelButtonId()
{
    static const GWID id = GwidHash("GWID_COMMONBUTTON_CANCEL");
    return id;
}

GWID SpinBarId()
{
    static const GWID id = GwidHash("GWID_SCROLLBAR_SPINBAR");
    return id;
}

GWID ScrollTextId()
{
    static const GWID id = GwidHash("GWID_SCROLLBAR_SCROLLTEXT");
    return id;
}

// No focus window counts as not taken, so a release with nothing focused still belongs to the
// window under the mouse.
bool IsFocusTaken(const CGUIBasicWindow* window)
{
    const CGUIBasicWindow* focus = GetGuiState().focusWindow;
    return focus != nullptr && focus != window;
}

bool IsFocusHeld(const CGUIBasicWindow* window)
{
    // IsFocusTaken has already ruled out a null focus window, so the order of the two tests
    // matters.
    return IsFocusTaken(window) && GetGuiState().focusWindow->GetHeld() == 1;
}

bool IsOwnedByRadioGroup(const CGUIChildWindow* window)
{
    const CGUIBasicWindow* owner = window->GetOwner();
    return owner != nullptr && owner->IsRadioGroup();
}

// The pointer leads into the stored string and is good only until that folder is changed; folder
// must be from 0 to GuiFolderCount - 1.
const char* ThemeFolder(int folder)
{
    return GetGuiState().themeFolders[folder].c_str();
}

void DrawWindowText(const CGUIBasicWindow& window, Rendering::CText* text, const std::string& string, int x, int y)
{
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (helper == nullptr || text == nullptr) {
        return;
    }
    // The mask keeps the index inside the four colours: state 3 stays 3, and 5 would become 1.
    const uint32_t colour = window.GetFontDescription().colours[window.GetState() & 3];
    // With the window's left at 200, an x of 230 becomes 30 inside the body node.
    helper->DrawText(text, string, x - window.GetLeft(), y - window.GetTop(), colour, window.GetBodyNode());
}

} // namespace Widgets

namespace Widgets {

void DrawOwnStatePicture(const CGUIBasicWindow& window)
{
    Rendering::CNode* body = window.GetBodyNode();
    // Emptied before the helper is tested, so the former picture goes even when nothing new can be
    // drawn.
    CGUIDrawHelper::EmptyNode(body);
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (helper == nullptr) {
        return;
    }
    const int state = window.GetState() & 3;
    if (window.IsAtlasMode()) {
        if (window.GetAtlasPicture() != nullptr) {
            const GuiRect& frame = window.GetAtlasFrame(state);
            helper->PlaceAtlasFrame(0, 0, frame[0], frame[1], frame[2], frame[3], window.GetAtlasPicture(), body);
        }
        // Atlas mode ends here even without an atlas picture; the per-state pictures below are not
        // tried instead.
        return;
    }
    Rendering::CQuad* picture = window.GetStatePicture(state);
    if (picture == nullptr) {
        return;
    }
    if (window.IsTextureName(state)) {
        helper->PlacePicture(0, 0, picture, body);
    } else if (window.GetStateColour(state) != CGUIBasicWindow::NoColour) {
        // The cast relies on a slot that is no texture name but has a colour holding a
        // CColoredQuad.
        helper->PlaceColouredPicture(0, 0, window.GetStateColour(state), static_cast<Rendering::CColoredQuad*>(picture),
                                     body);
    }
}

void PlaceWindowBody(const CGUIBasicWindow& window)
{
    if (CGUIDrawHelper* helper = GetGuiState().drawHelper.get()) {
        helper->PlaceNode(window.GetBodyNode(), window.GetLeft(), window.GetTop());
    }
}

} // namespace Widgets

namespace Widgets {

std::unique_ptr<Rendering::CText> MakeWindowText(CBitmapFont* font)
{
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (helper == nullptr) {
        return nullptr;
    }
    auto text = std::make_unique<Rendering::CText>("", font, CColor(), Rendering::CText::AlignLeft,
                                                   Rendering::CText::AlignTop, helper->GetRenderer());
    text->GetLocalTransform()->translation = {0.0f, 0.0f, CGUIBasicWindow::Depth};
    return text;
}

} // namespace Widgets

namespace Widgets {

// Examples: 2.9 gives 2, -2.9 gives -2, and 3e9 gives INT32_MAX.
int32_t TruncToInt(float value)
{
    // Only NaN differs from itself; it would slip through both range tests below.
    if (!(value == value)) {
        return 0;
    }
    // As a float this constant is 2147483648, one beyond INT32_MAX, hence >= and not >. The next
    // smaller float, 2147483520, converts normally.
    if (value >= 2147483647.0f) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

// With a record x of 10, a wanted left of 110 is passed as 100, and the child's SetBounds adds the
// 10 again. Not for CGUIElementButton, whose SetBounds already takes absolute pixels.
void SetAbsoluteBounds(CGUIBasicWindow& window, int left, int top, int right, int bottom)
{
    const CGUIChildWindow* child = window.AsChild();
    const int x = child != nullptr ? child->GetDefinitionX() : 0;
    const int y = child != nullptr ? child->GetDefinitionY() : 0;
    window.SetBounds(left - x, top - y, right - x, bottom - y);
}

} // namespace Widgets
