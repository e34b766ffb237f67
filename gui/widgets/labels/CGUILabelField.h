// A text shown in a window: captions, values, tooltip rows, dialog texts.
// The text (two variants split at '|') stands at the second text position
// and is either wrapped into lines or cut with "..." to fit. A label may be
// bound to an int it shows, and a first child "GWID_SCROLLBAR_SPINBAR"
// makes it a spinner that shows the bar's value.
#pragma once

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIParentWindow.h"

#include <memory>
#include <string>
#include <vector>

class CGUIScrollbar;

class CGUILabelField : public CGUIChildWindow, public CGUIParentWindow {
public:
    static constexpr std::size_t LabelTextCapacity = 4095;

    // text replaces the record's text when given; wrapMode 1 draws wrapped.
    CGUILabelField(CGUIBasicWindow* owner, const char* name, const char* text = nullptr, bool wrapMode = true);
    ~CGUILabelField() override;

    bool IsLabelField() const override { return true; }
    // Splits at '|', measures, resizes by the resize mode; the children stay.
    void SetText(const char* text) override;
    // The bound int in decimal.
    void SyncBinding() override;
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void RenderBody() override;
    void HandleMessage() override;

    // Whether the text is drawn wrapped (1) or on one line, cut (0).
    void SetWrapMode(bool wrap) { m_wrapMode = wrap; }
    bool GetWrapMode() const { return m_wrapMode; }
    // A clone of a template record takes a name (and its id) of its own.
    void Rename(const std::string& name);
    void SetTextColour(int state, uint32_t colour) { m_fontDescription.colours[state & 3] = colour; }
    // The lines of the last wrapping (empty when not wrapped).
    const std::vector<std::string>& GetLines() const { return m_lines; }
    // The text drawn when it is cut.
    const std::string& GetCutText() const { return m_cutText; }
    bool IsCut() const { return m_cut; }

private:
    void ReadOwnLines();
    CGUIScrollbar* GetSpinBar() const;
    void PlaceSpinBar();
    void ShowSpinValue();
    void ShowBoundValue();
    void Wrap();
    void DropLines();
    void Resize(uint32_t width, uint32_t height);
    void DrawWrapped();
    void DrawCut();

    std::string m_cutText;
    bool m_wrapped = false;
    bool m_wrapTried = false; // a text that does not wrap is not tried every frame
    bool m_wrapMode = true;
    bool m_cut = false;
    std::vector<std::string> m_lines;
    std::vector<std::unique_ptr<Rendering::CText>> m_lineDrawables; // one per line; null without a renderer
    int32_t m_lastShownValue = 0;
    int32_t m_resizeMode = 0; // 0 none, 1 widen, 2 heighten, 3 both
};
