// A header button of a table: reports its presses and releases to the
// table (2308). Its bounds are absolute, and its text shows only where the
// state has no picture.
#pragma once

#include "gui/widgets/buttons/CGUIButtonBase.h"

class CGUIElementButton : public CGUIButtonBase {
public:
    CGUIElementButton(CGUIBasicWindow* owner, const char* name);

    void SetCaption(const char*) override {}
    void MoveTo(int x, int y) override;
    void SetRect(int left, int top, int right, int bottom) override;
    // Absolute screen pixels, without the record position.
    void SetBounds(int left, int top, int right, int bottom) override;
    void RenderBody() override;
    void HandleMessage() override;

private:
    void OnMove();
    void OnRelease();
};
