// The front end's widget ids: every name's hash matches the table computed
// once apart from the game, and no two names share an id.
#include "app/GuiWidgetNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace Korvath::Game::Gui;

// Guards the ids under which the front end finds its widgets. WidgetNames() supplies the names and
// GwidHash turns one into its id; the tests hold the results against a stored table, look for
// collisions, and compare ids composed by FamilyId with the named constants. The tests share no
// state, so their order does not matter.
TEST(GuiWidgetNamesTest, IdsMatchTheGoldenTable)
{
    std::ifstream golden(std::string(KV_SOURCE_DIR) + "/tests/app/golden/widget_ids.txt");
    ASSERT_TRUE(golden.is_open());
    std::map<std::string, GWID> expected;
    std::string line;
    while (std::getline(golden, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name;
        GWID id = 0;
        fields >> name >> id;
        expected[name] = id;
    }
    // Equal counts together with the lookup of each name below rule out a table line whose name
    // the game no longer has.
    ASSERT_EQ(expected.size(), WidgetNames().size());
    for (const char* name : WidgetNames()) {
        ASSERT_EQ(expected.count(name), 1u) << name;
        EXPECT_EQ(GwidHash(name), expected[name]) << name;
    }
    EXPECT_EQ(GWID_MENU_MAINMENU, expected["GWID_MENU_MAINMENU"]);
    EXPECT_EQ(GWID_SIMPLEBUTTON_TUTORIALTERRAIN2, expected["GWID_SIMPLEBUTTON_TUTORIALTERRAIN2"]);
}

TEST(GuiWidgetNamesTest, IdsAreUnique)
{
    std::set<GWID> ids;
    for (const char* name : WidgetNames()) {
        EXPECT_TRUE(ids.insert(GwidHash(name)).second) << name;
    }
}

TEST(GuiWidgetNamesTest, FamilyMembersAreFormedFromStemAndNumber)
{
    // Stem, number and digit count: 3 with two digits ends in "03", while 7 with one digit ends in
    // "7".
    EXPECT_EQ(FamilyId("GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION", 3, 2), GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION03);
    EXPECT_EQ(FamilyId("GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION", 12, 2), GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION12);
    EXPECT_EQ(FamilyId("GWID_SIMPLEBUTTON_SABOTAGE", 7, 1), GWID_SIMPLEBUTTON_SABOTAGE7);
}

} // namespace
