// The root of every GUI window: a window is always deleted through it.
#pragma once

class CGUIInterface {
public:
    virtual ~CGUIInterface() = default;
};
