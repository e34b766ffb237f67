// The definition validator on one-record Scrollbars.txt files: a scrollbar
// addresses its step buttons and its thumb by child index, so a record that
// makes fewer child windows than it uses is named with its file and record.
#include "gui/core/CGUIDefinitionValidator.h"

#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A scrollbar record of the built format with the given child names.
std::string ScrollbarRecord(const std::string& name, const std::vector<std::string>& children)
{
    // The count line is derived from the list of children, so it agrees with the child lines that
    // follow it, even where a child name makes no window.
    std::string record = "ID:\t" + name +
                         "\nDesc:\t\nText:\t\nAtlas:\t0\nAtlasP:\t\nPos:\t0 0\nSize:\t20 200\nPic0:\t\nPic1:\t\n"
                         "Pic2:\t\nPic3:\t\nFont:\tArial\nFSize:\t16\nColour:\t4294967295\nStyle:\t0\nAlign:\t0\n"
                         "Drag:\t0\nCount:\t" +
                         std::to_string(children.size()) + "\n";
    for (const std::string& child : children) {
        record += "Child:\t" + child + "\n";
    }
    return record + "Orient:\t0\nMin:\t0\nMax:\t10\nStep:\t1\nValue:\t0\n";
}

// One scrollbar record and the problem expected for it. The record name matters as much as the
// children, because it decides how many windows are needed.
struct SPartsCase {
    const char* name;
    const char* record;
    std::vector<std::string> children;
    const char* problem; // after "Scrollbars.txt: <record>: "; null for none
};

void PrintTo(const SPartsCase& test, std::ostream* out)
{
    *out << test.name;
}

// These three names count as child windows, in contrast to GWID_NOTHING_HERE in the table below.
constexpr const char* Up = "GWID_COMMONBUTTON_ARROWUP";
constexpr const char* Down = "GWID_COMMONBUTTON_ARROWDOWN";
constexpr const char* Thumb = "GWID_COMMONBUTTON_SLIDER";
// Shared by two rows: one lists two children, the other lists three of which one makes no window.
constexpr const char* ScrollbarShort = "child windows: 2 of the 3 it uses (two step buttons, then the thumb)";

class ScrollbarParts : public ::testing::TestWithParam<SPartsCase> {};

TEST_P(ScrollbarParts, S1_FewerChildWindowsThanTheScrollbarUsesAreNamed)
{
    const SPartsCase& c = GetParam();
    Support::CTempFolder folder;
    folder.WriteFile("Scrollbars.txt", "HEADER:\tHEADER\nDATA:\tDATA\n\n" + ScrollbarRecord(c.record, c.children));
    const std::vector<std::string> problems = CGUIDefinitionValidator(folder.Path(), KV_GAME_DIR).Run({});
    // The validator may report other problems as well, so the test looks just at those that begin
    // with this file, this record and the words about child windows.
    const std::string prefix = std::string("Scrollbars.txt: ") + c.record + ": child windows";
    std::vector<std::string> parts;
    // Calling rfind with position 0 tries the start of the text alone, which makes it a test for
    // the prefix.
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(parts),
                 [&](const std::string& problem) { return problem.rfind(prefix, 0) == 0; });
    if (!c.problem) {
        // The message after << is evaluated only when the check fails, and then parts has a first
        // element.
        EXPECT_TRUE(parts.empty()) << parts.front();
        return;
    }
    // Stops the test unless there is exactly one match, so front() below has an element to read.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts.front(), std::string("Scrollbars.txt: ") + c.record + ": " + c.problem);
}

// Two children are too few for GWID_SCROLLBAR_SHORT but enough for GWID_SCROLLBAR_SPINBAR. The
// records are built alike, so the name alone tells the validator that a spin bar has two step
// buttons and no thumb. The container row lists three names and is still reported with 2 of 3,
// because windows are counted and not names.
INSTANTIATE_TEST_SUITE_P(
    Records, ScrollbarParts,
    ::testing::Values(SPartsCase{"StepStepThumb", "GWID_SCROLLBAR_WHOLE", {Up, Down, Thumb}, nullptr},
                      SPartsCase{"NoThumb", "GWID_SCROLLBAR_SHORT", {Up, Down}, ScrollbarShort},
                      SPartsCase{"NoChildren",
                                 "GWID_SCROLLBAR_BARE",
                                 {},
                                 "child windows: 0 of the 3 it uses (two step buttons, "
                                 "then the thumb)"},
                      SPartsCase{"ContainerWithANameThatMakesNoWindow",
                                 "GWID_SCROLLBARCONTAINER_SHORT",
                                 {Up, Down, "GWID_NOTHING_HERE"},
                                 ScrollbarShort},
                      SPartsCase{"SpinBarWithTwoButtons", "GWID_SCROLLBAR_SPINBAR", {Up, Down}, nullptr},
                      SPartsCase{"SpinBarWithOneButton",
                                 "GWID_SCROLLBAR_SPINBAR",
                                 {Up},
                                 "child windows: 1 of the 2 it uses (its two step buttons)"}),
    [](const ::testing::TestParamInfo<SPartsCase>& info) { return info.param.name; });

} // namespace
