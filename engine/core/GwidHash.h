// The widget id (GWID) of a GUI window or widget and the hash that makes it
// from the widget's name. The GUI definition files and the code hash the same
// names, so every change to the hash breaks the match between the two.
#pragma once

#include <cstdint>

using GWID = uint32_t;

// The id of a name such as "GWID_MENU_MAINMENU"; null or "" give 0xFFFFFFFF.
// Defined for every byte string: names with bytes above 127 never trap.
GWID GwidHash(const char* name);
