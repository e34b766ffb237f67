// The part of a tooltip menu that the toolkit core drives: the countdown
// before it shows and its content rows. The tooltip menu class answers it.
#pragma once

#include "gui/core/STooltipContent.h"

class IGUITooltip {
public:
    virtual ~IGUITooltip() = default;
    // Takes position, delay, countdown and rows, and arranges the rows.
    virtual void SetContent(const STooltipContent& content) = 0;
    // Subtracts the frame's milliseconds; returns what is left.
    virtual float CountDown(float milliseconds) = 0;
    // The countdown starts again from the delay.
    virtual void RestartCountdown() = 0;
    // Hides the element of every row of kind 2.
    virtual void HideMarkedRows() = 0;
};
