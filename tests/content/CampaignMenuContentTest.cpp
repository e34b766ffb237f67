// The campaign menu against the campaign: one mission button per mission of
// the campaign file, each mission with its level, its three texts and its
// spoken briefing; and the builder step that writes those buttons.
#include "engine/xml/CXmlDocument.h"
#include "tests/content/InstalledFiles.h"
#include "tools/gui_builder/CMissionButtons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two things are checked here: that the content files agree with the number of missions in the
// campaign file, and that CMissionButtons turns one template record into that many buttons. Both
// halves share NumberedButtons as the expected list of names, so the content and the builder step
// are held to the same numbering. The content test counts the missions first and derives every
// expected button, level, text and sound from that count. The builder tests write small campaign
// files of their own, count their missions and then expand records held in memory.
constexpr const char* Template = CMissionButtons::TemplateName;

// The bytes are taken over one by one, zeros included, so this serves for binary files such as WAV
// as well as for text.
std::string InstalledText(const std::string& relativePath)
{
    const std::vector<std::uint8_t> bytes = Support::ReadInstalled(relativePath);
    return {bytes.begin(), bytes.end()};
}

// The values of one tag ("ID:", "Child:") in a definition file, in order.
std::vector<std::string> ValuesOf(const std::string& definitions, const std::string& tag)
{
    std::vector<std::string> values;
    std::istringstream lines(definitions);
    for (std::string line; std::getline(lines, line);) {
        // The tag must start the line and be followed by a tab. From "ID:" and a tab the value
        // begins at index 4, one past the length of the tag.
        if (line.rfind(tag + "\t", 0) == 0) {
            values.push_back(line.substr(tag.size() + 1));
        }
    }
    return values;
}

// The order of the names is kept, so comparing the result with NumberedButtons also finds buttons
// that are all there but out of order.
std::vector<std::string> MissionButtonsAmong(const std::vector<std::string>& names)
{
    std::vector<std::string> buttons;
    for (const std::string& name : names) {
        if (name.rfind(Template, 0) == 0) {
            buttons.push_back(name);
        }
    }
    return buttons;
}

std::vector<std::string> NumberedButtons(int count)
{
    std::vector<std::string> names;
    for (int number = 1; number <= count; ++number) {
        // Numbers below ten get a leading zero: 9 gives "09", 12 gives "12". Names are compared as
        // text, so a button without the zero would not match.
        names.push_back(std::string(Template) + (number < 10 ? "0" : "") + std::to_string(number));
    }
    return names;
}

// Returns 0 both for a file that can't be parsed and for one without missions; the caller treats
// the two alike.
int MissionsOfCampaign()
{
    CXmlDocument campaign;
    if (!Support::ParseContent("data/prototypes/campaigns.xml", campaign) || !campaign.EnterChild("missions.mission")) {
        return 0;
    }
    // Entering the path already stands on the first mission, so the count starts at 1 and each
    // further sibling adds one.
    int count = 1;
    while (campaign.NextSibling("mission")) {
        ++count;
    }
    return count;
}

std::set<std::string> TextKeys()
{
    std::set<std::string> keys;
    std::ifstream file(std::string(KV_SOURCE_DIR) + "/content/lang/de/loka.txt", std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        // The key is what stands before the first colon. A line without a colon goes in whole,
        // since find then gives npos and substr takes everything.
        keys.insert(line.substr(0, line.find(':')));
    }
    return keys;
}

TEST(CampaignMenuContent, OneButtonPerMissionEachWithLevelTextsAndBriefing)
{
    const int missions = MissionsOfCampaign();
    ASSERT_GE(missions, 1) << "content/data/prototypes/campaigns.xml names no mission";
    const std::vector<std::string> expected = NumberedButtons(missions);

    const std::string menus = InstalledText("ini/gui/NewMenues.txt");
    // The line break in the pattern keeps a longer name with the same beginning from matching.
    const size_t menu = menus.find("ID:\tGWID_MENU_CAMPAIGNMENU\n");
    ASSERT_NE(std::string::npos, menu) << "ini/gui/NewMenues.txt has no campaign menu";
    const size_t nextRecord = menus.find("\nID:\t", menu + 1);
    // Only the campaign menu's own record is searched, so children of other menus don't count. If
    // it is the last record, nextRecord is npos and substr stops at the end of the text.
    EXPECT_EQ(expected, MissionButtonsAmong(ValuesOf(menus.substr(menu, nextRecord - menu), "Child:")));
    EXPECT_EQ(expected, MissionButtonsAmong(ValuesOf(InstalledText("ini/gui/SimpleButtons.txt"), "ID:")));

    const std::set<std::string> keys = TextKeys();
    // Levels, texts and sounds carry the plain number, without the leading zero of the button
    // names: mission 3 has level_3.lvl.
    for (int number = 1; number <= missions; ++number) {
        const std::string n = std::to_string(number);
        EXPECT_FALSE(Support::ReadInstalled("data/levels/level_" + n + ".lvl").empty()) << "level_" << n << ".lvl";
        for (const char* key : {"ID_MISSION_TITLE", "ID_MISSION_DESCRIPTION", "ID_MISSION_TARGETS"}) {
            EXPECT_EQ(1u, keys.count(key + n)) << "lang/de/loka.txt has no " << key << n;
        }
        const std::string speech = InstalledText("data/sounds/speech/campaign/mission" + n + ".wav");
        // The size is tested first because compare throws when its start lies beyond the end of
        // the string. More than 44 bytes means that something follows a plain WAV header.
        EXPECT_TRUE(speech.size() > 44 && speech.compare(0, 4, "RIFF") == 0 && speech.compare(8, 4, "WAVE") == 0)
            << "data/sounds/speech/campaign/mission" << n << ".wav is missing or no WAV";
    }
}

// Each %n must become the mission's number. The byte E4 is an umlaut in Latin-1 and not valid
// UTF-8 here, so the step has to pass text through byte for byte.
SGuiSourceRecord MissionTemplate()
{
    SGuiSourceRecord button;
    button.name = Template;
    button.origin = "Buttons.txt:1";
    button.text = "Mission %n";
    button.description = "Mission %n w\xE4hlen";
    button.position = "40 110";
    button.size = "320 56";
    return button;
}

SGuiSourceRecord MenuNamingTheTemplate()
{
    SGuiSourceRecord menu;
    menu.name = "GWID_MENU_CAMPAIGNMENU";
    menu.origin = "Menus.txt:1";
    // The template stands between two other children, so the test can see that the buttons take
    // its place and are not added at the end.
    menu.children = {"GWID_LABELFIELD_CAMPAIGNMENUTITLE", Template, "GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART"};
    return menu;
}

// The count is part of the file name, so campaigns of different sizes don't overwrite each other.
// The element before the missions is no mission and must not be counted.
std::string CampaignWith(int missions)
{
    const std::string path = testing::TempDir() + "/campaign_" + std::to_string(missions) + ".xml";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "<campaign><missions><availability_units party=\"0\"/>";
    for (int number = 1; number <= missions; ++number) {
        file << "<mission name=\"mission" << number << "\"/>";
    }
    file << "</missions></campaign>";
    return path;
}

// The parameter is the number of missions in the campaign.
class MissionButtonsBuild : public testing::TestWithParam<int> {};

TEST_P(MissionButtonsBuild, ButtonsNumberedInOrderAndStackedInTheColumn)
{
    const int missions = GetParam();
    CMissionButtons step;
    // Counting has to come before Expand, which refuses the template while no campaign has been
    // counted.
    ASSERT_TRUE(step.CountMissions(CampaignWith(missions))) << step.GetError();
    std::vector<SGuiSourceRecord> records = {MenuNamingTheTemplate(), MissionTemplate()};
    ASSERT_TRUE(step.Expand(records)) << step.GetError();

    std::vector<std::string> children = {"GWID_LABELFIELD_CAMPAIGNMENUTITLE"};
    for (const std::string& name : NumberedButtons(missions)) {
        children.push_back(name);
    }
    children.push_back("GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART");
    EXPECT_EQ(children, records[0].children);
    // The template is replaced, not kept: with three missions there are four records, the menu and
    // three buttons. The loop below relies on this size when it indexes them.
    ASSERT_EQ(static_cast<size_t>(missions) + 1, records.size());

    // The column starts at the template's own y of 110. A first button of height 56 would end at
    // 166, so the second may not start above that.
    int previousBottom = 110;
    for (int number = 1; number <= missions; ++number) {
        // The menu stays at index 0, so mission number n is at records[n].
        const SGuiSourceRecord& button = records[number];
        EXPECT_EQ("Mission " + std::to_string(number), button.text);
        EXPECT_EQ("Mission " + std::to_string(number) + " w\xE4hlen", button.description);
        int x = 0, y = 0, width = 0, height = 0;
        std::istringstream(button.position) >> x >> y;
        std::istringstream(button.size) >> width >> height;
        EXPECT_EQ(40, x);
        EXPECT_EQ(320, width);
        // Buttons may be lower than the template's 56 to fit the column, but not lower than 30.
        EXPECT_GE(height, 30) << "too low for its caption";
        EXPECT_GE(y, previousBottom) << button.name << " overlaps the one above";
        previousBottom = y + height;
    }
    EXPECT_LE(previousBottom, 110 + CMissionButtons::ColumnHeight) << "the last button reaches the tutorial button";
}

// 1 and 12 are the ends of the accepted range; 0 and 13 are refused in the test below.
INSTANTIATE_TEST_SUITE_P(Missions, MissionButtonsBuild, testing::Values(1, 3, 6, 12),
                         [](const testing::TestParamInfo<int>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the number is joined to a word without a space.
                             return std::to_string(info.param) + "Missions";
                         });

TEST(MissionButtonsBuild, RefusesCampaignsWithoutMissionsOrWithMoreThanTwelve)
{
    for (const int missions : {0, 13}) {
        CMissionButtons step;
        const std::string path = CampaignWith(missions);
        EXPECT_FALSE(step.CountMissions(path)) << missions;
        // The error must name the campaign file, so that a failed build says which file to look
        // at.
        EXPECT_NE(std::string::npos, step.GetError().find(path)) << step.GetError();
    }
    CMissionButtons unreadable;
    EXPECT_FALSE(unreadable.CountMissions(testing::TempDir() + "/no_such_campaign.xml"));
}

TEST(MissionButtonsBuild, TemplateWithoutCampaignIsRefusedNamingTheRecord)
{
    // Either record alone needs the campaign, the menu because it names the template as a child
    // and the other because it is the template. A fresh step each time keeps an earlier error from
    // passing for this one.
    for (const SGuiSourceRecord& record : {MenuNamingTheTemplate(), MissionTemplate()}) {
        CMissionButtons step;
        std::vector<SGuiSourceRecord> records = {record};
        EXPECT_FALSE(step.Expand(records));
        EXPECT_NE(std::string::npos, step.GetError().find(record.origin)) << step.GetError();
    }
    CMissionButtons step;
    // An empty record neither is the template nor names it, so the step succeeds without
    // CountMissions.
    std::vector<SGuiSourceRecord> unrelated = {SGuiSourceRecord{}};
    EXPECT_TRUE(step.Expand(unrelated)) << "sources without the template need no campaign";
}

} // namespace
