// The recording windows' side of the in-game menus: rows, rectangles,
// colours and tooltip contents as plain records.
#include "tests/app/CRecordingWindows.h"

namespace Support {

// Records what the in-game menus write to lists, windows and tooltips in the public maps, where
// tests read it back. Rows are kept under list, row number and element, and the item count lives
// apart from them, so neither resetting a list nor shrinking its count removes row entries. Only
// the reset and the two tooltip operations add to calls; the other setters leave just their last
// value.
void CRecordingWindows::ResetList(GWID list)
{
    calls.push_back("reset " + NameOf(list));
}

void CRecordingWindows::SetListItemCount(GWID list, unsigned count)
{
    itemCounts[list] = count;
}

void CRecordingWindows::GetListContentSize(GWID list, int& width, int& height) const
{
    const auto count = itemCounts.find(list);
    // A list that was never given a count has no rows in use. Three items at the default height of
    // 20 give 60 for both height and width.
    const int rowsInUse = count == itemCounts.end() ? 0 : static_cast<int>(count->second);
    width = rowsInUse * rowHeight;
    height = rowsInUse * rowHeight;
}

void CRecordingWindows::SetRowText(GWID list, unsigned row, GWID element, const std::string& text)
{
    // Row makes the element on first use, visible and with state 0, so no widget has to be added
    // before.
    Row(list, row, element).text = text;
}

void CRecordingWindows::SetRowState(GWID list, unsigned row, GWID element, int state)
{
    Row(list, row, element).state = state;
}

void CRecordingWindows::SetRowVisible(GWID list, unsigned row, GWID element, bool visible)
{
    Row(list, row, element).visible = visible;
}

void CRecordingWindows::SetRowValue(GWID list, unsigned row, GWID element, uintptr_t value)
{
    Row(list, row, element).value = value;
}

uintptr_t CRecordingWindows::GetRowValue(GWID list, unsigned row, GWID element) const
{
    // Looked up with find because Row would create the element, which a const reader cannot do.
    const auto found = rows.find({list, row, element});
    return found == rows.end() ? 0 : found->second.value;
}

void CRecordingWindows::SetRowUnitPicture(GWID list, unsigned row, GWID element, const std::string& texture)
{
    Row(list, row, element).picture = texture;
}

Korvath::Game::Gui::SScreenRect CRecordingWindows::GetRect(GWID id) const
{
    const auto found = rects.find(id);
    return found == rects.end() ? Korvath::Game::Gui::SScreenRect{} : found->second;
}

void CRecordingWindows::SetBounds(GWID id, int left, int top, int right, int bottom)
{
    rects[id] = {left, top, right, bottom};
}

void CRecordingWindows::MoveTo(GWID id, int x, int y)
{
    Korvath::Game::Gui::SScreenRect& rect = rects[id];
    // The new rectangle is built in full from the old size before it is assigned, so the move
    // keeps width and height.
    rect = {x, y, x + rect.Width(), y + rect.Height()};
}

void CRecordingWindows::SetTextColour(GWID id, uint32_t argb)
{
    colours[id] = argb;
}

void CRecordingWindows::SetScrollMaximum(GWID id, float maximum)
{
    scrollMaximums[id] = maximum;
}

void CRecordingWindows::SetTooltipContent(GWID menu, const STooltipContent& content, GWID child)
{
    // The latest content replaces the former one; the child that is kept shows only in the log.
    tooltips[menu] = content;
    calls.push_back("content " + NameOf(menu) + " keeps " + NameOf(child));
}

void CRecordingWindows::ActivateTooltipChild(GWID menu, GWID child)
{
    calls.push_back("activate " + NameOf(menu) + " " + NameOf(child));
}

} // namespace Support
