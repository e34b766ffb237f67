// The in-game panels' pictures in the installation: a side view for every
// unit prototype of units.xml at the size of the unit-info dialog's picture
// label, the controller's two flags and the status light's three states.
#include "tests/content/InstalledFiles.h"

#include "engine/xml/CXmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Support::ReadInstalledPicture;

std::vector<std::string> PrototypeNames()
{
    std::vector<std::string> names;
    CXmlDocument units;
    if (!Support::ParseContent("data/prototypes/units.xml", units) || !units.EnterChild("unit")) {
        return names;
    }
    do {
        names.push_back(units.GetString("name"));
    } while (units.NextSibling("unit"));
    return names;
}

TEST(HudPicturesTest, EveryUnitPrototypeHasItsSideView)
{
    const std::vector<std::string> names = PrototypeNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const std::string path = "graphics/gui/labelfields/" + name + ".png";
        const Rendering::SDecodedImage picture = ReadInstalledPicture(path);
        EXPECT_EQ(192, picture.width) << path;
        EXPECT_EQ(128, picture.height) << path;
    }
}

TEST(HudPicturesTest, ControllerFlagsAndStatusLightsFillTheirLabels)
{
    struct SPicture {
        const char* path;
        int size[2];
    };
    const SPicture pictures[] = {{"graphics/gui/labelfields/ControllerFlag_USA.png", {64, 48}},
                                 {"graphics/gui/labelfields/ControllerFlag_GER.png", {64, 48}},
                                 {"graphics/gui/labelfields/StatusLight_off.png", {24, 24}},
                                 {"graphics/gui/labelfields/StatusLight_armed.png", {24, 24}},
                                 {"graphics/gui/labelfields/StatusLight_waiting.png", {24, 24}}};
    for (const SPicture& expected : pictures) {
        const Rendering::SDecodedImage picture = ReadInstalledPicture(expected.path);
        EXPECT_EQ(expected.size[0], picture.width) << expected.path;
        EXPECT_EQ(expected.size[1], picture.height) << expected.path;
    }
    // The two flags must tell the sides apart at a glance: blue against red.
    const Rendering::SDecodedImage usa = ReadInstalledPicture(pictures[0].path);
    const Rendering::SDecodedImage germany = ReadInstalledPicture(pictures[1].path);
    ASSERT_GT(usa.width, 4);
    ASSERT_GT(germany.width, 4);
    const std::uint8_t* blue = Support::PixelAt(usa, 4, 4);
    const std::uint8_t* red = Support::PixelAt(germany, 4, 4);
    EXPECT_GT(blue[2], blue[0]);
    EXPECT_GT(red[0], red[2]);
}

} // namespace
