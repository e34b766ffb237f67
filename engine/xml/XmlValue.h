// How both XML readers turn attribute texts into numbers and truth values.
#pragma once

// The leading decimal integer of the text ("12px" is 12, "0x10" is 0, no
// digits give 0); values beyond the int range stop at its ends.
int XmlTextToInt(const char* text);
// The leading number of the text (decimal with '.', or hexadecimal "0x"),
// whatever the C library's numeric locale.
float XmlTextToFloat(const char* text);
// False only for "0", "false" and "null" in any case; every other text, the
// empty one included, is true.
bool XmlTextToBool(const char* text);
