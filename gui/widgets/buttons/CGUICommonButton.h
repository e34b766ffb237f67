// A button that reports its presses and releases to its owner (2307):
// dialog buttons, rows of scrolled lists, the close button and the two
// scrollbar thumbs, which follow the pointer while they are dragged.
#pragma once

#include "gui/widgets/buttons/CGUIButtonBase.h"

class CGUICommonButton : public CGUIButtonBase {
public:
    // The close button is moved to its owner's right edge.
    CGUICommonButton(CGUIBasicWindow* owner, const char* name);

    // Moves keep the text where it was.
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void HandleMessage() override;

private:
    void OnMove();
    void OnPress(int32_t code);
    void OnRelease(int32_t code);
    // A pressed thumb follows the pointer; false for other buttons.
    bool FollowPointer();
    void ReportToOwner(int32_t code, CGUIBasicWindow* newFocus);
};
