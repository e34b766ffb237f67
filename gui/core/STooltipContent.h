// What the GUI mediator puts into a tooltip menu: where it stands, how long
// it waits before showing, and the rows of label fields it arranges.
#pragma once

#include "engine/core/GwidHash.h"

#include <cstdint>
#include <string>
#include <vector>

struct STooltipRow {
    GWID element = 0; // a label field of the tooltip's pool
    std::string text;
    uint32_t colour = 0; // 0xAARRGGBB; 0 keeps the label's own
    int32_t kind = 0;    // 0 text, 1 picture file, 2 hide the element
    int32_t layout = 0;  // 0 below, 1 at x/y, 2 same line, 3 next line, 4 in rectangle
    int32_t rectangle[4] = {0, 0, 0, 0};
    float x = 0.0f;
    float y = 0.0f;
};

struct STooltipContent {
    float x = 0.0f; // top-left corner in screen pixels
    float y = 0.0f;
    float delay = 0.0f;     // milliseconds before it shows
    float countdown = 0.0f; // milliseconds left, counted down each frame
    std::vector<STooltipRow> rows;
};
