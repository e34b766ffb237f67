/*
 * Turns a running count or a bound int into a fill length in pixels and draws that part of the
 * bar. Messages 2311 and 2312 only update the stored numbers; RenderBody empties the body node
 * each time and draws the rectangle that GetFillRect makes from GetLength. Both modes scale by
 * m_unit: the constructor derives it from the record's duration for counting, while in bound mode
 * it stays 0 until SyncBinding has read the maximum, so that call has to come before the first
 * value is shown.
 */
#include "gui/widgets/fields/CGUIProgressBar.h"

#include "engine/rendering/CNode.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

#include <algorithm>

namespace {
constexpr int32_t AddAmount = 2311;
constexpr int32_t ResetCount = 2312;
}

CGUIProgressBar::CGUIProgressBar(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "ProgressBars.txt")
    , CGUIChildWindow(owner, name, "ProgressBars.txt")
{
    LoadImages(Widgets::ThemeFolder(GuiFolderProgressBars));
    GetGuiDefinitionReader().SetFields("T_BOOL T_BOOL T_BOOL T_ULONG T_ULONG T_PCHAR T_PCHAR",
                                       {&m_vertical, &m_inverse, &m_boundMode, &m_duration, &m_barColour,
                                        SGUIDestination(&m_barPictureName, NameCapacity),
                                        SGUIDestination(&m_unusedText, 511)});
    GetGuiDefinitionReader().ReadRecord(m_name.c_str(), m_definitionPath.c_str(), 15);
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    // Has to follow ReadRecord, because the picture name comes from the record.
    if (m_barPictureName.empty() && helper != nullptr) {
        m_fillQuad = helper->CreateColouredPicture(static_cast<float>(m_width), static_cast<float>(m_height));
    }
    if (m_boundMode) {
        m_unit = 0.0f;
        m_duration = 0;
    } else {
        // The record's number is in seconds, the count in milliseconds. A duration of 5 on a bar
        // 200 pixels long becomes 5000, which makes the unit 200 / 5000 = 0.04. Numbers above
        // UINT32_MAX / 1000 are capped instead of wrapping to a short duration.
        m_duration = m_duration <= UINT32_MAX / 1000 ? m_duration * 1000 : UINT32_MAX;
        // A duration of 0 would make the unit infinite.
        m_unit = m_duration == 0 ? 0.0f : static_cast<float>(Extent()) / static_cast<float>(m_duration);
    }
}

CGUIProgressBar::~CGUIProgressBar() = default;

void CGUIProgressBar::SyncBinding()
{
    if (m_binding == nullptr) {
        return;
    }
    // The same int is read as the maximum here and as the current value on a 2311 without an
    // amount. Its owner therefore stores the maximum, syncs, and only then stores values. A
    // maximum of 50 on a bar 200 pixels long gives 4 pixels per unit.
    const int32_t maximum = *static_cast<int32_t*>(m_binding);
    m_unit = maximum > 0 ? static_cast<float>(Extent()) / static_cast<float>(maximum) : 0.0f;
}

int32_t CGUIProgressBar::GetLength() const
{
    const float length = m_boundMode ? m_boundLength : static_cast<float>(m_count) * m_unit;
    const auto extent = static_cast<float>(Extent());
    // The negated comparison also catches a NaN, which would otherwise reach the cast to int.
    if (!(length > 0.0f)) {
        return 0;
    }
    // A count beyond the duration keeps the bar full: 6000 at 0.04 would be 240 pixels and is held
    // at an extent of 200.
    return static_cast<int32_t>(std::min(length, extent));
}

CGUIProgressBar::SFillRect CGUIProgressBar::GetFillRect() const
{
    const int32_t length = GetLength();
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    // An inverse bar starts full and shrinks: with a width of 200 and a length of 50, the left 150
    // pixels remain.
    if (!m_vertical) {
        return {0, 0, m_inverse ? width - length : length, height};
    }
    // The rectangle keeps its top edge, so the bar empties from the bottom up: a height of 100 and
    // a length of 30 leave the upper 70.
    if (m_inverse) {
        return {0, 0, width, height - length};
    }
    // Kept as drawn so far: the colour quad rises from the bottom.
    return m_barPictureName.empty() ? SFillRect{0, height - length, width, length} : SFillRect{0, 0, width, length};
}

void CGUIProgressBar::RenderBody()
{
    // Comes before the early return, so that a count reset to 0 also removes the fill drawn last
    // time.
    CGUIDrawHelper::EmptyNode(m_bodyNode.get());
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (helper == nullptr || (!m_boundMode && m_count == 0)) {
        return;
    }
    const SFillRect fill = GetFillRect();
    if (IsAtlasMode()) {
        if (GetAtlasPicture() != nullptr) {
            const GuiRect& frame = GetAtlasFrame(m_state);
            helper->PlaceAtlasFrame(fill.x, fill.y, frame[0], frame[1], frame[2], frame[3], GetAtlasPicture(),
                                    m_bodyNode.get());
        }
    } else if (!m_barPictureName.empty()) {
        DrawPicture(fill);
    } else if (m_fillQuad != nullptr && fill.width > 0 && fill.height > 0) {
        // One quad serves for the bar's whole life and is only resized to the current fill.
        m_fillQuad->SetWidth(static_cast<float>(fill.width));
        m_fillQuad->SetHeight(static_cast<float>(fill.height));
        helper->PlaceColouredPicture(fill.x, fill.y, m_barColour, m_fillQuad.get(), m_bodyNode.get());
    }
    Widgets::PlaceWindowBody(*this);
}

// The picture shows only its part inside the fill: texture coordinates cut
// it, so it never spills past the bar.
void CGUIProgressBar::DrawPicture(const SFillRect& fill)
{
    if (fill.width <= 0 || fill.height <= 0 || m_width == 0 || m_height == 0) {
        return;
    }
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    // Only the size is compared, since the position goes to PlacePicture on every call anyway.
    const bool changed =
        m_barPicture == nullptr || fill.width != m_barPictureFill.width || fill.height != m_barPictureFill.height;
    if (changed) {
        // The picture shows the same share of itself as the fill has of the bar: 50 of 200 pixels
        // give a u of 0.25. It is cut at full scale rather than squeezed into the fill.
        const float u = static_cast<float>(fill.width) / static_cast<float>(m_width);
        const float v = static_cast<float>(fill.height) / static_cast<float>(m_height);
        m_barPicture = helper->CreatePicture(m_barPictureName, 0, 1, 1, u, v);
        m_barPicture->SetWidth(static_cast<float>(fill.width));
        m_barPicture->SetHeight(static_cast<float>(fill.height));
        m_barPictureFill = fill;
    }
    helper->PlacePicture(fill.x, fill.y, m_barPicture.get(), m_bodyNode.get());
}

void CGUIProgressBar::HandleMessage()
{
    const SGUIState& gui = GetGuiState();
    if (gui.currentMessage == AddAmount) {
        if (gui.word != 0) {
            // Added in 64 bits and capped, since a wrapped count would make a full bar jump back
            // to empty.
            const uint64_t sum = uint64_t{m_count} + static_cast<uint32_t>(gui.word);
            m_count = static_cast<uint32_t>(std::min<uint64_t>(sum, UINT32_MAX));
        } else if (m_boundMode && m_binding != nullptr) {
            // With a maximum of 50 on 200 pixels, a value of 20 gives 80 pixels. Negative or too
            // large values are stored as they come; GetLength limits them.
            m_boundLength = m_unit * static_cast<float>(*static_cast<int32_t*>(m_binding));
        }
    } else if (gui.currentMessage == ResetCount) {
        // Resets counting only; the length shown in bound mode stays.
        m_count = 0;
    } else {
        CGUIBasicWindow::HandleMessage();
    }
}
