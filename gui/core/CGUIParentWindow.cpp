/*
 * Builds a window and its children from a definition record, then carries messages, movement,
 * visibility and drawing through that tree. The constructor fixes the window's own rectangle
 * before it makes the children. Input enters through DispatchToChild, which gives it to the first
 * child hit or else to the window's own HandleMessage; that one reads the message from the shared
 * GUI state and also receives the reports of buttons and check boxes. Beside its rectangle the
 * window keeps a copy that can lose a header and that positions the second text, so the copy has
 * to be brought up to date before LayoutText runs.
 */
#include "gui/core/CGUIParentWindow.h"

#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderer.h"
#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/CGUIWindowCreators.h"
#include "gui/core/GuiArithmetic.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DesignWidth = 1920.0f;
constexpr float DesignHeight = 1080.0f;

bool IsClosingButton(GWID id)
{
    // The three hashes are computed on the first call and kept for later ones.
    static const GWID closing[3] = {GwidHash("GWID_COMMONBUTTON_CLOSE"), GwidHash("GWID_COMMONBUTTON_OK"),
                                    GwidHash("GWID_COMMONBUTTON_CANCEL")};
    return id == closing[0] || id == closing[1] || id == closing[2];
}

} // namespace

// Only the centre is scaled; the size stays. On a 1280 x 720 display, (280, 440)-(680, 640) has
// its centre moved from (480, 540) to (320, 360) and becomes (120, 260)-(520, 460).
void PlaceOnGuiDisplay(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom, float screenWidth,
                       float screenHeight)
{
    // The differences are taken in 64 bits, so corners far apart cannot overflow a signed
    // subtraction.
    const auto width = static_cast<uint32_t>(int64_t{right} - left);
    const auto height = static_cast<uint32_t>(int64_t{bottom} - top);
    const int32_t centreX = GuiWrap(int64_t{left} + (width >> 1));
    const int32_t centreY = GuiWrap(int64_t{top} + (height >> 1));
    const float fx = static_cast<float>(centreX) / DesignWidth;
    const float fy = static_cast<float>(centreY) / DesignHeight;
    left = GuiTruncate(screenWidth * fx - static_cast<float>(width >> 1));
    top = GuiTruncate(screenHeight * fy - static_cast<float>(height >> 1));
    // Derived from the truncated left and top, so rounding cannot change the size.
    right = GuiWrap(int64_t{left} + width);
    bottom = GuiWrap(int64_t{top} + height);
}

CGUIParentWindow::CGUIParentWindow(const char* name, const char* definitionFile)
    : CGUIBasicWindow(name, definitionFile)
{
    m_isParent = true;
    // Children are not rescaled here. m_isChild must already be set when this body runs, so a base
    // class that sets it has to be constructed earlier.
    if (!m_isChild) {
        PlaceOnDisplay();
    }
    RefreshCopy();
    CGUIDefinitionReader& reader = GetGuiDefinitionReader();
    reader.SetFields("T_BOOL T_UINT", {&m_draggable, &m_childCount});
    (void)reader.ReadRecord(m_name.c_str(), m_definitionPath.c_str(), 15);
    // Capped before MakeChildren sizes its list and reads one line per name: a count of 200
    // becomes 128.
    if (m_childCount > MaxChildren) {
        m_childCount = MaxChildren;
    }
    MakeChildren();
    // Until this is set, DispatchToChild returns false when no child is hit.
    m_handlesOwnMessages = true;
}

CGUIParentWindow::~CGUIParentWindow()
{
    for (CGUIBasicWindow* child : m_children) {
        delete child;
    }
    m_children.clear();
}

void CGUIParentWindow::PlaceOnDisplay()
{
    // The extent of the current camera's volume spans the display in pixels;
    // its sign depends on which way the camera's y runs, so it is taken as a
    // size.
    float screenWidth = DesignWidth;
    float screenHeight = DesignHeight;
    // Without a helper, renderer or camera the design size stands in, which leaves the window
    // where its record puts it, apart from float rounding.
    const CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    const CCamera* camera = helper && helper->GetRenderer() ? helper->GetRenderer()->GetCamera() : nullptr;
    if (camera) {
        screenWidth = std::fabs(camera->volume.right - camera->volume.left);
        screenHeight = std::fabs(camera->volume.top - camera->volume.bottom);
    }
    PlaceOnGuiDisplay(m_left, m_top, m_right, m_bottom, screenWidth, screenHeight);
}

void CGUIParentWindow::MakeChildren()
{
    if (m_childCount == 0) {
        return;
    }
    // Sized in full first, because the fields below point at its strings and growing the list
    // later would invalidate them.
    m_childNames.assign(m_childCount, std::string());
    CGUIDefinitionReader& reader = GetGuiDefinitionReader();
    for (unsigned i = 0; i < m_childCount; ++i) {
        reader.AddField(CGUIDefinitionReader::T_PCHAR, {&m_childNames[i], ChildNameCapacity}, i == 0);
    }
    (void)reader.ReadRecord(m_name.c_str(), m_definitionPath.c_str(), 17);
    const CGUIWindowCreators& creators = GetGuiWindowCreators();
    for (const std::string& childName : m_childNames) {
        const CGUIWindowCreators::SEntry* entry = creators.FindChild(childName.c_str());
        if (!entry) {
            continue; // a name without a class word makes no child
        }
        std::unique_ptr<CGUIBasicWindow> child = entry->creator(this, childName.c_str(), entry->definitionFile.c_str());
        if (child) {
            // Ownership passes to the queue. Names A, B, C leave it as C, B, A. Since skipped
            // names add nothing, the queue can be shorter than m_childCount.
            m_children.push_front(child.release());
        }
    }
}

void CGUIParentWindow::RefreshCopy()
{
    m_copyLeft = m_left;
    m_copyTop = m_top;
    m_copyRight = m_right;
    m_copyBottom = m_bottom;
    // An inverted rectangle gives 0: left 30 and right 10 would otherwise wrap to a huge unsigned
    // width.
    m_copyWidth = static_cast<uint32_t>(std::max<int64_t>(0, int64_t{m_right} - m_left));
    m_copyHeight = static_cast<uint32_t>(std::max<int64_t>(0, int64_t{m_bottom} - m_top));
}

void CGUIParentWindow::CutHeaderFromCopy(int32_t headerHeight)
{
    // Top 100, bottom 400 and a header of 40 give top 140 and height 260. RefreshCopy overwrites
    // the cut, so it has to be repeated after a MoveTo or SetBounds.
    m_copyTop = GuiWrap(int64_t{m_copyTop} + headerHeight);
    m_copyHeight = static_cast<uint32_t>(std::max<int64_t>(0, int64_t{m_copyBottom} - m_copyTop));
}

void CGUIParentWindow::SetTextOffset(int32_t x, int32_t y)
{
    m_textOffsetX = x;
    m_textOffsetY = y;
}

// Searches depth first: a child's whole subtree is searched before the next sibling. The window's
// own id is not compared, and null means no match.
CGUIBasicWindow* CGUIParentWindow::FindChild(GWID id)
{
    for (CGUIBasicWindow* child : m_children) {
        if (child->GetId() == id) {
            return child;
        }
        if (CGUIParentWindow* parent = child->IsParent() ? child->AsParent() : nullptr) {
            if (CGUIBasicWindow* found = parent->FindChild(id)) {
                return found;
            }
        }
    }
    return nullptr;
}

bool CGUIParentWindow::ContainsWindow(const CGUIBasicWindow* window) const
{
    for (CGUIBasicWindow* child : m_children) {
        if (!child->IsParent()) {
            if (child == window) {
                return true;
            }
        } else if (const CGUIParentWindow* parent = child->AsParent(); parent && parent->ContainsWindow(window)) {
            return true;
        }
    }
    return false;
}

void CGUIParentWindow::ResetChildren()
{
    for (CGUIBasicWindow* child : m_children) {
        child->ResetState();
    }
}

void CGUIParentWindow::SetDraggable(bool draggable)
{
    m_draggable = draggable;
}

void CGUIParentWindow::ResetState()
{
    ResetChildren();
}

void CGUIParentWindow::SetVisible(bool visible)
{
    CGUIBasicWindow::SetVisible(visible);
    for (CGUIBasicWindow* child : m_children) {
        child->SetVisible(visible);
    }
}

void CGUIParentWindow::MoveTo(int x, int y)
{
    CGUIBasicWindow::MoveTo(x, y);
    // Must come before LayoutText, which places the second text from the copy.
    RefreshCopy();
    for (CGUIBasicWindow* child : m_children) {
        child->MoveTo(x, y);
    }
    LayoutText();
}

void CGUIParentWindow::SetBounds(int left, int top, int right, int bottom)
{
    CGUIBasicWindow::SetBounds(left, top, right, bottom);
    RefreshCopy();
    for (CGUIBasicWindow* child : m_children) {
        // Children receive the parent's new corner, not an offset, and are not resized.
        child->MoveTo(left, top);
    }
    LayoutText();
}

void CGUIParentWindow::SetRect(int left, int top, int right, int bottom)
{
    // The qualified call binds to this class, so a derived override of SetBounds is not run from
    // here.
    CGUIParentWindow::SetBounds(left, top, right, bottom);
}

void CGUIParentWindow::LayoutText()
{
    CGUIBasicWindow::LayoutText();
    if (m_secondAlignment == -1) {
        return;
    }
    // The alignment is 3 * row + column, with columns left, right, centre and rows top, middle,
    // bottom. Alignment 5 is centre and middle: a copy at left 100 with width 300 puts text 80
    // wide at x = 100 + 150 - 40 = 210.
    if (m_secondAlignment >= 0 && m_secondAlignment <= 8) {
        const int64_t w = m_textWidth;
        const int64_t h = m_textHeight;
        const int64_t column[3] = {m_copyLeft, int64_t{m_copyRight} - w,
                                   m_copyLeft + int64_t{m_copyWidth >> 1} - (w >> 1)};
        const int64_t row[3] = {m_copyTop, m_copyTop + int64_t{m_copyHeight >> 1} - (h >> 1),
                                int64_t{m_copyBottom} - h};
        m_secondTextX = GuiWrap(column[m_secondAlignment % 3]);
        m_secondTextY = GuiWrap(row[m_secondAlignment / 3]);
    }
    m_secondTextX = GuiWrap(int64_t{m_secondTextX} + m_textOffsetX);
    m_secondTextY = GuiWrap(int64_t{m_secondTextY} + m_textOffsetY);
}

void CGUIParentWindow::RenderBody()
{
    DrawStatePicture();
    for (CGUIBasicWindow* child : m_children) {
        child->Render();
    }
}

bool CGUIParentWindow::DispatchToChild()
{
    for (CGUIBasicWindow* child : m_children) {
        if (!child->IsHit()) {
            continue;
        }
        // The nested result is dropped: once a child is hit, the message counts as taken, and this
        // window does not handle it as well.
        if (child->IsParent()) {
            (void)child->DispatchToChild();
        } else {
            child->HandleMessage();
        }
        return true;
    }
    if (!m_handlesOwnMessages) {
        return false;
    }
    SGUIState& state = GetGuiState();
    // Kept across HandleMessage, so changes it makes to focus and capture, such as the focus set
    // on GuiLeftDown, do not outlast this call.
    CGUIBasicWindow* focus = state.focusWindow;
    CGUIBasicWindow* capture = state.captureWindow;
    HandleMessage();
    // A window deleted meanwhile is forgotten again when it is deleted.
    state.focusWindow = focus;
    state.captureWindow = capture;
    return true;
}

void CGUIParentWindow::HandleDrag()
{
    const SGUIState& state = GetGuiState();
    CGUIBasicWindow::HandleMessage();
    // The copy is shifted rather than refreshed, so a header cut from it survives the drag. The
    // delta is subtracted: a dragDeltaX of -5 moves it 5 to the right.
    m_copyLeft = GuiWrap(int64_t{m_copyLeft} - state.dragDeltaX);
    m_copyTop = GuiWrap(int64_t{m_copyTop} - state.dragDeltaY);
    m_copyRight = GuiWrap(int64_t{m_copyRight} - state.dragDeltaX);
    m_copyBottom = GuiWrap(int64_t{m_copyBottom} - state.dragDeltaY);
    for (CGUIBasicWindow* child : m_children) {
        // Children get the drag directly, without a hit test, so the whole tree moves together.
        child->HandleMessage();
    }
    LayoutText();
}

void CGUIParentWindow::HandleButtonReport()
{
    SGUIState& state = GetGuiState();
    const auto id = static_cast<GWID>(state.word);
    // The word holds the button's id and the value the mouse message. Hovering is reported for
    // closing buttons too, so it is tested first.
    if (state.value == GuiMouseMove) {
        NotifyGuiMainWindow(GuiHover, id, 0);
    } else if (IsClosingButton(id)) {
        // Other mouse messages from a closing button end here and are not passed to the owner.
        if (state.value == GuiLeftUp) {
            CloseGuiWindowByAddress(this);
        }
    } else if (m_isChild) {
        if (CGUIChildWindow* child = AsChild(); child && child->GetOwner()) {
            // Passed on unchanged, so the owner sees the same button id and mouse message.
            SendToGuiWindow(child->GetOwner(), state.currentMessage, state.word, state.value, state.focusWindow);
        }
    }
}

void CGUIParentWindow::HandleCheckReport()
{
    const SGUIState& state = GetGuiState();
    if (state.value == GuiMouseMove) {
        NotifyGuiMainWindow(GuiHover, state.word, 0);
    } else {
        NotifyGuiMainWindow(GuiCheckReport, state.word, state.value);
    }
}

void CGUIParentWindow::HandleMessage()
{
    // Comes before the switch, so that HandleDrag works with the current delta.
    UpdateDragDelta();
    SGUIState& state = GetGuiState();
    switch (state.currentMessage) {
    case GuiLeftUp:
        // The focus window may be another window than this one, so it is released separately from
        // m_state below.
        if (CGUIBasicWindow* focus = state.focusWindow) {
            focus->SetHeld(0);
            focus->SetState(0);
        }
        state.focusWindow = nullptr;
        state.captureWindow = nullptr;
        m_state = 0;
        break;
    case GuiLeftDown:
        m_held = 1;
        SetState(1);
        state.focusWindow = this;
        BringGuiWindowToFront(this);
        break;
    case GuiMouseMove:
        if (m_state == 1 && m_draggable) {
            state.captureWindow = this;
            SendToGuiWindow(this, GuiDrag, 0, 0, nullptr);
            // Moved on only after the drag has been handled, so the next move starts from this
            // position and not from the first press.
            state.pressPosition = state.hitPosition;
        } else if (CGUIBasicWindow* focus = state.focusWindow) {
            focus->SetState(0);
        }
        break;
    case GuiDrag: HandleDrag(); break;
    case GuiButtonReport: HandleButtonReport(); break;
    case GuiCheckReport: HandleCheckReport(); break;
    default: CGUIBasicWindow::HandleMessage(); break;
    }
}
