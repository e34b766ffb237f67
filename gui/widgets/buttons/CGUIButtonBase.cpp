/*
 * Keeps a button's caption in step with its rectangle: each move or resize first lets
 * CGUIChildWindow change the rectangle, then lays the text out from the result. Drawing puts the
 * state picture down first and the caption over it. Derived buttons call CGUIChildWindow directly
 * where they want to skip the layout.
 */
#include "gui/widgets/buttons/CGUIButtonBase.h"

#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

CGUIButtonBase::CGUIButtonBase(CGUIBasicWindow* owner, const char* name, const char* definitionFile)
    : CGUIBasicWindow(name, definitionFile)
    , CGUIChildWindow(owner, name, definitionFile)
{
    LoadImages(Widgets::ThemeFolder(GuiFolderButtons));
}

void CGUIButtonBase::SetCaption(const char* text)
{
    if (text == nullptr) {
        return;
    }
    // The mask picks one of two texts, so variant 3 writes to index 1. Null leaves the old caption
    // untouched.
    m_texts[GetGuiState().textVariant & 1] = text;
    MeasureText();
    LayoutText();
}

void CGUIButtonBase::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
    LayoutText();
}

void CGUIButtonBase::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
    LayoutText();
}

void CGUIButtonBase::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
    LayoutText();
}

void CGUIButtonBase::RenderBody()
{
    DrawStatePicture();
    DrawCaption();
}

void CGUIButtonBase::DrawCaption()
{
    Widgets::DrawWindowText(*this, GetTextDrawable(), GetShownText(), GetTextX(), GetTextY());
}
