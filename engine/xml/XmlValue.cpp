#include "engine/xml/XmlValue.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <limits>
#include <string>

int XmlTextToInt(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float XmlTextToFloat(const char* text)
{
    const double value = std::strtod(text, nullptr);
    // Out of float range is infinite, as the narrowing would be on our FPU,
    // but without relying on a conversion the language leaves undefined.
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

bool XmlTextToBool(const char* text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered != "0" && lowered != "false" && lowered != "null";
}
