/*
 * Places a child window by an offset from its owner's top-left corner. The constructor takes the
 * position the base class holds as that offset and then shifts the rectangle by the owner's
 * corner; MoveTo and SetBounds add the same offset to the coordinates they are given. Each sum is
 * formed in 64 bits before GuiWrap brings it back to a field.
 */
#include "gui/core/CGUIChildWindow.h"

#include "gui/core/GuiArithmetic.h"

CGUIChildWindow::CGUIChildWindow(CGUIBasicWindow* owner, const char* name, const char* definitionFile)
    : CGUIBasicWindow(name, definitionFile)
    , m_owner(owner)
{
    m_isChild = true;
    // Saved before the owner's corner is added; taken afterwards, each later move would count that
    // corner twice.
    m_definitionX = m_left;
    m_definitionY = m_top;
    if (owner) {
        m_ownerLeft = owner->GetLeft();
        m_ownerTop = owner->GetTop();
        m_ownerRight = owner->GetRight();
        m_ownerBottom = owner->GetBottom();
        m_left = GuiWrap(int64_t{m_left} + m_ownerLeft);
        m_top = GuiWrap(int64_t{m_top} + m_ownerTop);
        m_right = GuiWrap(int64_t{m_left} + m_width);
        m_bottom = GuiWrap(int64_t{m_top} + m_height);
    }
    LayoutText();
}

void CGUIChildWindow::MoveTo(int x, int y)
{
    m_left = GuiWrap(int64_t{x} + m_definitionX);
    m_top = GuiWrap(int64_t{y} + m_definitionY);
    m_right = GuiWrap(int64_t{m_left} + m_width);
    m_bottom = GuiWrap(int64_t{m_top} + m_height);
}

void CGUIChildWindow::SetBounds(int left, int top, int right, int bottom)
{
    // All four edges shift alike, so the size is the caller's: with offset x 10, edges 100 and 300
    // become 110 and 310, width 200.
    m_left = GuiWrap(int64_t{left} + m_definitionX);
    m_top = GuiWrap(int64_t{top} + m_definitionY);
    m_right = GuiWrap(int64_t{right} + m_definitionX);
    m_bottom = GuiWrap(int64_t{bottom} + m_definitionY);
    m_width = static_cast<uint32_t>(int64_t{m_right} - m_left);
    m_height = static_cast<uint32_t>(int64_t{m_bottom} - m_top);
}

void CGUIChildWindow::SetRect(int left, int top, int right, int bottom)
{
    // The qualified call is not virtual: a derived SetBounds does not run from here.
    CGUIChildWindow::SetBounds(left, top, right, bottom);
}

void CGUIChildWindow::RenderBody()
{
    DrawStatePicture();
}

void CGUIChildWindow::SyncBinding() {}

void CGUIChildWindow::SetBinding(void* variable, uintptr_t extra)
{
    m_binding = variable;
    m_bindingExtra = extra;
    SyncBinding();
}

void CGUIChildWindow::SetDefinitionPosition(int32_t x, int32_t y)
{
    // The rectangle itself changes only at the next MoveTo or SetBounds.
    m_definitionX = x;
    m_definitionY = y;
}
