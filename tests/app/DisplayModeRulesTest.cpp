// The accepted display modes and the resolution chosen for stored settings
// and for new defaults.
#include "app/DisplayModeRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Os::SDisplayMode;
using Modes = std::vector<SDisplayMode>;

// Feeds mode lists and stored sizes to DisplayModeRules and compares what comes back. One test
// checks the whole list AcceptModes returns; the other runs a table through a single body, where
// the stored flag picks SettleStored or ChooseDefault. Both get this desktop mode as the fallback,
// and three rows expect it.
const SDisplayMode Desktop{2560, 1440, 32};

TEST(DisplayModeRulesTest, AcceptsWide32BitModesOnce)
{
    // Only the first entry survives: the second repeats it, the third has 16 bits, and the last
    // two are too small, 1280x899 by its height alone.
    const Modes reported{{1280, 1024, 32}, {1280, 1024, 32}, {1920, 1080, 16}, {1024, 768, 32}, {1280, 899, 32}};
    EXPECT_EQ(DisplayModeRules::AcceptModes(reported), (Modes{{1280, 1024, 32}}));
}

struct SResolutionCase {
    const char* name;
    bool stored; // a file was read
    SDisplayMode size;
    Modes accepted;
    SDisplayMode expected;
};

// The case's name in test listings, not its bytes.
void PrintTo(const SResolutionCase& test, std::ostream* out)
{
    *out << test.name;
}

class DisplayModeRulesResolutionTest : public testing::TestWithParam<SResolutionCase> {};

TEST_P(DisplayModeRulesResolutionTest, ChoosesTheSize)
{
    const SResolutionCase& c = GetParam();
    const SDisplayMode chosen = c.stored ? DisplayModeRules::SettleStored(c.size, c.accepted, Desktop)
                                         : DisplayModeRules::ChooseDefault(c.accepted, Desktop);
    // The colour depth is not compared, only the size.
    EXPECT_EQ(chosen.width, c.expected.width);
    EXPECT_EQ(chosen.height, c.expected.height);
}

// Width decides, not area: 1680x1050 beats the taller 1600x1200. Between equal widths the earlier
// entry stays, and 1920x1080 wins even over 2560x1440.
const SResolutionCase ResolutionCases[] = {
    {"StoredKept", true, {1600, 900, 32}, {{1280, 1024, 32}, {1600, 900, 32}}, {1600, 900, 32}},
    {"StoredUnknownBecomesDesktop", true, {1600, 900, 32}, {{1280, 1024, 32}}, Desktop},
    {"StoredWithoutModesBecomesDesktop", true, {1920, 1080, 32}, {}, Desktop},
    {"DefaultWithoutModesIsDesktop", false, {}, {}, Desktop},
    {"DefaultLargestWidth", false, {}, {{1280, 1024, 32}, {1680, 1050, 32}, {1600, 1200, 32}}, {1680, 1050, 32}},
    {"DefaultFirstOfEqualWidths", false, {}, {{1680, 1050, 32}, {1680, 1200, 32}}, {1680, 1050, 32}},
    {"DefaultPrefersFullHd", false, {}, {{2560, 1440, 32}, {1920, 1080, 32}}, {1920, 1080, 32}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DisplayModeRulesResolutionTest, testing::ValuesIn(ResolutionCases),
                         [](const testing::TestParamInfo<SResolutionCase>& info) { return info.param.name; });

} // namespace
