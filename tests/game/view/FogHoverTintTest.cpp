// The hovered tile over unknown fog: the hover colour tints the fog picture
// by its own alpha instead of covering the tile.
#include "game/view/level/SOverlayColours.h"
#include "game/world/CGridTile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Korvath::Game;

// The fog shader's right half: mix(fog, colour, colour alpha) per channel.
float Blend(float fog, float colour, float alpha)
{
    return fog * (1.0f - alpha) + colour * alpha;
}

TEST(FogHoverTint, F3_HoveredUnknownTileKeepsTheHoverAlphaOfTheColourFile)
{
    // The game reads its files relative to the installation folder.
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(KV_GAME_DIR);
    const SOverlayColours colours = SOverlayColours::Load("ini/colors.xml");
    std::filesystem::current_path(previousFolder);
    ASSERT_GT(colours.hover.a, 0.0f) << "ini/colors.xml names a hover colour";
    ASSERT_LT(colours.hover.a, 1.0f);
    const STileLook look = ComputeTileLook(CGridTile::Unknown, true, false, colours);
    EXPECT_FLOAT_EQ(look.u0, 0.5f) << "the fog half";
    EXPECT_FLOAT_EQ(look.colour.a, colours.hover.a);
    // Dark fog under the white hover colour stays a tint, far from white.
    const float fog = 0.25f;
    EXPECT_LT(Blend(fog, look.colour.r, look.colour.a), 0.6f);
    EXPECT_GT(Blend(fog, look.colour.r, look.colour.a), fog);
}

} // namespace
