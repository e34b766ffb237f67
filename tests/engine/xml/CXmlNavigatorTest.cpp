/*
 * Checks an XML reader whose attribute reads move its cursor: a dotted path walks to the element
 * and stays there. The reader also remembers the path it walked, and asking for the same path
 * again keeps the place, even after a step to a sibling. Another dotted path starts again from the
 * root, and a failed walk ends on the root. The fixture parses one small document before each of
 * its tests.
 */
#include "engine/xml/CXmlNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* Mappings = R"(<mappings version="2">
  <attack_armor>
    <attack type="AP" n="1"/>
    <attack type="HE" n="2"/>
  </attack_armor>
  <cities>
    <city name="Arnheim" initial_owner="1"/>
  </cities>
</mappings>)";

class XmlNavigator : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_nav.Parse(Mappings)); }

    CXmlNavigator m_nav;
};

TEST_F(XmlNavigator, MissingElementReadsZeroAndMissingAttributeReadsEmpty)
{
    // The rows share one navigator and run in order, and the last needs the cursor where the row
    // before it left it, so they cannot be reordered freely.
    const struct {
        const char* path;
        const char* text;
        bool found;
    } cases[] = {
        {"version", "2", true},
        {"attack_armor.attack.type", "AP", true},
        {"attack_armor.attack.missing", "", false},
        {"attack_armor.missing.type", "0", false},
        {"cities.city.initial_owner", "1", true},
        {"name", "Arnheim", true}, // a plain name reads where the last dotted read went
    };
    for (const auto& c : cases) {
        bool found = !c.found;
        EXPECT_STREQ(m_nav.GetAttributeText(c.path, &found), c.text) << c.path;
        EXPECT_EQ(found, c.found) << c.path;
    }
}

TEST_F(XmlNavigator, DottedReadStaysOnTheElement)
{
    EXPECT_STREQ(m_nav.GetAttributeText("attack_armor.attack.type"), "AP");
    EXPECT_STREQ(m_nav.GetAttributeText("n"), "1");
}

TEST_F(XmlNavigator, WalkFromTheRootStartsThereAlsoAfterASibling)
{
    ASSERT_TRUE(m_nav.GoTo("attack_armor.attack", true));
    ASSERT_TRUE(m_nav.NextSibling("attack"));
    // The cursor is on the second attack, which has no cities below it. The read succeeds only
    // because a path other than the current one is walked from the root.
    EXPECT_STREQ(m_nav.GetAttributeText("cities.city.name"), "Arnheim");
}

TEST_F(XmlNavigator, GoToTheCurrentPathMovesNothing)
{
    ASSERT_TRUE(m_nav.GoTo("attack_armor.attack", true));
    ASSERT_TRUE(m_nav.NextSibling("attack"));
    // The path is the one already remembered, so nothing is walked and the cursor stays on the
    // second attack. A fresh walk would land on the first one and read "AP". The dotted read below
    // follows the same rule.
    EXPECT_TRUE(m_nav.GoTo("attack_armor.attack", true));
    EXPECT_STREQ(m_nav.GetAttributeText("type"), "HE");
    EXPECT_STREQ(m_nav.GetAttributeText("attack_armor.attack.n"), "2");
}

TEST_F(XmlNavigator, FailedGoToLandsOnTheRootWithEmptyPaths)
{
    ASSERT_TRUE(m_nav.GoTo("attack_armor.attack", true));
    ASSERT_TRUE(m_nav.NextSibling("attack"));
    // The paths fail at their second, third and first step, and the second of them begins with the
    // path that is current; the result is the root each time.
    for (const char* path : {"attack_armor.missing", "attack_armor.attack.missing", "missing"}) {
        EXPECT_FALSE(m_nav.GoTo(path, true)) << path;
        EXPECT_STREQ(m_nav.GetAttributeText("version"), "2") << path;
        // An empty current path means the next walk starts at the root's first attack again.
        EXPECT_TRUE(m_nav.GoTo("attack_armor.attack", false)) << path;
        EXPECT_STREQ(m_nav.GetAttributeText("type"), "AP") << path;
        // Leaves the first attack again, so that "AP" in the next round can only come from a new
        // walk.
        ASSERT_TRUE(m_nav.NextSibling("attack"));
    }
}

TEST_F(XmlNavigator, RelativeGoToAndSiblingsWalkAList)
{
    // With true the path is taken from the root, with false from the current element, so "attack"
    // is looked up below attack_armor.
    ASSERT_TRUE(m_nav.GoTo("attack_armor", true));
    ASSERT_TRUE(m_nav.GoTo("attack", false));
    std::vector<std::string> types;
    do {
        types.push_back(m_nav.GetString("type"));
    } while (m_nav.NextSibling("attack"));
    EXPECT_EQ(types, (std::vector<std::string>{"AP", "HE"}));
}

TEST_F(XmlNavigator, PopRestoresAnchorCursorAndPaths)
{
    ASSERT_TRUE(m_nav.GoTo("attack_armor.attack", true));
    ASSERT_TRUE(m_nav.NextSibling("attack"));
    m_nav.PushPosition();
    // This read moves both the cursor and the remembered path away, so the pop has to bring back
    // both.
    EXPECT_STREQ(m_nav.GetAttributeText("cities.city.name"), "Arnheim");
    m_nav.PopPosition();
    EXPECT_STREQ(m_nav.GetAttributeText("type"), "HE");
    // The restored path still matches, so this read stays on the second attack.
    EXPECT_STREQ(m_nav.GetAttributeText("attack_armor.attack.type"), "HE");
}

TEST_F(XmlNavigator, PopWithoutAFullPushIsCaughtAndHarmless)
{
    // Dies with this message in a debug build; in a release build the call returns and the read
    // below must still find the root.
    EXPECT_DEBUG_DEATH(m_nav.PopPosition(), "PopPosition without PushPosition");
    EXPECT_STREQ(m_nav.GetAttributeText("version"), "2");
}

TEST_F(XmlNavigator, FailedEnterChildReturnsToTheRoot)
{
    ASSERT_TRUE(m_nav.EnterChild("cities"));
    EXPECT_TRUE(m_nav.EnterChild("city"));
    EXPECT_STREQ(m_nav.GetAttributeText("name"), "Arnheim");
    // The cursor goes from the city to the root, not back to the city. CXmlDocument differs here:
    // its failed EnterChild stays on the last element found.
    EXPECT_FALSE(m_nav.EnterChild("missing"));
    EXPECT_STREQ(m_nav.GetAttributeText("version"), "2");
}

TEST_F(XmlNavigator, RejectedTextKeepsThePreviousDocument)
{
    ASSERT_TRUE(m_nav.GoTo("cities.city", true));
    // The cast gives the null the same type as the other entries; a bare nullptr would leave the
    // list without one common element type.
    for (const char* text : {"<a><b></a>", "<!-- only a comment -->", "", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(m_nav.Parse(text));
        EXPECT_STREQ(m_nav.GetAttributeText("name"), "Arnheim");
    }
}

TEST(XmlNavigatorParse, NewDocumentForgetsTheOldPosition)
{
    CXmlNavigator nav;
    ASSERT_TRUE(nav.Parse(Mappings));
    ASSERT_TRUE(nav.GoTo("attack_armor.attack", true));
    ASSERT_TRUE(nav.NextSibling("attack"));
    // The new document has the same attack_armor.attack path as the old one, so a path remembered
    // across the parse could be mistaken for a match. Reading "5" and "X" shows that both cursor
    // and path start afresh.
    ASSERT_TRUE(nav.Parse(R"(<other version="5"><attack_armor><attack type="X"/></attack_armor></other>)"));
    EXPECT_STREQ(nav.GetAttributeText("version"), "5");
    EXPECT_STREQ(nav.GetAttributeText("attack_armor.attack.type"), "X");
}

TEST(XmlNavigatorParse, NothingReadsBeforeAParse)
{
    CXmlNavigator nav;
    bool found = true;
    // Even without a document a dotted path gives "0", for the missing element, and a plain name
    // gives "", for the missing attribute.
    EXPECT_STREQ(nav.GetAttributeText("a.b", &found), "0");
    EXPECT_FALSE(found);
    EXPECT_STREQ(nav.GetAttributeText("b", &found), "");
    EXPECT_FALSE(nav.GoTo("a", true));
    EXPECT_FALSE(nav.EnterChild("a"));
    EXPECT_FALSE(nav.NextSibling("a"));
}

} // namespace
