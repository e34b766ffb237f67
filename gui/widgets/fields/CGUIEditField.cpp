/*
 * Keeps one line of typed text per text variant and draws it with a caret behind the last
 * character. Messages drive it: a character goes through Type to ApplyTypedCharacter, whose answer
 * says whether the text must be measured, laid out or left alone. RenderBody draws from the
 * position and width stored by LayoutText and MeasureTyped, so a changed text needs both calls,
 * measuring first. The editing flag and the capture window change together: a left release on the
 * field sets both, Enter or a release elsewhere clears both.
 */
#include "gui/widgets/fields/CGUIEditField.h"

#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/text/CText.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/CFontMeasure.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/fields/EditTyping.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t WriteText = 2306;
constexpr int32_t Ignored = 2305;
}

CGUIEditField::CGUIEditField(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "EditFields.txt")
    , CGUIChildWindow(owner, name, "EditFields.txt")
{
    // The caret is 25 pixels shorter than the field, so a field 60 high gets one of 35; the test
    // keeps the difference from going below zero. Without a draw helper m_caret stays null, which
    // RenderBody checks for.
    if (CGUIDrawHelper* helper = GetGuiState().drawHelper.get()) {
        const float height = m_height > 25 ? static_cast<float>(m_height - 25) : 0.0f;
        m_caret = helper->CreateColouredPicture(CaretWidth, height);
    }
    LoadImages("");
    m_typedText = Widgets::MakeWindowText(m_font);
    MeasureTyped();
    m_editing = false;
    LayoutText();
}

CGUIEditField::~CGUIEditField() = default;

const std::string& CGUIEditField::GetTypedText() const
{
    // The low bit picks the string, so no variant number can index outside the two entries.
    return m_typed[GetGuiState().textVariant & 1];
}

void CGUIEditField::SetState(int state)
{
    m_editing = state != 0;
}

void CGUIEditField::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
}

void CGUIEditField::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
}

void CGUIEditField::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
}

void CGUIEditField::MeasureTyped()
{
    const Widgets::CFontMeasure measure(m_font);
    m_typedWidth = measure.Width(GetTypedText());
    m_typedHeight = measure.LineHeight();
}

void CGUIEditField::LayoutText()
{
    CGUIBasicWindow::LayoutText();
    m_secondAlignment = m_alignment;
    const int64_t w = m_typedWidth;
    const int64_t h = m_typedHeight;
    // The margins of 25 and 20 leave the width less 45 for text, and never less than 0. The sums
    // are done in 64 bits so that mixing signed edges with unsigned text sizes cannot wrap.
    const int64_t inner = std::max<int64_t>(int64_t{m_right} - m_left - 45, 0);
    const int64_t height = std::max<int64_t>(int64_t{m_bottom} - m_top, 0);
    const int64_t left = int64_t{m_left} + 25;
    const int64_t right = int64_t{m_right} - w - 20;
    // With m_left 100, m_right 345 and a text 60 wide, inner is 200 and left is 125, so the text
    // starts at 125 + 100 - 30 = 195.
    const int64_t centre = left + static_cast<int64_t>(static_cast<uint64_t>(inner) >> 1) -
                           static_cast<int64_t>(static_cast<uint64_t>(w) >> 1);
    const int64_t middle = int64_t{m_top} + static_cast<int64_t>(static_cast<uint64_t>(height) >> 1) -
                           static_cast<int64_t>(static_cast<uint64_t>(h) >> 1);
    // The alignment runs row by row, with the centre as the third column: 5 gives column 5 % 3 =
    // 2, the centre, and row 5 / 3 = 1, the middle.
    const int64_t columns[3] = {left, right, centre};
    const int64_t rows[3] = {m_top, middle, int64_t{m_bottom} - h};
    if (m_alignment >= 0 && m_alignment <= 8) {
        m_secondTextX = static_cast<int32_t>(columns[m_alignment % 3]);
        m_secondTextY = static_cast<int32_t>(rows[m_alignment / 3]);
    }
    m_secondTextX += m_textOffsetX;
    m_secondTextY += m_textOffsetY;
}

void CGUIEditField::RenderBody()
{
    DrawStatePicture();
    if (!GetShownText().empty()) {
        Widgets::DrawWindowText(*this, GetTextDrawable(), GetShownText(), m_textX, m_textY);
    }
    if (!GetTypedText().empty()) {
        Widgets::DrawWindowText(*this, m_typedText.get(), GetTypedText(), m_secondTextX, m_secondTextY);
    }
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (m_editing && helper != nullptr && m_caret != nullptr) {
        // The second text position shares its coordinates with m_left and m_top; taking these off
        // makes the caret's place relative to the field's corner.
        helper->PlaceColouredPicture(m_secondTextX + static_cast<int32_t>(m_typedWidth) - m_left, m_secondTextY - m_top,
                                     CaretColour, m_caret.get(), m_bodyNode.get());
    }
}

void CGUIEditField::HandleMessage()
{
    SGUIState& gui = GetGuiState();
    switch (gui.currentMessage) {
    case GuiCharacter:
        // The byte as an unsigned value: Windows-1252 letters above 0x7F
        // must not turn negative and pass for ASCII ones.
        Type(static_cast<unsigned>(gui.word));
        break;
    case GuiLeftUp: OnRelease(); break;
    case WriteText:
        if (m_binding != nullptr) {
            const std::string& text = GetTypedText();
            // The extra byte takes the terminating zero along: 127 characters at most make 128
            // bytes. Only the current variant's text is copied.
            std::memcpy(m_binding, text.c_str(), text.size() + 1);
        }
        break;
    // Ends here, so the base class does not get to see 2305.
    case Ignored: break;
    default: CGUIBasicWindow::HandleMessage(); break;
    }
}

void CGUIEditField::Type(unsigned code)
{
    // Must come before the cast to one byte, which would fold larger codes onto valid ones: 0x141
    // would arrive as 0x41, an 'A'.
    if (code > 0xFF) {
        return;
    }
    std::string& text = m_typed[GetGuiState().textVariant & 1];
    switch (
        Widgets::ApplyTypedCharacter(text, static_cast<unsigned char>(code), m_typedWidth, static_cast<int>(m_width))) {
    case Widgets::ETypedKey::Ignored: break;
    case Widgets::ETypedKey::Changed:
        // The new width feeds the layout, the caret position and the room test for the next
        // character.
        MeasureTyped();
        LayoutText();
        break;
    case Widgets::ETypedKey::LaidOut: LayoutText(); break;
    case Widgets::ETypedKey::EndEditing:
        m_editing = false;
        GetGuiState().captureWindow = nullptr;
        break;
    }
}

// A click elsewhere ends editing and reaches the window under the mouse.
void CGUIEditField::OnRelease()
{
    SGUIState& gui = GetGuiState();
    if (IsHit()) {
        m_editing = true;
        gui.captureWindow = this;
        return;
    }
    m_editing = false;
    // Cleared before the release is dispatched a second time; with the capture still on this
    // field, the message could come straight back here.
    gui.captureWindow = nullptr;
    const Os::WPARAM word = gui.word;
    const Os::LPARAM value = gui.value;
    DispatchGuiMessage(GuiLeftUp, word, value);
}
