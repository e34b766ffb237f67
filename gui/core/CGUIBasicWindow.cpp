/*
 * Builds a window from its definition record, then lays out, draws and hit-tests it. The
 * constructor reads the record, gets the font, measures the shown text and places it, in that
 * order, as each step uses the one before. Pictures come later through LoadImages or
 * SetStateImage, and DrawStatePicture picks among them by the current state. The focus window,
 * text variant, current message and pointer position are shared by way of GetGuiState.
 */
#include "gui/core/CGUIBasicWindow.h"

#include "engine/os/Files.h"
#include "engine/rendering/CNode.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/text/CBitmapFont.h"
#include "engine/rendering/text/CText.h"
#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/GuiArithmetic.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiFonts.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/SGUIState.h"

#include <cctype>

namespace {

constexpr const char* DefinitionFolder = "./ini/gui/";
constexpr std::size_t ColourLineCapacity = 255;

} // namespace

CGUIBasicWindow::CGUIBasicWindow(const char* name, const char* definitionFile)
    : m_bodyNode(std::make_unique<Rendering::CNode>())
    , m_overlayNode(std::make_unique<Rendering::CNode>())
{
    AssertGuiThread();
    m_name = name ? name : "";
    // The name is cut before it is hashed, so names that agree in their first 255 characters get
    // the same id.
    if (m_name.size() > NameCapacity) {
        m_name.resize(NameCapacity);
    }
    m_id = GwidHash(m_name.c_str());
    m_definitionPath = std::string(DefinitionFolder) + (definitionFile ? definitionFile : "");
    m_drawHelper = GetGuiState().drawHelper.get();
    ReadCommonLines();

    // ReadCommonLines has filled the description by now. The font is created only when no earlier
    // window has registered the same description.
    if (!IsGuiFontRegistered(m_fontDescription)) {
        CreateGuiFont(m_fontDescription);
    }
    m_font = FindGuiFont(m_fontDescription);
    if (m_drawHelper) {
        m_text = std::make_unique<Rendering::CText>("", m_font, CColor(), Rendering::CText::AlignLeft,
                                                    Rendering::CText::AlignTop, m_drawHelper->GetRenderer());
        Rendering::CNode* textNode = m_text.get();
        textNode->GetLocalTransform()->SetTranslation({0.0f, 0.0f, Depth});
    }
    MeasureText();
    // During this constructor an override in a derived class cannot run, so the qualified call
    // names the version that does.
    CGUIBasicWindow::LayoutText();
}

CGUIBasicWindow::~CGUIBasicWindow()
{
    // The nodes only borrow their children; nothing is deleted twice.
    m_bodyNode->RemoveAllChildren();
    m_overlayNode->RemoveAllChildren();
}

// Reads the record in three passes that start at 0, 4 and 10, after the 4 and 6 fields of the
// passes before. The first pass has to stand alone because its atlas flag decides the field types
// of the second.
void CGUIBasicWindow::ReadCommonLines()
{
    CGUIDefinitionReader& reader = GetGuiDefinitionReader();
    const char* path = m_definitionPath.c_str();
    std::string text;
    std::string atlasName;
    reader.SetFields("T_PCHAR T_PCHAR T_BOOL T_PCHAR", {{&m_description, DescriptionCapacity},
                                                        {&text, CGUIDefinitionReader::ValueCapacity},
                                                        &m_atlasMode,
                                                        {&atlasName, NameCapacity}});
    m_recordFound = reader.ReadRecord(m_name.c_str(), path, 0);
    if (!m_recordFound) {
        return; // safe defaults: 0 x 0 at 0, 0, nothing drawn
    }

    // Every '|' starts the next variant; a third one is dropped.
    const std::size_t bar = text.find('|');
    // For example "Save|Store|x" gives "Save" and "Store". Without a bar the whole text is the
    // first variant and the second stays empty.
    m_texts[0] = text.substr(0, bar);
    if (bar != std::string::npos) {
        const std::size_t next = text.find('|', bar + 1);
        m_texts[1] = text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    }
    for (std::string& variant : m_texts) {
        if (variant.size() > TextCapacity) {
            variant.resize(TextCapacity);
        }
    }
    // ReplaceAtlasNameByTheme works on slot 0, so the name goes through it and comes back. The
    // copy in atlasName is what atlas mode later puts in all four slots; otherwise the second pass
    // reads a name for each state.
    m_pictureNames[0] = atlasName;
    ReplaceAtlasNameByTheme();
    atlasName = m_pictureNames[0];

    GuiPoint position = {0, 0};
    GuiPoint size = {0, 0};
    if (m_atlasMode) {
        reader.SetFields(
            "T_POINT T_POINT T_RECT T_RECT T_RECT T_RECT",
            {&position, &size, &m_atlasFrames[0], &m_atlasFrames[1], &m_atlasFrames[2], &m_atlasFrames[3]});
    } else {
        reader.SetFields("T_POINT T_POINT T_PCHAR T_PCHAR T_PCHAR T_PCHAR", {&position,
                                                                             &size,
                                                                             {&m_pictureNames[0], NameCapacity},
                                                                             {&m_pictureNames[1], NameCapacity},
                                                                             {&m_pictureNames[2], NameCapacity},
                                                                             {&m_pictureNames[3], NameCapacity}});
    }
    (void)reader.ReadRecord(m_name.c_str(), path, 4);
    if (m_atlasMode) {
        for (std::string& picture : m_pictureNames) {
            picture = atlasName;
        }
    }

    std::string colours;
    reader.SetFields("T_PCHAR T_INT T_PCHAR T_INT T_INT", {{&m_fontDescription.name, SGUIFontDescription::NameCapacity},
                                                           &m_fontDescription.size,
                                                           {&colours, ColourLineCapacity},
                                                           &m_fontDescription.style,
                                                           &m_alignment});
    (void)reader.ReadRecord(m_name.c_str(), path, 10);
    SplitTextColours(colours);

    m_left = position[0];
    m_top = position[1];
    // The sum is formed in 64 bits, where it cannot overflow. Position 10 and size 200 give right
    // 210 and width 200; a size of -5 would give the unsigned width 4294967291.
    m_right = GuiWrap(int64_t{position[0]} + size[0]);
    m_bottom = GuiWrap(int64_t{position[1]} + size[1]);
    m_width = static_cast<uint32_t>(m_right - int64_t{m_left});
    m_height = static_cast<uint32_t>(m_bottom - int64_t{m_top});
}

// Swaps the folder of the name for the theme's folder of the same kind. "gfx/Menus/Bar.tga" is
// lower-cased and then looked for as the menus theme folder plus "bar.tga"; nothing is put between
// the two, so the theme folder must bring its own separator. A name without a separator is only
// lower-cased.
void CGUIBasicWindow::ReplaceAtlasNameByTheme()
{
    std::string& name = m_pictureNames[0];
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::size_t separator = name.rfind('/');
    if (separator == std::string::npos) {
        separator = name.rfind('\\');
    }
    if (separator == std::string::npos) {
        return;
    }
    const SGUIState& state = GetGuiState();
    std::string folder;
    // The first match wins, so a path holding both "dialogs" and "menus" counts as a dialog.
    if (name.find("dialogs") != std::string::npos) {
        folder = state.themeFolders[GuiFolderDialogs];
    } else if (name.find("menus") != std::string::npos) {
        folder = state.themeFolders[GuiFolderMenus];
    } else if (name.find("buttons") != std::string::npos) {
        folder = state.themeFolders[GuiFolderButtons];
    }
    const std::string candidate = folder + name.substr(separator + 1);
    // The theme may lack the file; the lower-cased original name then stays.
    if (Os::IsRegularFile(Os::NormalizePath(candidate))) {
        name = candidate;
    }
}

void CGUIBasicWindow::SplitTextColours(const std::string& line)
{
    // A missing piece takes the text before the first ','.
    const std::string first = line.substr(0, line.find(','));
    std::size_t start = 0;
    // The line "1,2" gives the four states 1, 2, 1, 1: after the last comma start becomes npos,
    // and the remaining states keep the first piece.
    for (int state = 0; state < StateCount; ++state) {
        std::string piece = first;
        if (start != std::string::npos && start <= line.size()) {
            const std::size_t comma = line.find(',', start);
            piece = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            start = comma == std::string::npos ? std::string::npos : comma + 1;
        }
        // An empty line leaves the colours of the font description as they were.
        if (!line.empty()) {
            m_fontDescription.colours[state] = GuiReadUnsigned(piece.c_str());
        }
    }
}

const std::string& CGUIBasicWindow::GetShownText() const
{
    return m_texts[GetGuiState().textVariant & 1];
}

// Empty text or a missing font measures 1 x 1. Otherwise the height is one line of the font,
// whatever the text holds.
void CGUIBasicWindow::MeasureText()
{
    const std::string& shown = GetShownText();
    if (shown.empty() || !m_font) {
        m_textWidth = 1;
        m_textHeight = 1;
        return;
    }
    m_textWidth = m_font->GetTextWidth(shown.c_str());
    m_textHeight = m_font->GetCommon().lineHeight;
}

// static_cast cannot go down from a virtual base, so the cast is dynamic; it gives null for a
// window of another kind.
CGUIParentWindow* CGUIBasicWindow::AsParent()
{
    return dynamic_cast<CGUIParentWindow*>(this);
}

CGUIChildWindow* CGUIBasicWindow::AsChild()
{
    return dynamic_cast<CGUIChildWindow*>(this);
}

// Sets the state directly and not through SetState, so no tooltip is closed, no hover is sent and
// m_held keeps its value.
void CGUIBasicWindow::ResetState()
{
    m_state = 0;
    SGUIState& state = GetGuiState();
    if (state.focusWindow == this) {
        state.focusWindow = nullptr;
    }
}

void CGUIBasicWindow::SetState(int state)
{
    // The value is stored unmasked; the drawing code masks it with 3 when it picks a picture.
    m_state = state;
    if (state == 0) {
        CloseGuiTooltip(0);
    } else if (state == 3) {
        SGUIState& gui = GetGuiState();
        if (gui.focusWindow == this) {
            gui.focusWindow = nullptr;
        }
        m_held = 0;
    } else if (state == 2) {
        // Virtual, so a derived class can change what hovering sends.
        NotifyHover();
    }
}

void CGUIBasicWindow::SetCaption(const char* /*text*/) {}

void CGUIBasicWindow::SetText(const char* /*text*/) {}

void CGUIBasicWindow::StoreRect(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    // Subtracting in 64 bits avoids signed overflow; a right edge left of the left one wraps to a
    // very large width.
    m_width = static_cast<uint32_t>(int64_t{right} - left);
    m_height = static_cast<uint32_t>(int64_t{bottom} - top);
}

void CGUIBasicWindow::MoveTo(int x, int y)
{
    // A child window ignores this call and keeps its rectangle.
    if (m_isChild) {
        return;
    }
    StoreRect(x, y, GuiWrap(int64_t{x} + m_width), GuiWrap(int64_t{y} + m_height));
    LayoutText();
}

void CGUIBasicWindow::SetBounds(int left, int top, int right, int bottom)
{
    if (m_isChild) {
        return;
    }
    StoreRect(left, top, right, bottom);
    LayoutText();
}

void CGUIBasicWindow::SetRect(int left, int top, int right, int bottom)
{
    // The qualified call skips a SetBounds override in a derived class, though the LayoutText
    // inside it is still virtual.
    CGUIBasicWindow::SetBounds(left, top, right, bottom);
}

void CGUIBasicWindow::SetVisible(bool visible)
{
    m_visible = visible;
}

void CGUIBasicWindow::LayoutText()
{
    // Halving is unsigned, as the widths are.
    const int64_t halfWidth = m_width >> 1;
    const int64_t halfHeight = m_height >> 1;
    const int64_t w = m_textWidth;
    const int64_t h = m_textHeight;
    // The alignment is row * 3 + column, with columns left, right, centre and rows top, middle,
    // bottom. Alignment 5 is column 2, row 1: in a rectangle from 100, 50 to 300, 90 a 60 x 20
    // text lands at 100 + 100 - 30 = 170 and 50 + 20 - 10 = 60.
    const int64_t column[3] = {int64_t{m_left} + 2, int64_t{m_right} - w - 2, m_left + halfWidth - (w >> 1)};
    const int64_t row[3] = {int64_t{m_top} + 2, m_top + halfHeight - (h >> 1), int64_t{m_bottom} - 2};
    if (m_alignment < 0 || m_alignment > 8) {
        return; // any other alignment keeps the position
    }
    m_textX = GuiWrap(column[m_alignment % 3]);
    m_textY = GuiWrap(row[m_alignment / 3]);
}

void CGUIBasicWindow::NotifyHover()
{
    // The window's address travels as a plain integer, so the receiver can use it only while the
    // window lives.
    NotifyGuiMainWindow(GuiHover, m_id, reinterpret_cast<Os::LPARAM>(this));
}

void CGUIBasicWindow::Render()
{
    if (m_visible) {
        RenderBody();
    }
    // The overlay does not depend on m_visible: a hidden window still draws what is attached to
    // it.
    if (m_drawHelper && m_overlayNode->GetChildCount() > 0) {
        // Moves and drags change only the stored rectangle, so the node is placed anew on each
        // render; its children keep coordinates relative to the window's corner.
        m_overlayNode->GetLocalTransform()->SetTranslation(
            {static_cast<float>(m_left), static_cast<float>(m_top), Depth});
        m_drawHelper->AddToRoot(m_overlayNode.get());
    }
}

Rendering::CQuad* CGUIBasicWindow::GetStatePicture(int state) const
{
    return m_statePictures[state & 3].get();
}

// A picture name field holds either a texture name or a colour number. Non-empty text that reads
// as zero is taken as a texture name, any other as a colour.
bool CGUIBasicWindow::IsTextureName(int state) const
{
    const std::string& name = m_pictureNames[state & 3];
    return !name.empty() && GuiReadsAsZero(name.c_str());
}

// A negative colourState asks for the texture of the state, any other for its plain quad in that
// state's colour. False means nothing was attached, which lets DrawStatePicture try its next
// choice. The draw helper must exist; DrawStatePicture checks that first.
bool CGUIBasicWindow::AttachStatePicture(int state, int colourState)
{
    Rendering::CQuad* picture = m_statePictures[state].get();
    if (!picture) {
        return false;
    }
    if (colourState < 0) {
        if (!IsTextureName(state)) {
            return false;
        }
        m_drawHelper->PlacePicture(0, 0, picture, m_bodyNode.get());
        return true;
    }
    const uint32_t colour = m_stateColours[colourState];
    // The quad may be a textured one, which takes no colour; the cast then gives null.
    auto* coloured = dynamic_cast<Rendering::CColoredQuad*>(picture);
    if (colour == NoColour || !coloured) {
        return false;
    }
    m_drawHelper->PlaceColouredPicture(0, 0, colour, coloured, m_bodyNode.get());
    return true;
}

void CGUIBasicWindow::DrawStatePicture()
{
    // Last time's picture goes first, or pictures would pile up in the node as the state changes.
    CGUIDrawHelper::EmptyNode(m_bodyNode.get());
    if (!m_drawHelper) {
        return;
    }
    const int s = m_state & 3;
    if (m_atlasMode) {
        if (m_atlasView) {
            const GuiRect& f = m_atlasFrames[s];
            m_drawHelper->PlaceAtlasFrame(0, 0, f[0], f[1], f[2], f[3], m_atlasView.get(), m_bodyNode.get());
        }
    } else {
        // State s, its colour, then state 0's picture and colour; else nothing.
        (void)(AttachStatePicture(s, -1) || AttachStatePicture(s, s) || AttachStatePicture(0, -1) ||
               AttachStatePicture(0, 0));
    }
    PlaceBody();
}

void CGUIBasicWindow::PlaceBody()
{
    // Uses the draw helper unchecked, so callers need to know that it exists.
    m_drawHelper->PlaceNode(m_bodyNode.get(), m_left, m_top);
}

void CGUIBasicWindow::MakeStatePicture(int state)
{
    m_statePictures[state].reset();
    const std::string& name = m_pictureNames[state];
    if (!IsTextureName(state)) {
        if (!name.empty()) {
            // An empty name does not reach this line, so the state keeps the colour it had, at
            // first NoColour, which makes no quad.
            m_stateColours[state] = GuiReadUnsigned(name.c_str());
        }
        if (m_drawHelper && m_stateColours[state] != NoColour) {
            m_statePictures[state] =
                m_drawHelper->CreateColouredPicture(static_cast<float>(m_width), static_cast<float>(m_height));
        }
        return;
    }
    if (!m_drawHelper) {
        return;
    }
    auto picture = m_drawHelper->CreatePicture(name, 0, 1, 1, 0.0f, 0.0f);
    // The texture is a single frame stretched to the size the window has at this moment.
    picture->SetWidth(static_cast<float>(m_width));
    picture->SetHeight(static_cast<float>(m_height));
    m_statePictures[state] = std::move(picture);
}

void CGUIBasicWindow::LoadImages(const char* folder)
{
    AssertGuiThread();
    if (m_atlasMode) {
        if (!m_drawHelper || m_pictureNames[0].empty()) {
            return;
        }
        const GuiRect& first = m_atlasFrames[0];
        // A last number of zero or less in the first frame counts as one row.
        const unsigned rows = first[3] > 0 ? static_cast<unsigned>(first[3]) : 1;
        m_drawHelper->GetAtlasPicture(m_pictureNames[0], &m_atlasPicture, first[2], rows, 1, 0.0f, 0.0f);
        // The atlas picture is shared through the draw helper's cache. A view of its own lets this
        // window show its frame without disturbing other users of the atlas.
        m_atlasView = m_drawHelper->CreateView(*m_atlasPicture);
        return;
    }
    if (folder) {
        m_pictureFolder = folder;
    }
    for (int state = 0; state < StateCount; ++state) {
        if (IsTextureName(state)) {
            // The folder becomes part of the stored name, so GetPictureName gives the full path
            // afterwards and a second call would put the folder in front again.
            m_pictureNames[state] = m_pictureFolder + m_pictureNames[state];
            if (m_pictureNames[state].size() > NameCapacity) {
                m_pictureNames[state].resize(NameCapacity);
            }
        }
        MakeStatePicture(state);
    }
}

// The state is masked to 0..3, so 5 means 1. In atlas mode DrawStatePicture uses only the atlas
// view, so a picture set here is not drawn.
void CGUIBasicWindow::SetStateImage(int state, const char* name, int frame, unsigned rows, unsigned columns,
                                    float frameWidth, float frameHeight)
{
    AssertGuiThread();
    const int s = state & 3;
    m_statePictures[s].reset();
    m_pictureNames[s] = name ? name : "";
    if (m_pictureNames[s].size() > NameCapacity) {
        m_pictureNames[s].resize(NameCapacity);
    }
    // Colours and empty names need no frame data, and without a draw helper no quad can be made;
    // MakeStatePicture handles these cases.
    if (!IsTextureName(s) || !m_drawHelper) {
        MakeStatePicture(s);
        return;
    }
    auto picture = m_drawHelper->CreatePicture(m_pictureNames[s], frame, rows, columns, frameWidth, frameHeight);
    picture->SetWidth(static_cast<float>(m_width));
    picture->SetHeight(static_cast<float>(m_height));
    picture->SetFrame(frame);
    m_statePictures[s] = std::move(picture);
}

bool CGUIBasicWindow::IsHit()
{
    SGUIState& state = GetGuiState();
    // The position is stored before the tests, so it is updated even when this window is hidden,
    // disabled or missed.
    state.hitPosition = static_cast<uint32_t>(state.value);
    if (!m_visible || m_state == 3) {
        return false;
    }
    // One value carries both coordinates, x in the low word and y in the high word.
    const int32_t x = static_cast<int32_t>(Os::LoWord(state.hitPosition));
    const int32_t y = static_cast<int32_t>(Os::HiWord(state.hitPosition));
    // The edges themselves do not count: with left 10 and right 20, x hits from 11 to 19.
    return m_left < x && x < m_right && m_top < y && y < m_bottom;
}

void CGUIBasicWindow::HandleMessage()
{
    const SGUIState& state = GetGuiState();
    if (state.currentMessage != GuiDrag) {
        return;
    }
    // The delta is subtracted, so a delta of -5 moves left from 100 to 105. All four edges move
    // alike, which keeps the width and height valid without setting them again. Unlike MoveTo,
    // this also moves child windows.
    m_left = GuiWrap(int64_t{m_left} - state.dragDeltaX);
    m_top = GuiWrap(int64_t{m_top} - state.dragDeltaY);
    m_right = GuiWrap(int64_t{m_right} - state.dragDeltaX);
    m_bottom = GuiWrap(int64_t{m_bottom} - state.dragDeltaY);
    LayoutText();
}
