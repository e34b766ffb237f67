// The gallery's stand-ins for buttons and labels: the base classes, drawing
// their text over their state picture as the widget classes do. Header
// only: the GUI benchmark draws the same windows.
#pragma once

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/CGUIWindowCreators.h"
#include "gui/core/SGUIState.h"

#include <memory>

namespace GuiTest {

// The shown text at its place in the body, in the colour of the state.
inline void DrawGalleryText(CGUIBasicWindow& window)
{
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (!helper || !window.GetTextDrawable()) {
        return;
    }
    helper->DrawText(window.GetTextDrawable(), window.GetShownText(), window.GetTextX() - window.GetLeft(),
                     window.GetTextY() - window.GetTop(), window.GetFontDescription().colours[window.GetState() & 3],
                     window.GetBodyNode());
}

class CGalleryButton : public CGUIChildWindow {
public:
    CGalleryButton(CGUIBasicWindow* owner, const char* name, const char* file)
        : CGUIBasicWindow(name, file)
        , CGUIChildWindow(owner, name, file)
    {
        LoadImages(GetGuiThemeFolderOfFile(file).c_str());
    }
    void RenderBody() override
    {
        DrawStatePicture();
        DrawGalleryText(*this);
    }
};

class CGalleryLabel : public CGUIChildWindow, public CGUIParentWindow {
public:
    CGalleryLabel(CGUIBasicWindow* owner, const char* name, const char* file)
        : CGUIBasicWindow(name, file)
        , CGUIChildWindow(owner, name, file)
        , CGUIParentWindow(name, file)
    {
        LoadImages(GetGuiThemeFolderOfFile(file).c_str());
    }
    void MoveTo(int x, int y) override { CGUIChildWindow::MoveTo(x, y); }
    void SetBounds(int left, int top, int right, int bottom) override
    {
        CGUIChildWindow::SetBounds(left, top, right, bottom);
    }
    void SetRect(int left, int top, int right, int bottom) override { SetBounds(left, top, right, bottom); }
    void RenderBody() override
    {
        DrawStatePicture();
        DrawGalleryText(*this);
        for (CGUIBasicWindow* child : m_children) {
            child->Render();
        }
    }
};

template <class T>
std::unique_ptr<CGUIBasicWindow> MakeGalleryWindow(CGUIBasicWindow* owner, const char* name, const char* file)
{
    return std::make_unique<T>(owner, name, file);
}

// The base classes, with these two for the words the gallery uses.
inline CGUIWindowCreators GalleryCreators()
{
    CGUIWindowCreators creators;
    creators.Register("SimpleButton", MakeGalleryWindow<CGalleryButton>);
    creators.Register("LabelField", MakeGalleryWindow<CGalleryLabel>);
    return creators;
}

} // namespace GuiTest
