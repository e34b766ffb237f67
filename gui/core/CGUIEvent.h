// Input half of every GUI window. Both calls read the message, its
// parameters and the mouse position from the toolkit's shared state
// (SGUIState), which the dispatch set just before.
#pragma once

class CGUIEvent {
public:
    virtual ~CGUIEvent() = default;
    // True when the current mouse position falls on the window.
    virtual bool IsHit() = 0;
    // Passes the message on to the hit child; true when someone took it.
    virtual bool DispatchToChild() { return false; }
    virtual void HandleMessage() = 0;
};
