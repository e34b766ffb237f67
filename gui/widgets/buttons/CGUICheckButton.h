// A button whose state is its value: 0 unchecked, 1 checked. A click
// toggles it, writes a bound bool and reports 2309 through its owner.
#pragma once

#include "gui/widgets/buttons/CGUIButtonBase.h"

class CGUICheckButton : public CGUIButtonBase {
public:
    CGUICheckButton(CGUIBasicWindow* owner, const char* name);

    // A check button has no caption of its own.
    void SetCaption(const char*) override {}
    // The bound bool gives the state.
    void SyncBinding() override;
    void HandleMessage() override;

private:
    void OnRelease();
};
