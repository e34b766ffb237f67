// A button that sends the command 32769 to the application when it is
// clicked (pressed and released on it). Inside a radio group it only
// reports its mouse messages to the group.
#pragma once

#include "gui/widgets/buttons/CGUIButtonBase.h"

class CGUISimpleButton : public CGUIButtonBase {
public:
    CGUISimpleButton(CGUIBasicWindow* owner, const char* name);

    // A pressed radio option keeps its state while the mouse moves.
    void SetState(int state) override;
    void HandleMessage() override;

private:
    void OnMove();
    void OnRelease();
};
