#include "engine/xml/XmlValue.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <limits>
#include <string>

int XmlTextToInt(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

namespace {

// What atof gives for a number beyond double: 0 when its exponent is
// negative (too small), else infinity.
double OutOfRange(const char* begin, const char* end)
{
    for (const char* c = begin; c < end; ++c) {
        if (*c == 'e' || *c == 'E' || *c == 'p' || *c == 'P') {
            return c[1] == '-' ? 0.0 : std::numeric_limits<double>::infinity();
        }
    }
    return std::numeric_limits<double>::infinity();
}

} // namespace

// Reads like atof, but never through the C library's locale: a German
// LC_NUMERIC must not turn "0.5" into 0.
float XmlTextToFloat(const char* text)
{
    const char* begin = text;
    while (std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    const char* const end = begin + std::strlen(begin);
    bool negative = false;
    if (*begin == '+' || *begin == '-') {
        negative = *begin++ == '-';
    }
    std::chars_format format = std::chars_format::general;
    if (begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(begin[2]))) {
        begin += 2;
        format = std::chars_format::hex;
    }
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value, format);
    if (result.ec == std::errc::result_out_of_range) {
        value = OutOfRange(begin, result.ptr);
    }
    if (negative) {
        value = -value;
    }
    // Out of float range is infinite, as the narrowing would be on our FPU,
    // but without relying on a conversion the language leaves undefined.
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

bool XmlTextToBool(const char* text)
{
    std::string lowered(text);
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered != "0" && lowered != "false" && lowered != "null";
}
