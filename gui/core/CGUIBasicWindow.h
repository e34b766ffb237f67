// The base of every GUI window and widget: rectangle, state (0 normal,
// 1 pressed, 2 hovered, 3 disabled), state pictures, text and font, body
// drawing and the hit test. Built from its record in a definition file.
//
// Virtual bases: a most-derived class names CGUIBasicWindow (name, file) in
// its own initialiser list, as it does its direct bases.
#pragma once

#include "engine/core/GwidHash.h"
#include "gui/core/CGUIDefinitionReader.h"
#include "gui/core/CGUIEvent.h"
#include "gui/core/CGUIInterface.h"
#include "gui/core/SGUIFontDescription.h"

#include <cstdint>
#include <memory>
#include <string>

class CBitmapFont;
class CGUIChildWindow;
class CGUIDrawHelper;
class CGUIParentWindow;
class IGUITooltip;

namespace Rendering {
class CColoredQuad;
class CNode;
class CQuad;
class CText;
class CTexturedQuad;
}

class CGUIBasicWindow : public virtual CGUIInterface, public virtual CGUIEvent {
public:
    static constexpr uint32_t NoColour = 0xFFFFFFFFu;
    static constexpr std::size_t TextCapacity = 1023;
    static constexpr std::size_t NameCapacity = 255;
    static constexpr std::size_t DescriptionCapacity = 51;
    static constexpr int StateCount = 4;
    static constexpr float Depth = 1000.0f;

    // Reads the common lines of the record name from "./ini/gui/" + file.
    // Pictures are not loaded here: the concrete class calls LoadImages.
    CGUIBasicWindow(const char* name, const char* definitionFile);
    ~CGUIBasicWindow() override;
    CGUIBasicWindow(const CGUIBasicWindow&) = delete;
    CGUIBasicWindow& operator=(const CGUIBasicWindow&) = delete;

    // --- own virtual operations ---
    virtual void ResetState();
    // 0 closes the current tooltip, 3 drops the focus and the hold, 2 hovers.
    virtual void SetState(int state);
    virtual void SetCaption(const char* text);
    virtual void SetText(const char* text);
    virtual void MoveTo(int x, int y);
    virtual void SetBounds(int left, int top, int right, int bottom);
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual void SetVisible(bool visible);
    virtual void LayoutText();
    virtual void RenderBody() = 0;
    // Sends 2335 with this window's address to the main window.
    virtual void NotifyHover();

    // --- kinds, answered by the classes that are them ---
    virtual bool IsDialog() const { return false; }
    virtual bool IsModalDialog() const { return false; }
    virtual bool IsTooltipMenu() const { return false; }
    virtual bool IsLabelField() const { return false; }
    virtual bool IsRadioGroup() const { return false; }
    virtual IGUITooltip* AsTooltip() { return nullptr; }
    bool IsChild() const { return m_isChild; }
    bool IsParent() const { return m_isParent; }
    // Checked downcasts; null when the window is not one.
    CGUIParentWindow* AsParent();
    CGUIChildWindow* AsChild();

    // --- drawing ---
    // RenderBody when visible, then the overlay node when it holds anything.
    void Render();
    void DrawStatePicture();
    // Makes the state pictures from the picture names; folder goes in front
    // of texture names (null keeps the folder already set).
    void LoadImages(const char* folder);
    // Replaces one state picture at run time (no folder is added).
    void SetStateImage(int state, const char* name, int frame, unsigned rows, unsigned columns, float frameWidth,
                       float frameHeight);
    bool IsTextureName(int state) const;

    // --- input ---
    bool IsHit() override;
    // Moves with the drag message 2304; ignores every other message.
    void HandleMessage() override;

    // --- fields callers read ---
    GWID GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDefinitionPath() const { return m_definitionPath; }
    int32_t GetLeft() const { return m_left; }
    int32_t GetTop() const { return m_top; }
    int32_t GetRight() const { return m_right; }
    int32_t GetBottom() const { return m_bottom; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    int GetState() const { return m_state; }
    int GetHeld() const { return m_held; }
    void SetHeld(int held) { m_held = held; }
    bool IsVisible() const { return m_visible; }
    const std::string& GetTextVariant(int index) const { return m_texts[index & 1]; }
    // The variant every window shows (the toolkit's text-variant index).
    const std::string& GetShownText() const;
    uint32_t GetTextWidth() const { return m_textWidth; }
    uint32_t GetTextHeight() const { return m_textHeight; }
    int32_t GetTextX() const { return m_textX; }
    int32_t GetTextY() const { return m_textY; }
    int32_t GetAlignment() const { return m_alignment; }
    const SGUIFontDescription& GetFontDescription() const { return m_fontDescription; }
    CBitmapFont* GetFont() const { return m_font; }
    const std::string& GetPictureName(int state) const { return m_pictureNames[state & 3]; }
    uint32_t GetStateColour(int state) const { return m_stateColours[state & 3]; }
    bool IsAtlasMode() const { return m_atlasMode; }
    const GuiRect& GetAtlasFrame(int state) const { return m_atlasFrames[state & 3]; }
    Rendering::CQuad* GetStatePicture(int state) const;
    Rendering::CTexturedQuad* GetAtlasPicture() const { return m_atlasPicture; }
    Rendering::CText* GetTextDrawable() const { return m_text.get(); }
    Rendering::CNode* GetBodyNode() const { return m_bodyNode.get(); }
    // Other code attaches drawables here; drawn after the body.
    Rendering::CNode* GetOverlayNode() const { return m_overlayNode.get(); }
    // Whether the last reading of the record found it.
    bool IsRecordFound() const { return m_recordFound; }

    // A pointer-sized value the application keeps with the window.
    uintptr_t GetUserValue() const { return m_userValue; }
    void SetUserValue(uintptr_t value) { m_userValue = value; }

protected:
    // Measures the shown text again (after the text or font changed).
    void MeasureText();
    // The rectangle from left/top and the width and height.
    void StoreRect(int left, int top, int right, int bottom);
    // Places the body node and adds it to the root node.
    void PlaceBody();

    std::string m_texts[2];
    uint32_t m_textWidth = 1;
    uint32_t m_textHeight = 1;
    std::string m_description;
    GWID m_id = 0;
    std::string m_name;
    std::string m_definitionPath;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int m_state = 0;
    int m_held = 0;
    std::string m_pictureNames[StateCount];
    std::string m_pictureFolder;
    std::unique_ptr<Rendering::CQuad> m_statePictures[StateCount];
    Rendering::CTexturedQuad* m_atlasPicture = nullptr;    // owned by the draw helper's cache
    std::unique_ptr<Rendering::CTexturedQuad> m_atlasView; // this window's own quad over the shared atlas
    bool m_atlasMode = false;
    GuiRect m_atlasFrames[StateCount] = {};
    uint32_t m_stateColours[StateCount] = {NoColour, NoColour, NoColour, NoColour};
    CGUIDrawHelper* m_drawHelper = nullptr; // the toolkit's; null without a renderer
    SGUIFontDescription m_fontDescription;
    int32_t m_alignment = 0;
    CBitmapFont* m_font = nullptr;                // owned by the renderer's font cache
    std::unique_ptr<Rendering::CText> m_text;     // null without a renderer
    std::unique_ptr<Rendering::CNode> m_bodyNode; // always there
    int32_t m_textX = 0;
    int32_t m_textY = 0;
    int32_t m_secondAlignment = -1;
    int32_t m_secondTextX = 0;
    int32_t m_secondTextY = 0;
    int32_t m_textOffsetX = 0;
    int32_t m_textOffsetY = 0;
    bool m_visible = true;
    bool m_isChild = false;
    bool m_isParent = false;
    std::unique_ptr<Rendering::CNode> m_overlayNode; // always there
    bool m_recordFound = false;
    uintptr_t m_userValue = 0;

private:
    void ReadCommonLines();
    void ReplaceAtlasNameByTheme();
    void SplitTextColours(const std::string& line);
    void MakeStatePicture(int state);
    bool AttachStatePicture(int state, int colourState);
};
