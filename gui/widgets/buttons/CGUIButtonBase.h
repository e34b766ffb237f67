// What the four button classes share: the buttons theme folder, a caption
// that is measured and placed, the text placed again after every move, and
// the body drawn as the state picture with the text over it.
#pragma once

#include "gui/core/CGUIChildWindow.h"

class CGUIButtonBase : public CGUIChildWindow {
public:
    // Loads the state pictures from the buttons theme folder.
    CGUIButtonBase(CGUIBasicWindow* owner, const char* name, const char* definitionFile);

    // The shown text variant becomes the text; measured and placed.
    void SetCaption(const char* text) override;
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void RenderBody() override;

protected:
    void DrawCaption();
};
