// Save-file names: the file and display names of a new save, the readable
// name of a listed file, and the cut of long mission names.
#include "app/SaveNames.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::App;

// 7 March 2009, 09:05:03. The single-digit parts make missing zero padding show up.
std::tm March7()
{
    std::tm when{};
    when.tm_mday = 7;
    when.tm_mon = 2;
    when.tm_year = 109;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    return when;
}

TEST(SaveName, AlphaFileDisplayAndListedDisplay)
{
    const SSaveNames names = MakeSaveNames("Alpha", March7());
    EXPECT_EQ(names.file, "Alpha-07-03-2009-09-05-03.sav");
    EXPECT_EQ(names.display, "Alpha - 07.03.2009 09:05:03");
    // The name of a listed file keeps ".sav", while the display name of a new save has none.
    EXPECT_EQ(DisplayNameOfSaveFile(names.file), "Alpha - 07.03.2009 09:05:03.sav");
}

TEST(SaveName, ADashInTheMissionNameShiftsTheReplacements)
{
    const SSaveNames names = MakeSaveNames("Nord-Ost", March7());
    // The dashes are replaced by position: the first becomes " - ", then two dots, a space, two
    // colons, and a seventh is dropped. The extra dash in "Nord-Ost" uses up the first replacement
    // and moves the others along by one.
    EXPECT_EQ(DisplayNameOfSaveFile(names.file), "Nord - Ost.07.03 2009:09:0503.sav");
}

TEST(SaveName, F5_MissionNamesBeyond39BytesAreCutSoFileNamesFit63)
{
    const std::string exact(39, 'x');
    // 39 bytes of name, 20 of date and time with their dashes, and 4 of extension make 63.
    EXPECT_EQ(MakeSaveNames(exact, March7()).file.size(), 63u);
    const std::string longName = std::string(39, 'y') + std::string(11, 'z');
    const SSaveNames cut = MakeSaveNames(longName, March7());
    EXPECT_EQ(cut.file, std::string(39, 'y') + "-07-03-2009-09-05-03.sav");
    // 39 bytes of name and the three of " - " make 42, so the display name is cut at the same
    // place.
    EXPECT_EQ(cut.display.substr(0, 42), std::string(39, 'y') + " - ");
}

TEST(SaveName, Windows1252BytesRoundTrip)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
    // of "cke" is one.
    const std::string name = "Br\xFC"
                             "cke";
    const SSaveNames names = MakeSaveNames(name, March7());
    EXPECT_EQ(names.file.substr(0, 6), name);
    EXPECT_EQ(DisplayNameOfSaveFile(names.file), names.display + ".sav");
}

} // namespace
