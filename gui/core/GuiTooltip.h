// The one tooltip of the toolkit: opened hidden, counted down each frame,
// shown once the countdown drops below 0, closed when a widget is left.
#pragma once

#include "engine/core/GwidHash.h"
#include "gui/core/STooltipContent.h"

#include <cstdint>

void SetGuiFrameTime(uint32_t milliseconds);
// The frame's countdown; true while the tooltip shows.
bool UpdateGui();
// Nothing when a tooltip exists already.
void OpenGuiTooltip(GWID id, const char* name, const STooltipContent& content);
// id 0 or the tooltip's own id closes it into the cache.
void CloseGuiTooltip(GWID id);
// Whether a tooltip window exists (shown or counting down).
bool IsGuiTooltipOpen();
