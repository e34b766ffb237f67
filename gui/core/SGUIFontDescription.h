// A window's font as its record gives it (common lines 10 to 13).
#pragma once

#include <cstdint>
#include <string>

struct SGUIFontDescription {
    static constexpr std::size_t NameCapacity = 63;

    std::string name = "Arial"; // at most NameCapacity characters
    int32_t size = 16;
    uint32_t colours[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}; // text colour per state
    int32_t style = 0; // 0 normal, 1 bold, 2 italic, 3 bold italic
};
