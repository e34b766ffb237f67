/*
 * Checks an XML reader that keeps a cursor on one element: attribute paths, typed reads with
 * defaults, moves to children, siblings and parents, saved positions and rejected input. The
 * fixture parses one small unit list before each of its tests, which then begin on the root. Where
 * the cursor stands is told by reading an attribute that the expected element has. The tests
 * outside the fixture parse their own texts, or none at all, and also cover streams and element
 * texts.
 */
#include "engine/xml/CXmlDocument.h"

#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests lean on details of this text: a comment and a depot stand between the units, only the
// first unit has an armor child, and empty="" tells an empty value from a missing one.
constexpr const char* Units = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<units version="3" empty="" word="abc">
  <unit name="Sherman" speed="4" weight="30.5">
    <armor front="76"/>
  </unit>
  <!-- the list goes on after a comment -->
  <unit name="Stuart" speed="6"/>
  <depot/>
  <unit name="Jeep"/>
</units>)";

class XmlDocument : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
    // parsed document.
    void SetUp() override { ASSERT_TRUE(m_doc.ParseBuffer(Units)); }

    // The cursor is on the root when the root's own attribute reads back.
    void ExpectOnRoot() const { EXPECT_STREQ(m_doc.GetAttributeText("version"), "3"); }

    CXmlDocument m_doc;
};

TEST_F(XmlDocument, AttributePathsNeverMoveTheCursor)
{
    // A path is a chain of child elements with the attribute name last. A part that is missing or
    // empty gives "0" and found = false, while an attribute that is present but empty gives "" and
    // found = true.
    const struct {
        const char* path;
        const char* text;
        bool found;
    } cases[] = {
        {"unit.armor.front", "76", true},
        {"unit.missing.front", "0", false},
        {"unit.armor.missing", "0", false},
        {"unit.", "0", false},
        {".version", "0", false},
        {"word", "abc", true},
        {"empty", "", true},
        {"missing", "0", false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a read that leaves it untouched fails
        // the check.
        bool found = !c.found;
        EXPECT_STREQ(m_doc.GetAttributeText(c.path, &found), c.text) << c.path;
        EXPECT_EQ(found, c.found) << c.path;
        ExpectOnRoot();
    }
    EXPECT_STREQ(m_doc.GetAttributeText("missing"), "0"); // found may be left out
}

TEST_F(XmlDocument, TypedReadsAndDefaults)
{
    ASSERT_TRUE(m_doc.EnterChild("unit"));
    EXPECT_EQ(m_doc.GetInt("speed"), 4);
    EXPECT_FLOAT_EQ(m_doc.GetFloat("weight"), 30.5f);
    EXPECT_EQ(m_doc.GetString("name"), "Sherman");
    EXPECT_EQ(m_doc.GetString("missing"), "0");
    // Paths start at the cursor, which is on the first unit here, so the path does not name the
    // unit itself.
    EXPECT_EQ(m_doc.GetInt("armor.front"), 76);

    EXPECT_EQ(m_doc.GetIntOrDefault("missing", 7), 7);
    EXPECT_EQ(m_doc.GetIntOrDefault("name", 7), 0); // present but without digits
    EXPECT_FLOAT_EQ(m_doc.GetFloatOrDefault("missing", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(m_doc.GetFloatOrDefault("weight", 2.5f), 30.5f);
    EXPECT_TRUE(m_doc.GetBoolOrDefault("missing", true));
    // The text is "4", which reads as true, so the default is not used.
    EXPECT_TRUE(m_doc.GetBoolOrDefault("speed", false));
    EXPECT_EQ(m_doc.GetStringOrDefault("missing", "none"), "none");
    EXPECT_EQ(m_doc.GetStringOrDefault("name", "none"), "Sherman");
}

TEST_F(XmlDocument, EnterChildStopsOnTheLastElementFound)
{
    // The step to unit works and the step to missing fails. The call returns false, yet the cursor
    // stays on the unit and does not go back to where it began.
    EXPECT_FALSE(m_doc.EnterChild("unit.missing"));
    EXPECT_STREQ(m_doc.GetAttributeText("name"), "Sherman");

    m_doc.ResetToRoot();
    // A dot at the end is tolerated after a full path, but an empty path alone is refused and
    // moves nothing.
    EXPECT_TRUE(m_doc.EnterChild("unit.armor."));
    EXPECT_STREQ(m_doc.GetAttributeText("front"), "76");
    EXPECT_FALSE(m_doc.EnterChild(""));
    EXPECT_STREQ(m_doc.GetAttributeText("front"), "76");
}

TEST_F(XmlDocument, SiblingsOfOneNameSkipCommentsAndOtherElements)
{
    ASSERT_TRUE(m_doc.EnterChild("unit"));
    std::vector<std::string> names;
    // EnterChild already stands on the first unit, so each element is read before stepping on.
    do {
        names.push_back(m_doc.GetString("name"));
    } while (m_doc.NextSibling("unit"));
    EXPECT_EQ(names, (std::vector<std::string>{"Sherman", "Stuart", "Jeep"}));
    EXPECT_EQ(m_doc.GetString("name"), "Jeep"); // a failed step keeps the cursor
}

TEST_F(XmlDocument, ParentOfTheRootKeepsTheCursor)
{
    ASSERT_TRUE(m_doc.EnterChild("unit.armor"));
    EXPECT_NE(m_doc.GoToParent(), nullptr);
    EXPECT_STREQ(m_doc.GetAttributeText("name"), "Sherman");
    EXPECT_NE(m_doc.GoToParent(), nullptr);
    ExpectOnRoot();
    // The root has no parent to go to: the call returns null and the cursor stays, so a loop
    // upwards can end on the null.
    EXPECT_EQ(m_doc.GoToParent(), nullptr);
    ExpectOnRoot();
}

TEST_F(XmlDocument, PopReturnsToThePushedPosition)
{
    ASSERT_TRUE(m_doc.EnterChild("unit"));
    // Both saved positions are the first unit. The first pop undoes the step into armor, the
    // second the step to the next unit, so each push needs its own pop.
    m_doc.PushPosition();
    m_doc.PushPosition();
    ASSERT_TRUE(m_doc.EnterChild("armor"));
    m_doc.PopPosition();
    EXPECT_STREQ(m_doc.GetAttributeText("name"), "Sherman");
    ASSERT_TRUE(m_doc.NextSibling("unit"));
    m_doc.PopPosition();
    EXPECT_STREQ(m_doc.GetAttributeText("name"), "Sherman");
}

TEST_F(XmlDocument, PopWithoutPushIsCaughtAndHarmless)
{
    // In a debug build the call runs in a child process that must die with this message. In a
    // release build it runs right here, and the next check shows that the cursor did not move.
    EXPECT_DEBUG_DEATH(m_doc.PopPosition(), "PopPosition without PushPosition");
    ExpectOnRoot();
}

TEST_F(XmlDocument, RejectedInputKeepsThePreviousDocument)
{
    const Support::CTempFolder temp;
    const std::function<bool(CXmlDocument&)> parses[] = {
        [](CXmlDocument& doc) { return doc.ParseBuffer("<units><unit></units>"); },
        [](CXmlDocument& doc) { return doc.ParseBuffer("<!-- nothing but a comment -->"); },
        [](CXmlDocument& doc) { return doc.ParseBuffer(R"(<?xml version="1.0"?>)"); },
        [](CXmlDocument& doc) { return doc.ParseBuffer(""); },
        [](CXmlDocument& doc) { return doc.ParseBuffer(nullptr); },
        [&](CXmlDocument& doc) {
            std::ifstream missing(temp / "missing.xml", std::ios::binary);
            return doc.ParseStream(missing);
        },
        [&](CXmlDocument& doc) {
            std::ifstream folder(temp.Path(), std::ios::binary); // opens on Linux, fails on reading
            return doc.ParseStream(folder);
        },
    };
    // The cursor leaves the root first, so the loop shows that a rejected parse keeps the position
    // as well as the document.
    ASSERT_TRUE(m_doc.EnterChild("unit"));
    for (std::size_t i = 0; i < std::size(parses); ++i) {
        EXPECT_FALSE(parses[i](m_doc)) << "case " << i;
        EXPECT_STREQ(m_doc.GetAttributeText("name"), "Sherman") << "case " << i;
    }
}

TEST(XmlDocumentParse, StreamParsesFromItsPositionAndResetsTheCursor)
{
    CXmlDocument doc;
    std::istringstream first(Units);
    ASSERT_TRUE(doc.ParseStream(first));
    ASSERT_TRUE(doc.EnterChild("unit"));
    // This position is still pushed when the second parse replaces the document it belongs to.
    doc.PushPosition();

    std::istringstream second("junk<maps size=\"9\"><map/></maps>");
    // Skips the four letters of "junk". A parser that rewound the stream would meet them and fail.
    second.seekg(4);
    ASSERT_TRUE(doc.ParseStream(second));
    EXPECT_STREQ(doc.GetAttributeText("size"), "9");
    EXPECT_TRUE(doc.EnterChild("map"));
}

TEST(XmlDocumentParse, NothingReadsBeforeAParse)
{
    CXmlDocument doc;
    // Starts as true, so the read has to clear it even with no document to search.
    bool found = true;
    EXPECT_STREQ(doc.GetAttributeText("a.b", &found), "0");
    EXPECT_FALSE(found);
    EXPECT_FALSE(doc.EnterChild("a"));
    EXPECT_FALSE(doc.EnterFirstChild());
    EXPECT_FALSE(doc.NextSibling("a"));
    EXPECT_EQ(doc.GoToParent(), nullptr);
    EXPECT_EQ(doc.GetElementText(&found), "");
    EXPECT_FALSE(found);
}

TEST(XmlDocumentText, ChildrenOfAnyNameGiveTheirTextsInOrder)
{
    const std::string longText(300, 'p');
    const std::string file = "<GUI>\n"
                             "  <Menus>menus/</Menus>\n"
                             "  <!-- dialogs next -->\n"
                             "  <Dialogs>  dialogs/ </Dialogs>\n"
                             "  <B></B>\n"
                             "  <Blank>   </Blank>\n"
                             "  <Commented><!-- c -->late/</Commented>\n"
                             "  <Long>" +
                             longText +
                             "</Long>\n"
                             "  <Nested><Inner>x</Inner></Nested>\n"
                             "</GUI>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.ParseBuffer(file.c_str()));
    ASSERT_TRUE(doc.EnterFirstChild());
    // Texts come back without the blanks around them. An empty or blank element counts as not
    // found, and so does one that begins with a comment or a child element, even if text follows
    // later. The 300 characters must arrive uncut.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"menus/", true}, {"dialogs/", true}, {"", false}, {"", false}, {"", false}, {longText, true}, {"", false},
    };
    std::vector<std::pair<std::string, bool>> texts;
    do {
        const std::size_t index = texts.size();
        // The bound check keeps the index valid if the walk yields more children than expected;
        // the final comparison then reports the extra ones.
        bool found = index < expected.size() && !expected[index].second; // must be overwritten
        const std::string text = doc.GetElementText(&found);
        texts.emplace_back(text, found);
    } while (doc.NextSiblingAny());
    EXPECT_EQ(texts, expected);

    ASSERT_TRUE(doc.EnterFirstChild()); // from the last child, Nested
    EXPECT_EQ(doc.GetElementText(), "x");
    // Inner holds only text, which is no child element, so both moves fail and the cursor stays on
    // Inner.
    EXPECT_FALSE(doc.EnterFirstChild());
    EXPECT_FALSE(doc.NextSiblingAny());
    EXPECT_EQ(doc.GetElementText(), "x");
}

} // namespace
