// One line of typed text: a click on the field starts editing and takes the
// capture; letters, digits and blanks are appended while they fit,
// Backspace removes the last character, Enter ends editing, and a click
// elsewhere ends it and goes on to the window under the mouse. 2306 copies
// the typed text into a bound buffer of at least 128 bytes.
#pragma once

#include "gui/core/CGUIChildWindow.h"

#include <memory>
#include <string>

namespace Rendering {
class CColoredQuad;
}

class CGUIEditField : public CGUIChildWindow {
public:
    static constexpr uint32_t CaretColour = 0xFFDB6200u;
    static constexpr float CaretWidth = 2.0f;

    CGUIEditField(CGUIBasicWindow* owner, const char* name);
    ~CGUIEditField() override;

    // Only sets editing (state other than 0); the state itself stays.
    void SetState(int state) override;
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    // The field's own text as any window, the typed text with margins of 25
    // on the left and 20 on the right.
    void LayoutText() override;
    void RenderBody() override;
    void HandleMessage() override;

    const std::string& GetTypedText() const;
    bool IsEditing() const { return m_editing; }
    uint32_t GetTypedWidth() const { return m_typedWidth; }
    int32_t GetTypedX() const { return m_secondTextX; }
    int32_t GetTypedY() const { return m_secondTextY; }

private:
    void Type(unsigned code);
    void MeasureTyped();
    void OnRelease();

    std::string m_typed[2]; // per text variant, at most 127 characters each
    uint32_t m_typedWidth = 0;
    uint32_t m_typedHeight = 0;
    bool m_editing = false;
    std::unique_ptr<Rendering::CColoredQuad> m_caret;
    std::unique_ptr<Rendering::CText> m_typedText;
};
