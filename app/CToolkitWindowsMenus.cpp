// The toolkit side of the in-game menus' operations: rows of scroll lists,
// placement, label colours and tooltip contents.
#include "app/CToolkitWindows.h"

#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/scrollbars/CGUIScrollbarContainer.h"
#include "gui/widgets/windows/CGUITooltipMenuWindow.h"

namespace Korvath::Game::Gui {
namespace {

// Unit sheets: six facings in one row; the menus show the last. The frame
// size is the grid's own (0): a fixed fifth of the width would sample past
// the sheet's right edge and leave the row empty.
constexpr int UnitFrame = 5;
// Frames count from 0, so frame 5 is the sixth and last of these columns.
constexpr unsigned UnitSheetColumns = 6;
constexpr float FrameSizeOfGrid = 0.0f;

// Null when the id has no window and also when the window is another kind of widget, so the list
// operations need just one test.
CGUIScrollbarContainer* FindList(GWID list)
{
    return dynamic_cast<CGUIScrollbarContainer*>(FindGuiWindow(list));
}

// The element of a row the list has; null past its rows.
CGUIBasicWindow* FindRowElement(GWID list, unsigned row, GWID element)
{
    CGUIScrollbarContainer* container = FindList(list);
    // The container is tested first because the row count is read through it. Rows count from 0: a
    // list of 3 rows accepts 0 to 2, and row 3 gives null.
    if (container == nullptr || row >= container->GetRowCount()) {
        return nullptr;
    }
    return container->GetRowElement(row, element);
}

} // namespace

// A missing list is skipped without a sign to the caller, as in the other setters here.
void CToolkitWindows::ResetList(GWID list)
{
    if (CGUIScrollbarContainer* container = FindList(list)) {
        container->ResetState();
    }
}

void CToolkitWindows::SetListItemCount(GWID list, unsigned count)
{
    if (CGUIScrollbarContainer* container = FindList(list)) {
        container->SetItemCount(count);
    }
}

void CToolkitWindows::GetListContentSize(GWID list, int& width, int& height) const
{
    const CGUIScrollbarContainer* container = FindList(list);
    // Both outputs are written in either case, so a caller's old numbers never survive a missing
    // list.
    width = container ? static_cast<int>(container->GetContentWidth()) : 0;
    height = container ? static_cast<int>(container->GetContentHeight()) : 0;
}

void CToolkitWindows::SetRowText(GWID list, unsigned row, GWID element, const std::string& text)
{
    if (CGUIBasicWindow* window = FindRowElement(list, row, element)) {
        // Labels show a text, buttons a caption; each ignores the other.
        window->SetText(text.c_str());
        window->SetCaption(text.c_str());
    }
}

void CToolkitWindows::SetRowState(GWID list, unsigned row, GWID element, int state)
{
    if (CGUIBasicWindow* window = FindRowElement(list, row, element)) {
        window->SetState(state);
    }
}

void CToolkitWindows::SetRowVisible(GWID list, unsigned row, GWID element, bool visible)
{
    if (CGUIBasicWindow* window = FindRowElement(list, row, element)) {
        window->SetVisible(visible);
    }
}

// The value is a plain integer kept on the row element's window and handed back by GetRowValue. If
// it carries a pointer, nothing here owns or frees the target.
void CToolkitWindows::SetRowValue(GWID list, unsigned row, GWID element, uintptr_t value)
{
    if (CGUIBasicWindow* window = FindRowElement(list, row, element)) {
        window->SetUserValue(value);
    }
}

uintptr_t CToolkitWindows::GetRowValue(GWID list, unsigned row, GWID element) const
{
    const CGUIBasicWindow* window = FindRowElement(list, row, element);
    // 0 also covers a row past the end, so a caller that stores 0 as a real value can't tell it
    // from a missing element.
    return window ? window->GetUserValue() : 0;
}

void CToolkitWindows::SetRowUnitPicture(GWID list, unsigned row, GWID element, const std::string& texture)
{
    if (CGUIBasicWindow* window = FindRowElement(list, row, element)) {
        // An empty name is passed on as null rather than as a pointer to an empty string. The
        // picture goes to state 0 only, cut from a grid of one row and six columns.
        window->SetStateImage(0, texture.empty() ? nullptr : texture.c_str(), UnitFrame, 1, UnitSheetColumns,
                              FrameSizeOfGrid, FrameSizeOfGrid);
    }
}

SScreenRect CToolkitWindows::GetRect(GWID id) const
{
    const CGUIBasicWindow* window = FindGuiWindow(id);
    if (window == nullptr) {
        // A missing window gives a value-initialised rectangle; a caller that must know the
        // difference has to ask Exists first.
        return {};
    }
    return {window->GetLeft(), window->GetTop(), window->GetRight(), window->GetBottom()};
}

void CToolkitWindows::SetBounds(GWID id, int left, int top, int right, int bottom)
{
    if (CGUIBasicWindow* window = FindGuiWindow(id)) {
        window->SetBounds(left, top, right, bottom);
    }
}

void CToolkitWindows::MoveTo(GWID id, int x, int y)
{
    if (CGUIBasicWindow* window = FindGuiWindow(id)) {
        window->MoveTo(x, y);
    }
}

void CToolkitWindows::SetTextColour(GWID id, uint32_t argb)
{
    if (auto* label = dynamic_cast<CGUILabelField*>(FindGuiWindow(id))) {
        // The colour is stored per state, so it is written to states 0 to 3; setting just one
        // would leave the others with their former colour.
        for (int state = 0; state < 4; ++state) {
            label->SetTextColour(state, argb);
        }
        // Laid out once, after all four colours are in place.
        label->LayoutText();
    }
}

void CToolkitWindows::SetPicture(GWID id, const std::string& path)
{
    if (CGUIBasicWindow* window = FindGuiWindow(id)) {
        // The whole image is used as a single frame: frame 0 of a grid with one row and one
        // column. An empty path is passed as null, as for the unit pictures.
        window->SetStateImage(0, path.empty() ? nullptr : path.c_str(), 0, 1, 1, 0, 0);
    }
}

void CToolkitWindows::SetScrollMaximum(GWID id, float maximum)
{
    // A window that is no scrollbar is left alone.
    if (auto* scrollbar = dynamic_cast<CGUIScrollbar*>(FindGuiWindow(id))) {
        scrollbar->SetMaxValue(maximum);
    }
}

void CToolkitWindows::SetTooltipContent(GWID menu, const STooltipContent& content, GWID child)
{
    if (auto* tooltip = dynamic_cast<CGUITooltipMenuWindow*>(FindGuiWindow(menu))) {
        // The content goes in before the child is activated, so the activation works on the new
        // content and not on the one it replaces.
        tooltip->SetContent(content);
        static_cast<void>(tooltip->ActivateChild(child));
    }
}

void CToolkitWindows::ActivateTooltipChild(GWID menu, GWID child)
{
    if (auto* tooltip = dynamic_cast<CGUITooltipMenuWindow*>(FindGuiWindow(menu))) {
        // The result is dropped, so a caller doesn't learn whether the child could be activated.
        static_cast<void>(tooltip->ActivateChild(child));
    }
}

} // namespace Korvath::Game::Gui
