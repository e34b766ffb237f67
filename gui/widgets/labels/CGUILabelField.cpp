/*
 * Shows a text taken from the record, SetText, a bound int or a spinner child, and fits it to the
 * label's width. When the text changes, DropLines discards the stored lines and the cut text; they
 * are built again by wrapping or cutting, mostly at the next RenderBody. m_textWidth and
 * m_textHeight are working values for LayoutText, which places the block they describe, so several
 * methods change them for one layout and must leave them fit for the next step.
 */
#include "gui/widgets/labels/CGUILabelField.h"

#include "engine/rendering/text/CText.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/CFontMeasure.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/labels/LabelText.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t SpinChanged = 2305;
}

CGUILabelField::CGUILabelField(CGUIBasicWindow* owner, const char* name, const char* text, bool wrapMode)
    : CGUIBasicWindow(name, "LabelFields.txt")
    , CGUIChildWindow(owner, name, "LabelFields.txt")
    , CGUIParentWindow(name, "LabelFields.txt")
{
    ReadOwnLines();
    LoadImages(Widgets::ThemeFolder(GuiFolderLabelFields));
    // Replaces the current variant only; the other one keeps the record's text.
    if (text != nullptr) {
        m_texts[GetGuiState().textVariant & 1] = std::string(text).substr(0, LabelTextCapacity);
    }
    MeasureText();
    m_wrapMode = wrapMode;
    SetHandlesOwnMessages(false);
    if (GetSpinBar() != nullptr) {
        PlaceSpinBar();
        ShowSpinValue();
    }
    LayoutText();
    if (owner == nullptr) {
        PushGuiWindowToFront(this);
    }
}

CGUILabelField::~CGUILabelField() = default;

void CGUILabelField::ReadOwnLines()
{
    std::string text;
    int32_t alignment = -1;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    GetGuiDefinitionReader().SetFields(
        "T_PCHAR T_INT T_INT T_INT T_INT",
        {SGUIDestination(&text, LabelTextCapacity), &alignment, &offsetX, &offsetY, &m_resizeMode});
    // The last argument grows by one with each child, to 19 for two children, so m_children has to
    // be complete before this call.
    GetGuiDefinitionReader().ReadRecord(m_name.c_str(), m_definitionPath.c_str(),
                                        17 + static_cast<unsigned>(m_children.size()));
    m_texts[0].clear();
    m_texts[1].clear();
    // Without a '|' the position is npos, so substr takes the whole text for the first variant and
    // the second stays empty. "On|An" gives "On" and "An".
    const std::size_t bar = text.find('|');
    m_texts[0] = text.substr(0, bar);
    if (bar != std::string::npos) {
        m_texts[1] = text.substr(bar + 1);
    }
    m_secondAlignment = alignment;
    m_textOffsetX = offsetX;
    m_textOffsetY = offsetY;
}

CGUIScrollbar* CGUILabelField::GetSpinBar() const
{
    // Only the first child can be the spinner. A child that has the id but is no scrollbar gives
    // null from the cast, so callers test the result in either case.
    if (m_children.empty() || m_children.front()->GetId() != Widgets::SpinBarId()) {
        return nullptr;
    }
    return dynamic_cast<CGUIScrollbar*>(m_children.front());
}

// The spinner stands at the label's right edge, whatever moved the label.
void CGUILabelField::PlaceSpinBar()
{
    CGUIScrollbar* spin = GetSpinBar();
    if (spin == nullptr) {
        return;
    }
    const int32_t width = static_cast<int32_t>(spin->GetWidth());
    // The record position is taken off because SetBounds adds it again for a child. With m_right
    // 300, a spinner 20 wide and a record x of 5, the call passes 275 to 295 and the spinner
    // stands at 280 to 300.
    spin->SetBounds(m_right - width - spin->GetDefinitionX(), m_top - spin->GetDefinitionY(),
                    m_right - spin->GetDefinitionX(), m_bottom - spin->GetDefinitionY());
}

void CGUILabelField::ShowSpinValue()
{
    if (CGUIScrollbar* spin = GetSpinBar()) {
        m_texts[GetGuiState().textVariant & 1] = Widgets::FormatSpinValue(spin->GetValue());
        MeasureText();
        DropLines();
    }
}

void CGUILabelField::SetText(const char* text)
{
    if (text == nullptr) {
        return;
    }
    // With a '|' both variants are replaced, each cut to the capacity; without one only the
    // current variant changes.
    const char* bar = std::strchr(text, '|');
    if (bar != nullptr) {
        m_texts[0].assign(text, std::min<std::size_t>(static_cast<std::size_t>(bar - text), LabelTextCapacity));
        m_texts[1] = std::string(bar + 1).substr(0, LabelTextCapacity);
    } else {
        m_texts[GetGuiState().textVariant & 1] = std::string(text).substr(0, LabelTextCapacity);
    }
    DropLines();
    MeasureText();
    // The label grows but never shrinks here: a text 120 wide asks for 130 pixels, and nothing
    // happens if the label already has them.
    if ((m_resizeMode == 1 || m_resizeMode == 3) && m_textWidth + 10 > m_copyWidth) {
        Resize(m_textWidth + 10, m_height);
    }
    if (m_resizeMode == 2 || m_resizeMode == 3) {
        // Wrap measures again and adds 20 to the width, so the plain size is kept and put back
        // afterwards. A text that does not wrap leaves no lines and counts as one; three lines of
        // 16 pixels make a height of 16 * 3 + 5 = 53.
        const uint32_t width = m_textWidth;
        const uint32_t height = m_textHeight;
        Wrap();
        const uint32_t lines = std::max<uint32_t>(1, static_cast<uint32_t>(m_lines.size()));
        Resize(m_width, height * lines + 5);
        DropLines();
        m_textWidth = width;
        m_textHeight = height;
    }
    // This overrides an earlier SetWrapMode: a text that is still too wide is wrapped, one that
    // fits is drawn on a single line.
    if (m_textWidth > m_copyWidth) {
        m_wrapMode = true;
    } else {
        LayoutText();
        m_wrapMode = false;
    }
}

// The label keeps its place; the size changes through SetBounds, which a
// child takes relative to its record position.
void CGUILabelField::Resize(uint32_t width, uint32_t height)
{
    const int32_t left = m_left - m_definitionX;
    const int32_t top = m_top - m_definitionY;
    SetBounds(left, top, left + static_cast<int32_t>(width), top + static_cast<int32_t>(height));
}

void CGUILabelField::Rename(const std::string& name)
{
    m_name = name;
    m_id = GwidHash(name.c_str());
}

void CGUILabelField::SyncBinding()
{
    if (m_binding == nullptr) {
        return;
    }
    m_lastShownValue = *static_cast<int32_t*>(m_binding);
    m_texts[GetGuiState().textVariant & 1] = std::to_string(m_lastShownValue);
    MeasureText();
    DropLines();
    Wrap();
}

void CGUILabelField::ShowBoundValue()
{
    // Compared at each drawing, so the int's owner need not send anything; the text is formatted
    // and wrapped again only when the number differs.
    if (m_binding != nullptr && *static_cast<int32_t*>(m_binding) != m_lastShownValue) {
        SyncBinding();
    }
}

void CGUILabelField::DropLines()
{
    m_lines.clear();
    m_lineDrawables.clear();
    // The drawing methods rely on these flags and would go on showing the old lines or the old cut
    // text if a new text left them set.
    m_wrapped = false;
    m_wrapTried = false;
    m_cut = false;
}

void CGUILabelField::Wrap()
{
    MeasureText();
    // The 20 spare pixels make wrapping start early: in a label of 100 a text 90 wide counts as
    // 110 and goes to WrapLabelText. A text without a blank is not wrapped, however wide it is.
    m_textWidth += 20;
    LayoutText();
    const std::string& text = GetShownText();
    if (static_cast<int64_t>(m_textWidth) <= static_cast<int64_t>(m_copyWidth) || text.find(' ') == std::string::npos) {
        m_wrapped = false;
        return;
    }
    const Widgets::CFontMeasure measure(m_font);
    m_lines = Widgets::WrapLabelText(text, static_cast<int>(m_copyWidth), measure);
    m_lineDrawables.clear();
    uint32_t widest = 0;
    for (const std::string& line : m_lines) {
        widest = std::max(widest, measure.Width(line));
        m_lineDrawables.push_back(Widgets::MakeWindowText(m_font));
    }
    const uint32_t width = m_textWidth;
    const uint32_t height = m_textHeight;
    // LayoutText aligns one box, so for this call it gets the widest line and the height of all
    // lines, 48 for three of 16. The height of one line has to return afterwards, because
    // DrawWrapped steps by it.
    m_textWidth = widest;
    m_textHeight = height * static_cast<uint32_t>(m_lines.size());
    LayoutText();
    m_textWidth = width;
    m_textHeight = height;
    m_wrapped = true;
}

void CGUILabelField::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
    CGUIParentWindow::MoveTo(x, y);
    // Comes last because it reads the edges that the calls above have just changed.
    PlaceSpinBar();
}

void CGUILabelField::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
    CGUIParentWindow::SetBounds(left, top, right, bottom);
    PlaceSpinBar();
}

void CGUILabelField::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
    CGUIParentWindow::SetRect(left, top, right, bottom);
    PlaceSpinBar();
}

void CGUILabelField::RenderBody()
{
    Widgets::DrawOwnStatePicture(*this);
    // Must run before the drawing below, since a changed int replaces the text and its lines.
    ShowBoundValue();
    if (m_wrapMode) {
        DrawWrapped();
    } else {
        DrawCut();
    }
    // The body goes under the root first, so the spinner draws over it.
    Widgets::PlaceWindowBody(*this);
    for (CGUIBasicWindow* child : m_children) {
        child->Render();
    }
}

void CGUILabelField::DrawWrapped()
{
    if (!m_wrapped && !m_wrapTried) {
        Wrap();
        m_wrapTried = true;
    }
    if (!m_wrapped) {
        Widgets::DrawWindowText(*this, GetTextDrawable(), GetShownText(), m_secondTextX, m_secondTextY);
        return;
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // m_textHeight is the height of one line here: at 16 pixels the third line stands 32 below
        // the first.
        const int32_t y = m_secondTextY + static_cast<int32_t>(i * m_textHeight);
        Widgets::DrawWindowText(*this, m_lineDrawables[i].get(), m_lines[i], m_secondTextX, y);
    }
}

void CGUILabelField::DrawCut()
{
    // A text that fits leaves m_cut false and is measured each time; a cut one is worked out once
    // and kept until DropLines.
    if (!m_cut) {
        MeasureText();
        if (static_cast<int64_t>(m_textWidth) <= static_cast<int64_t>(m_copyWidth)) {
            LayoutText();
            Widgets::DrawWindowText(*this, GetTextDrawable(), GetShownText(), m_secondTextX, m_secondTextY);
            return;
        }
        const Widgets::CFontMeasure measure(m_font);
        m_cutText = Widgets::CutLabelText(GetShownText(), m_textWidth, static_cast<int>(m_copyWidth), measure);
        // The cut text's width replaces the full one, so that centred and right-aligned labels are
        // placed by what is really drawn.
        m_textWidth = std::max(1u, measure.Width(m_cutText));
        LayoutText();
        m_cut = true;
    }
    Widgets::DrawWindowText(*this, GetTextDrawable(), m_cutText, m_secondTextX, m_secondTextY);
}

void CGUILabelField::HandleMessage()
{
    const SGUIState& gui = GetGuiState();
    // The word holds the sender's id, so the same message from another child does not touch the
    // text.
    if (gui.currentMessage == SpinChanged && gui.word == Widgets::SpinBarId()) {
        ShowSpinValue();
        return;
    }
    // A label with children leaves its messages to the parent part; a drag goes there even without
    // children.
    if (gui.currentMessage == GuiDrag || !m_children.empty()) {
        CGUIParentWindow::HandleMessage();
        return;
    }
    CGUIBasicWindow::HandleMessage();
}
