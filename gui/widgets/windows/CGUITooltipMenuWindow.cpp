/*
 * Fills and sizes a tooltip from a list of content rows, reusing labels made once in the
 * constructor. m_pool owns all elements, while m_children only points at the ones in use.
 * SetContent empties m_children, then activates, fills and places a label for each usable row,
 * with an SLine carrying the pen position from row to row. At the end FitToContent turns that pen
 * position into the tooltip's height and moves the elements into place. The countdown is separate
 * state that the caller drives with CountDown and RestartCountdown.
 */
#include "gui/widgets/windows/CGUITooltipMenuWindow.h"

#include "engine/rendering/quads/CQuad.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/labels/CGUILabelField.h"

#include <algorithm>

namespace {

constexpr int32_t RowMargin = 10; // rows start 10 px inside the tooltip

bool IsNamed(const std::string& name, const char* expected)
{
    return name == expected;
}

} // namespace

// m_recordWidth is taken here because FitToContent later overwrites m_width through SetBounds; the
// record's width would otherwise be lost after the first fill.
CGUITooltipMenuWindow::CGUITooltipMenuWindow(const char* name)
    : CGUIBasicWindow(name, "NewMenues.txt")
    , CGUIBasicMenuWindow(name)
    , m_recordWidth(m_width)
{
    for (CGUIBasicWindow* child : m_children) {
        // The pool takes ownership, but the pointers also stay in m_children, so the record's
        // children count as active until the first SetContent.
        m_pool.emplace_back(child);
    }
    MakeClones();
}

CGUITooltipMenuWindow::~CGUITooltipMenuWindow()
{
    // The pool owns the active elements; the parent must not delete them.
    m_children.clear();
}

void CGUITooltipMenuWindow::MakeClones()
{
    if (IsNamed(m_name, "GWID_MENU_TOOLTIPS")) {
        AddClones("GWID_LABELFIELD_TOOLTIPDEBUGGINGGENERIC", 16, false);
    } else if (IsNamed(m_name, "GWID_MENU_TOOLTIPSGUI")) {
        AddClones("GWID_LABELFIELD_TOOLTIPSGUIGENERIC", 16, true);
    } else if (IsNamed(m_name, "GWID_MENU_TOOLTIPSBUYMENU")) {
        AddClones("GWID_LABELFIELD_GENERIC", 16, false);
    } else if (IsNamed(m_name, "GWID_MENU_TOOLTIPSUNITINFO")) {
        AddClones("GWID_LABELFIELD_TOOLTIPUNITINFOGENERIC", 32, false);
    } else if (IsNamed(m_name, "GWID_MENU_TOOLTIPSUNITINFOSHORTENED")) {
        AddClones("GWID_LABELFIELD_TOOLTIPUNITINFOGENERIC", 16, false);
    } else if (IsNamed(m_name, "GWID_MENU_TOOLTIPSFIGHTLOG")) {
        static const char* const columns[] = {
            "GWID_LABELFIELD_FIGHTLOGUNITCOLUMN", "GWID_LABELFIELD_FIGHTLOGDAMAGETYPECOLUMN",
            "GWID_LABELFIELD_FIGHTLOGDAMAGECOLUMN", "GWID_LABELFIELD_FIGHTLOGREMARKCOLUMN"};
        // Twelve rows of four columns give 48 labels, and the six below bring the fight log to 54
        // clones.
        for (int row = 1; row <= 12; ++row) {
            for (const char* column : columns) {
                AddClone(column, row, false);
            }
        }
        AddClones("GWID_LABELFIELD_FIGHTLOGUNITS", 6, false);
    }
}

void CGUITooltipMenuWindow::AddClones(const char* templateName, int count, bool secondAlignment3)
{
    for (int i = 1; i <= count; ++i) {
        AddClone(templateName, i, secondAlignment3);
    }
}

// A label read from the template's record, named template + number.
void CGUITooltipMenuWindow::AddClone(const char* templateName, int number, bool secondAlignment3)
{
    auto clone = std::make_unique<CGUILabelField>(this, templateName, nullptr, true);
    clone->Rename(templateName + std::to_string(number));
    if (secondAlignment3) {
        clone->SetSecondAlignment(3);
        // The text has to be laid out again for the changed alignment to show.
        clone->LayoutText();
    }
    // Inserting at the front puts later clones first, ahead of the record's own children.
    m_pool.insert(m_pool.begin(), std::move(clone));
}

// The element is removed from the queue before it is pushed, so it can't appear twice. The last
// one activated stands first, which leaves the queue in reverse row order.
CGUIBasicWindow* CGUITooltipMenuWindow::ActivateChild(GWID id)
{
    const auto found =
        std::find_if(m_pool.begin(), m_pool.end(), [id](const auto& element) { return element->GetId() == id; });
    if (found == m_pool.end()) {
        return nullptr;
    }
    CGUIBasicWindow* element = found->get();
    m_children.erase(std::remove(m_children.begin(), m_children.end(), element), m_children.end());
    m_children.push_front(element);
    return element;
}

void CGUITooltipMenuWindow::SetContent(const STooltipContent& content)
{
    m_x = content.x;
    m_y = content.y;
    m_delay = content.delay;
    m_countdown = content.countdown;
    m_rows = content.rows;
    // Drops only the pointers; the labels live on in the pool and keep whatever an earlier fill
    // set on them.
    m_children.clear();
    SLine line;
    const bool oneLineLabels = IsNamed(m_name, "GWID_MENU_TOOLTIPS") || IsNamed(m_name, "GWID_MENU_TOOLTIPSBUYMENU");
    for (const STooltipRow& row : m_rows) {
        // An empty text skips the row whatever its kind, and the row takes no space. To get a
        // blank label that still takes its height, a row uses the marker text that FillElement
        // replaces with an empty string.
        if (row.text.empty()) {
            continue;
        }
        const auto found = std::find_if(m_pool.begin(), m_pool.end(), [&row](const auto& element) {
            return element->GetId() == row.element && element->IsLabelField();
        });
        if (found == m_pool.end()) {
            continue;
        }
        auto& element = dynamic_cast<CGUILabelField&>(*ActivateChild(row.element));
        FillElement(element, row);
        PlaceElement(element, row, line);
        // Fitting comes after placing because FitRowToText reads the position PlaceElement has
        // just set.
        if (FitsItsRows() && row.kind == 0 && (row.layout == 0 || row.layout == 1)) {
            FitRowToText(element);
        }
        if (oneLineLabels) {
            element.SetWrapMode(false);
        }
    }
    FitToContent(line);
}

void CGUITooltipMenuWindow::FillElement(CGUILabelField& element, const STooltipRow& row)
{
    // Kind 1 uses the row's text as the image argument instead of showing it. A hidden element of
    // kind 2 is still placed afterwards and moves the line on like a shown one.
    if (row.kind == 1) {
        element.SetStateImage(0, row.text.c_str(), 0, 1, 1, 0.0f, 0.0f);
    } else if (row.kind == 2) {
        element.SetVisible(false);
    } else if (row.kind == 0) {
        element.SetText(row.text == "no_text_but_dont_skip" ? "" : row.text.c_str());
        // Colour 0 means no change: the label keeps the colour it has.
        if (row.colour != 0) {
            element.SetTextColour(0, row.colour);
        }
    }
}

// Positions relative to the tooltip's corner; they become the element's
// record position, so moving the tooltip carries it along.
void CGUITooltipMenuWindow::PlaceElement(CGUILabelField& element, const STooltipRow& row, SLine& line)
{
    const int32_t L = row.rectangle[0];
    const int32_t T = row.rectangle[1];
    const int32_t R = row.rectangle[2];
    const int32_t B = row.rectangle[3];
    const auto w = static_cast<int32_t>(element.GetWidth());
    const auto h = static_cast<int32_t>(element.GetHeight());
    const bool spacer = row.text == " ";
    switch (row.layout) {
    // Layout 2 continues to the right: R and B are offsets added after the element, not edges.
    // With w = 60 and R = 5 the next element starts 65 pixels further on.
    case 2:
        if (!spacer) {
            element.SetDefinitionPosition(L + line.x + 10, T + line.y + 5);
            line.x += w + R;
            line.y += B;
        }
        break;
    // Layout 3 ends the line: the next element starts at the left again, below this one's height
    // plus B.
    case 3:
        if (!spacer) {
            element.SetDefinitionPosition(L + line.x + 10, T + line.y + 5);
            line.y += h + B;
            line.x = 0;
        }
        break;
    // Layout 4 takes the rectangle as real edges: {20, 30, 120, 50} gives position 30, 35 and size
    // 100 by 20. It leaves the line alone, so it adds nothing to the tooltip's height.
    case 4:
        element.SetDefinitionPosition(L + 10, T + 5);
        element.SetBounds(0, 0, std::max(R - L, 0), std::max(B - T, 0));
        break;
    case 0:
    case 1:
        // Layout 1 first moves the line to the row's own x and y, then stacks downward like layout
        // 0.
        if (row.layout == 1) {
            line.x = Widgets::TruncToInt(row.x);
            line.y = Widgets::TruncToInt(row.y);
        }
        element.SetDefinitionPosition(line.x + 10, spacer ? line.y + 13 : line.y + 5);
        line.y += spacer ? h + 16 : h;
        break;
    default: break;
    }
}

// The control and buy tooltips hold rows of any length below each other:
// they take the width of their widest row, at most their record's width.
bool CGUITooltipMenuWindow::FitsItsRows() const
{
    return IsNamed(m_name, "GWID_MENU_TOOLTIPSGUI") || IsNamed(m_name, "GWID_MENU_TOOLTIPSBUYMENU");
}

void CGUITooltipMenuWindow::FitRowToText(CGUILabelField& element) const
{
    constexpr int32_t TextPadding = 10;
    // Computed in 64 bits because the record width is unsigned and a narrow record would wrap
    // round instead of going negative. With a record of 300 and x = 10 the limit is 270: a text of
    // 100 gets 110, and one of 400 gets 270 and wraps.
    const int64_t widest = int64_t{m_recordWidth} - element.GetDefinitionX() - 2 * RowMargin;
    // Raising the upper limit to at least 1 keeps clamp's bounds in order when the record leaves
    // no room.
    const int64_t width =
        std::clamp<int64_t>(int64_t{element.GetTextWidth()} + TextPadding, 1, std::max<int64_t>(widest, 1));
    element.SetBounds(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(element.GetHeight()));
    element.SetWrapMode(int64_t{element.GetTextWidth()} > width);
    element.LayoutText();
}

void CGUITooltipMenuWindow::FitToContent(const SLine& line)
{
    const bool keepsSize = IsNamed(m_name, "GWID_MENU_TOOLTIPSUNITINFO") ||
                           IsNamed(m_name, "GWID_MENU_TOOLTIPSUNITINFOSHORTENED") ||
                           IsNamed(m_name, "GWID_MENU_TOOLTIPSFIGHTLOG");
    if (keepsSize) {
        // The size and corner stay as they are; moving to the same spot makes the elements take up
        // their new record positions.
        MoveTo(m_left, m_top);
        return;
    }
    const int32_t x = Widgets::TruncToInt(m_x);
    const int32_t y = Widgets::TruncToInt(m_y);
    int32_t width = static_cast<int32_t>(m_width);
    if (FitsItsRows()) {
        // Starts from 0 rather than the present width, so the tooltip can shrink again after a
        // wider content. A row at x = 10 that is 110 wide gives 130.
        width = 0;
        for (const CGUIBasicWindow* child : m_children) {
            if (const auto* element = dynamic_cast<const CGUIChildWindow*>(child)) {
                width =
                    std::max(width, element->GetDefinitionX() + static_cast<int32_t>(element->GetWidth()) + RowMargin);
            }
        }
    }
    // The height comes from the pen position alone: a line ending at 44 makes the tooltip 54 high.
    SetBounds(x, y, x + width, y + line.y + 10);
    // The background picture has a size of its own and must be set to match the new bounds.
    if (Rendering::CQuad* picture = GetStatePicture(0)) {
        picture->SetWidth(static_cast<float>(m_width));
        picture->SetHeight(static_cast<float>(m_height));
    }
}

float CGUITooltipMenuWindow::CountDown(float milliseconds)
{
    // Runs on below zero without stopping; the caller decides from the returned value what has
    // expired.
    m_countdown -= milliseconds;
    return m_countdown;
}

void CGUITooltipMenuWindow::RestartCountdown()
{
    m_countdown = m_delay;
}

void CGUITooltipMenuWindow::HideMarkedRows()
{
    // Works on the rows kept by the last SetContent. A marked row that was skipped there may have
    // no active element, hence the null check.
    for (const STooltipRow& row : m_rows) {
        if (row.kind != 2) {
            continue;
        }
        if (CGUIBasicWindow* element = FindChild(row.element)) {
            element->SetVisible(false);
        }
    }
}
