/*
 * Pins down how attribute texts become bools, ints and floats. The bool table goes through both
 * XML readers, as they differ on a missing attribute; the number table calls the conversions
 * directly.
 */
#include "engine/xml/XmlValue.h"

#include "engine/xml/CXmlDocument.h"
#include "engine/xml/CXmlNavigator.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

namespace {

TEST(XmlValue, BoolWordsInBothReaders)
{
    // A missing attribute reads as "0" in the document, which is false, but as "" in the
    // navigator, which is true like other words outside the false ones.
    const struct {
        const char* attribute; // null: the attribute is missing
        bool document;
        bool navigator;
    } cases[] = {
        {"0", false, false}, {"false", false, false}, {"FaLsE", false, false}, {"NULL", false, false},
        {"no", true, true},  {"off", true, true},     {"1", true, true},       {"", true, true},
        {"00", true, true},  {nullptr, false, true},
    };
    for (const auto& c : cases) {
        // The null must be sorted out first, as it cannot be appended to a string.
        const std::string text = c.attribute ? std::string("<r><e v=\"") + c.attribute + "\"/></r>" : "<r><e/></r>";
        SCOPED_TRACE(text);
        CXmlDocument doc;
        ASSERT_TRUE(doc.ParseBuffer(text.c_str()));
        EXPECT_EQ(doc.GetBool("e.v"), c.document);
        CXmlNavigator nav;
        ASSERT_TRUE(nav.Parse(text.c_str()));
        EXPECT_EQ(nav.GetBool("e.v"), c.navigator);
    }
}

TEST(XmlValue, NumbersReadTheirLeadingDigits)
{
    // The integer stops at the first character that does not fit, so "1e400" gives 1, and it
    // clamps at the int limits. The float reads exponents too: " -0x1p3" is -1 * 2^3 = -8.
    const struct {
        const char* text;
        int integer;
        float real;
    } cases[] = {
        {"42", 42, 42.0f},
        {"-7", -7, -7.0f},
        {" 12px", 12, 12.0f},
        {"0x10", 0, 16.0f}, // the float reader takes hexadecimal as well
        {"2.75", 2, 2.75f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"99999999999999", INT_MAX, 99999999999999.0f},
        {"-99999999999999", INT_MIN, -99999999999999.0f},
        {"1e400", 1, std::numeric_limits<float>::infinity()},
        {"-1e300", -1, -std::numeric_limits<float>::infinity()},
        {"1e-400", 1, 0.0f},
        {"+1.5", 1, 1.5f},
        {" -0x1p3", 0, -8.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlTextToInt(c.text), c.integer) << c.text;
        EXPECT_FLOAT_EQ(XmlTextToFloat(c.text), c.real) << c.text;
    }
}

} // namespace
