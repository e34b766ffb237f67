/*
 * Checks what a level shows: the fog and colour overlay, path arrows, markers, the minimap and the
 * views of stacks and bridges. The main fixture writes small pictures, starts a world and loads a
 * flat level, after which tests change the world and read the result from vertices, quads and
 * nodes. Many changes show only after a refresh or update call, so the order of those calls is
 * part of what is tested. Pure functions for colours and frame numbers are checked from tables
 * without a world. A last fixture loads level files directly, to see what happens when pictures
 * are missing.
 */
#include "engine/audio/CAudioNode.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/math/CVector3.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "game/missions/CBridge.h"
#include "game/missions/CCity.h"
#include "game/missions/IQuestMarker.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/IUnitView.h"
#include "game/view/effects/CEffect.h"
#include "game/view/level/CLevelOverlay.h"
#include "game/view/level/CLevelPresentation.h"
#include "game/view/level/CMinimap.h"
#include "game/view/level/LevelGeometry.h"
#include "game/view/objects/CViewObjectBridge.h"
#include "game/view/objects/CViewObjectUnit.h"
#include "game/view/services/CViewServices.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/CLevelFileWriter.h"
#include "tests/game/view/ViewTestSupport.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CTempFolder.h"
#include "tests/support/game/CFlatLevel.h"
#include "tests/support/game/CGameTestWorld.h"
#include "tests/support/render/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace Korvath::Game;

// The assertion leaves only this helper, so after a failed write the calling test still goes on.
// The buffer holds four bytes per pixel, which is what the size computation allows for.
void WritePicture(const std::string& path, int width, int height)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
    ASSERT_TRUE(Support::WritePngFile(path, rgba, width, height)) << path;
}

// A level of 8 x 6 plain tiles over a 600 x 400 picture with its minimap
// and fog pictures, drawn by the real presentation on a renderer without a
// context, in the installation folder (for ini/colors.xml).
class LevelPresentationTest : public ::testing::Test {
protected:
    // The order matters: the working folder comes first because relative paths such as
    // ini/colors.xml depend on it, and the pictures must be on disk before LoadLevel reads them.
    void SetUp() override
    {
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(KV_GAME_DIR);
        ViewTest::LoadViewPrototypes();
        if (WithEffects()) {
            m_effects = std::make_unique<ViewTest::CLoadedEffects>(ViewTest::ViewEffects());
        }
        WritePicture(m_pictures / "map.png", 600, 400);
        // The companion pictures sit beside map.png and are found by their prefixes. 75 x 50 is
        // the 600 x 400 picture divided by 8, the scale by which the minimap tests divide map
        // positions.
        WritePicture(m_pictures / "MM_map.png", 75, 50);
        WritePicture(m_pictures / "Fow_map.png", 128, 64);
        m_world.Start();
        Support::CFlatLevel level("plain", 8, 6);
        level.File().picture = m_pictures / "map.png";
        m_world.LoadLevel(level.File());
    }
    // The working folder belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override
    {
        m_world.Leave();
        std::filesystem::current_path(m_previousFolder);
    }
    // Asked from SetUp and not from a constructor, so that the override of a derived fixture takes
    // effect.
    virtual bool WithEffects() const { return true; }

    CLevel& Level() { return m_world.Level(); }
    // The cast is unchecked and needs a loaded level whose presentation was made by the real view
    // services.
    CLevelPresentation& View() { return static_cast<CLevelPresentation&>(*Level().GetPresentation()); }
    // Needs a stack that still exists and has a view. Tests that delete the stack take the
    // reference beforehand.
    CViewObjectUnit& ViewOf(CUnitCommander* stack) { return static_cast<CViewObjectUnit&>(*stack->GetView()); }
    void Centre(int column, int row, float* x, float* y) { m_world.Grid().GetTileCenter(column, row, x, y); }
    // The colour and u of the tile's four overlay vertices.
    STileLook LookOf(int column, int row, int corner = 0)
    {
        // Quads are stored row by row with four vertices each. With 9 columns, tile (2, 2) is quad
        // 2 * 9 + 2 = 20, and its vertices start at 80.
        const int quad = row * m_world.Grid().GetColumns() + column;
        const CVertex& vertex =
            View().GetOverlay().GetVertexBuffer()->GetVertex(static_cast<unsigned>(quad * 4 + corner));
        return {CColor(vertex.colors[0][0], vertex.colors[0][1], vertex.colors[0][2], vertex.colors[0][3]),
                vertex.texCoords[0][0]};
    }

    // Destruction runs in reverse order, so the world goes first, while the pictures, services,
    // effects, renderer and clock it was set up with are still there.
    std::filesystem::path m_previousFolder;
    Support::CFixedClock m_clock{1000};
    Rendering::CRenderer m_renderer;
    std::unique_ptr<ViewTest::CLoadedEffects> m_effects;
    CViewServices m_services{&m_renderer, 1920, 1080};
    Support::CTempFolder m_pictures;
    Support::CGameTestWorld m_world;
};

void ExpectAt(const CVector3& actual, const CVector3& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// The tolerance is absolute because many expected channels are 0 and the others may come out of
// averaging.
void ExpectSameColour(const CColor& actual, const CColor& expected, const std::string& where)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << where;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << where;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << where;
}

// One row of the table: the three inputs of ComputeTileLook, then the colour and the left texture
// coordinate it must return.
struct SLookCase {
    int visibility;
    bool hovered;
    bool reachable;
    CColor colour;
    float u0;
};

// Without hover, the reachable colour replaces the explored one instead of mixing with it. Hover
// on an explored tile averages the two: (1, 1, 1, 0.4) and (0, 0, 0, 0.6) give (0.5, 0.5, 0.5,
// 0.5). If the tile is reachable as well, that result is averaged with (0, 0, 1, 0.8), giving
// (0.25, 0.25, 0.75, 0.65). The texture coordinate is 0.5 for visibility 0 alone, whatever the
// colour.
TEST(TileLook, ColourAndFogHalfByVisibilityHoverAndReach)
{
    SOverlayColours colours;
    colours.hover = CColor(1.0f, 1.0f, 1.0f, 0.4f);
    colours.explored = CColor(0.0f, 0.0f, 0.0f, 0.6f);
    colours.reachable = CColor(0.0f, 0.0f, 1.0f, 0.8f);
    const SLookCase cases[] = {
        {0, false, false, {0.0f, 0.0f, 0.0f, 0.0f}, 0.5f}, {0, true, false, {1.0f, 1.0f, 1.0f, 0.4f}, 0.5f},
        {0, false, true, {0.0f, 0.0f, 1.0f, 0.8f}, 0.5f},  {0, true, true, {0.5f, 0.5f, 1.0f, 0.6f}, 0.5f},
        {1, false, false, {0.0f, 0.0f, 0.0f, 0.6f}, 0.0f}, {1, true, false, {0.5f, 0.5f, 0.5f, 0.5f}, 0.0f},
        {1, false, true, {0.0f, 0.0f, 1.0f, 0.8f}, 0.0f},  {1, true, true, {0.25f, 0.25f, 0.75f, 0.65f}, 0.0f},
        {2, false, false, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f}, {2, true, false, {1.0f, 1.0f, 1.0f, 0.4f}, 0.0f},
        {2, false, true, {0.0f, 0.0f, 1.0f, 0.8f}, 0.0f},  {2, true, true, {0.5f, 0.5f, 1.0f, 0.6f}, 0.0f},
    };
    for (const SLookCase& c : cases) {
        const std::string where = "visibility " + std::to_string(c.visibility) + (c.hovered ? " hovered" : "") +
                                  (c.reachable ? " reachable" : "");
        const STileLook look = ComputeTileLook(c.visibility, c.hovered, c.reachable, colours);
        ExpectSameColour(look.colour, c.colour, where);
        EXPECT_FLOAT_EQ(look.u0, c.u0) << where;
    }
}

TEST_F(LevelPresentationTest, TheOverlayWritesEachTilesLookIntoItsFourVertices)
{
    // Read from the file in the installation folder, so the expectation follows the configured
    // colours instead of repeating them.
    const SOverlayColours colours = SOverlayColours::Load("ini/colors.xml");
    // Taken while no tile has a viewer yet, as the baseline for the count below.
    const unsigned allUnknownDrawn = View().GetOverlay().GetDrawnTileCount();
    CGridTile* tile = m_world.Tile(2, 2);
    tile->AddViewer(m_world.human());
    // Adding a viewer changes the tile only; this call carries the new state into the overlay.
    View().UpdateTile(tile);
    // Has to be counted before the tile becomes reachable and hovered, because those give it a
    // colour and it would be drawn again.
    const unsigned unknownDrawn = View().GetOverlay().GetDrawnTileCount();
    float x = 0.0f;
    float y = 0.0f;
    Centre(2, 2, &x, &y);
    View().GetOverlay().SetReachableTiles({tile});
    View().UpdateHover(x, y);
    const STileLook expected = ComputeTileLook(CGridTile::Visible, true, true, colours);
    // The corners run left, right, right, left, and the right ones lie half a texture further on.
    const float u[4] = {expected.u0, expected.u0 + 0.5f, expected.u0 + 0.5f, expected.u0};
    for (int corner = 0; corner < 4; ++corner) {
        const STileLook look = LookOf(2, 2, corner);
        ExpectSameColour(look.colour, expected.colour, "corner " + std::to_string(corner));
        EXPECT_FLOAT_EQ(look.u0, u[corner]) << corner;
    }
    EXPECT_EQ(unknownDrawn, allUnknownDrawn - 1) << "a plain visible tile is not drawn";
    // Its quad: W wide and D + 2E high around the centre, left and larger y first.
    const CVertex& first = View().GetOverlay().GetVertexBuffer()->GetVertex((2 * 9 + 2) * 4);
    // The quad is 64 wide and 72 high, so its first corner lies 32 to the left of the centre and
    // 36 towards larger y.
    EXPECT_FLOAT_EQ(first.position[0], x - 32.0f);
    EXPECT_FLOAT_EQ(first.position[1], y + 36.0f);
}

TEST_F(LevelPresentationTest, ThePictureBeyondTheGridStaysUnderFogWhenEveryTileIsSeen)
{
    // Once each tile is seen and nothing is hovered or reachable, the quads still drawn can only
    // be those at positions without a tile.
    m_world.Reveal(m_world.human());
    Level().RefreshVisibility();
    CLevelOverlay& overlay = View().GetOverlay();
    ASSERT_GT(overlay.GetDrawnTileCount(), 0u);
    // The centres of the drawn quads.
    std::vector<std::pair<float, float>> drawn;
    const Rendering::CIndexBuffer& indices = *overlay.GetIndexBuffer();
    // Each quad takes six indices, for two triangles. The first of them names its first vertex,
    // and the vertex two further on is the opposite corner, so the midpoint of both is the centre.
    for (unsigned k = 0; k < indices.GetDrawCount(); k += 6) {
        const unsigned first = indices.GetIndices()[k];
        const CVertex& left = overlay.GetVertexBuffer()->GetVertex(first);
        const CVertex& right = overlay.GetVertexBuffer()->GetVertex(first + 2);
        drawn.emplace_back((left.position[0] + right.position[0]) / 2.0f,
                           (left.position[1] + right.position[1]) / 2.0f);
    }
    const CGrid& grid = m_world.Grid();
    for (int y = 0; y < 400; y += 5) {
        for (int x = 0; x < 600; x += 5) {
            int column = 0;
            int row = 0;
            // Picking yields a column and row beyond the tiles as well, for which GetTile returns
            // null. The centre is still computed there and can be matched with a drawn quad.
            grid.PickTile(static_cast<float>(x), static_cast<float>(y), &column, &row);
            float cx = 0.0f;
            float cy = 0.0f;
            grid.GetTileCenter(column, row, &cx, &cy);
            const bool fogged = std::any_of(drawn.begin(), drawn.end(), [&](const auto& centre) {
                return std::abs(centre.first - cx) < 0.5f && std::abs(centre.second - cy) < 0.5f;
            });
            // The comparison works both ways: fog is required where there is no tile and forbidden
            // where there is one.
            EXPECT_EQ(fogged, grid.GetTile(column, row) == nullptr) << x << ", " << y;
        }
    }
}

TEST_F(LevelPresentationTest, NewReachableTilesRefreshTheOldOnesToo)
{
    CGridTile* a = m_world.Tile(1, 1);
    CGridTile* b = m_world.Tile(3, 1);
    // Captured before anything is reachable, as the look the tile must return to.
    const STileLook plain = LookOf(1, 1);
    View().GetOverlay().SetReachableTiles({a});
    const STileLook reached = LookOf(1, 1);
    EXPECT_NE(reached.colour.ToArgb(), plain.colour.ToArgb());
    // Replacing the set has to rewrite the tiles that drop out of it as well as the new ones.
    // Otherwise tile (1, 1) would keep the reachable colour in its vertices.
    View().GetOverlay().SetReachableTiles({b});
    EXPECT_EQ(LookOf(1, 1).colour.ToArgb(), plain.colour.ToArgb());
    EXPECT_EQ(LookOf(3, 1).colour.ToArgb(), reached.colour.ToArgb());
    static_cast<void>(b);
}

TEST(ArrowFrames, ByDirectionBetweenTileCentres)
{
    struct SStep {
        int x1, y1, x2, y2, frame;
    };
    // Frame 0 points to larger x, and the numbers go round by way of smaller y to 5. A y
    // difference of 2 still counts as the same row, so (64, 2) gives 0 and (-64, 2) gives 3, while
    // (64, 3) is taken as a diagonal and gives 5.
    for (const SStep& s :
         {SStep{0, 0, 64, 0, 0}, SStep{0, 0, 32, -54, 1}, SStep{0, 0, -32, -54, 2}, SStep{0, 0, -64, 2, 3},
          SStep{0, 0, -32, 54, 4}, SStep{0, 0, 32, 54, 5}, SStep{0, 0, 64, 2, 0}, SStep{0, 0, 64, 3, 5}}) {
        EXPECT_EQ(ArrowFrame(s.x1, s.y1, s.x2, s.y2), s.frame) << s.x2 << ", " << s.y2;
    }
}

TEST_F(LevelPresentationTest, HoveringAReachableTileShowsTheArrowsOfItsPathOnce)
{
    CUnitCommander* tank = m_world.Place("tank", m_world.human(), 1, 2);
    m_world.Reveal(m_world.human());
    Level().SetSelectedTile(m_world.Tile(1, 2));
    // The reachable tiles are read only after the selection has been set and refreshed.
    Level().RefreshSelection();
    const SReachableTile* target = nullptr;
    for (const SReachableTile& reachable : tank->GetReachableTiles()) {
        // Three steps are enough to cover both kinds of arrow: two that point to a following tile
        // and one that marks the destination.
        if (reachable.path.size() == 3) {
            target = &reachable;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    float x = 0.0f;
    float y = 0.0f;
    Centre(target->destination->GetColumn(), target->destination->GetRow(), &x, &y);
    Level().UpdateHover(x, y);
    const auto& arrows = View().GetArrows();
    ASSERT_EQ(arrows.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const CGridTile* step = target->path[k];
        float cx = 0.0f;
        float cy = 0.0f;
        Centre(step->GetColumn(), step->GetRow(), &cx, &cy);
        EXPECT_TRUE(arrows[k]->IsEnabled());
        // The depth is the negated row, so tile (1, 2) lies at z = -2 and objects of different
        // rows are ordered by their row.
        ExpectAt(arrows[k]->GetLocalTransform()->translation, CVector3{cx, cy, -static_cast<float>(step->GetRow())});
        if (k + 1 < 3) {
            float nx = 0.0f;
            float ny = 0.0f;
            Centre(target->path[k + 1]->GetColumn(), target->path[k + 1]->GetRow(), &nx, &ny);
            // An arrow stands on its own tile and points to the next one on the path. The centres
            // are cut to whole numbers because ArrowFrame is given integers.
            EXPECT_EQ(arrows[k]->GetFrame(), ArrowFrame(static_cast<int>(cx), static_cast<int>(cy),
                                                        static_cast<int>(nx), static_cast<int>(ny)));
        }
    }
    EXPECT_EQ(arrows[2]->GetFrame(), ArrowDestination);
    // The same tile again changes nothing.
    View().HideArrows();
    // Hiding the arrows by hand makes a rebuild noticeable: one pixel further is still the same
    // tile, so they must stay hidden.
    Level().UpdateHover(x + 1.0f, y);
    EXPECT_FALSE(arrows[0]->IsEnabled());
    // The selection marker sits on the stack, half a unit behind it.
    ASSERT_NE(View().GetSelectionMarker(), nullptr);
    EXPECT_TRUE(View().GetSelectionMarker()->IsVisible());
    EXPECT_FLOAT_EQ(View().GetSelectionMarker()->GetNode()->GetLocalTransform()->translation.z, -2.0f + 0.5f);
}

TEST_F(LevelPresentationTest, AFinishedMoveShowsWhereTheStackMayGoNext)
{
    const SOverlayColours colours = SOverlayColours::Load("ini/colors.xml");
    CUnitCommander* tank = m_world.Place("tank", m_world.human(), 1, 2);
    m_world.Reveal(m_world.human());
    Level().SetSelectedTile(m_world.Tile(1, 2));
    Level().RefreshSelection();
    const auto& reachable = tank->GetReachableTiles();
    const auto oneStep =
        std::find_if(reachable.begin(), reachable.end(), [](const SReachableTile& r) { return r.path.size() == 1; });
    ASSERT_NE(oneStep, reachable.end());
    // A copy, because the move and the refresh below can change the list that the iterator points
    // into.
    const SReachableTile entry = *oneStep;
    // As the map order gives it: the move starts, the target becomes the selection.
    tank->StartMove(entry, false);
    Level().SetSelectedTile(entry.destination);
    Level().RefreshSelection();
    // Each update is given ample time, and the limit of ten stops the loop if the actions never
    // run out. The assertions after it confirm that the stack arrived and can still move.
    for (int step = 0; step < 10 && !tank->GetActions().empty(); ++step) {
        tank->Update(10000);
    }
    ASSERT_EQ(tank->GetTile(), entry.destination);
    ASSERT_FALSE(tank->GetReachableTiles().empty());

    // No refresh is called after the loop, so the overlay must have been brought up to date by the
    // finished move itself. The expected look is visible and reachable without hover.
    const STileLook shown = ComputeTileLook(CGridTile::Visible, false, true, colours);
    for (const SReachableTile& next : tank->GetReachableTiles()) {
        const CGridTile* tile = next.destination;
        ExpectSameColour(LookOf(tile->GetColumn(), tile->GetRow()).colour, shown.colour,
                         std::to_string(tile->GetColumn()) + "," + std::to_string(tile->GetRow()));
    }
    EXPECT_TRUE(View().GetSelectionMarker()->IsVisible());
}

TEST(MinimapFrames, BySymbolAndOwnerSide)
{
    struct SCase {
        EMinimapSymbol symbol;
        int side;
        int frame;
    };
    // Each kind of symbol has three frames in a row, starting at 3 for cities, 6 for units, 9 for
    // buildings and 12 for targets. Side 0 adds 0, side 1 adds 1 and other values add 2, so a unit
    // of side 7 gets 8 and a building of side -1 gets 11.
    for (const SCase& c :
         {SCase{EMinimapSymbol::City, 0, 3}, SCase{EMinimapSymbol::City, 1, 4}, SCase{EMinimapSymbol::City, -1, 5},
          SCase{EMinimapSymbol::Unit, 0, 6}, SCase{EMinimapSymbol::Unit, 1, 7}, SCase{EMinimapSymbol::Unit, 7, 8},
          SCase{EMinimapSymbol::Building, 1, 10}, SCase{EMinimapSymbol::Building, -1, 11},
          SCase{EMinimapSymbol::Target, 0, 12}, SCase{EMinimapSymbol::Target, -1, 14}}) {
        EXPECT_EQ(MinimapFrame(c.symbol, c.side), c.frame) << c.frame;
    }
}

TEST(MinimapViewOrigin, CentresTheFrameAndRoundsHalvesDown)
{
    struct SCase {
        int x;
        int expected;
    };
    // Frame 4 wide at 2 minimap pixels per map pixel: (x - 2) / 2.
    for (const SCase& c : {SCase{3, 0}, SCase{1, -1}, SCase{5, 1}, SCase{10, 4}, SCase{2, 0}}) {
        // A start value that no case expects, so an output left unwritten fails the check.
        int ox = 99;
        int oy = 99;
        ViewOriginAt(c.x, c.x, 4.0f, 4.0f, 2.0f, 2.0f, &ox, &oy);
        EXPECT_EQ(ox, c.expected) << c.x;
        EXPECT_EQ(oy, c.expected) << c.x;
    }
}

TEST_F(LevelPresentationTest, ACityOfThreeTilesGetsThreeSymbolsAtItsFirstTile)
{
    const auto* fort =
        Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeCity>(
            "fort");
    ASSERT_NE(fort, nullptr);
    auto* city = new CCity("ID_CITY_FORT", fort, &m_world.Grid()); // the world deletes it
    // The tile added first decides where the symbols go; the other two tiles only add to their
    // number.
    for (const auto& [column, row] : {std::pair{4, 1}, std::pair{5, 1}, std::pair{4, 2}}) {
        city->AddTile(m_world.Tile(column, row));
    }
    city->SetOwner(m_world.enemy());
    // The city was added after the level had been loaded, so the minimap is built again to give it
    // symbols.
    View().BuildMinimap();
    CMinimap& minimap = *View().GetMinimap();
    ASSERT_EQ(minimap.GetCitySymbols().size(), 3u);
    float x = 0.0f;
    float y = 0.0f;
    Centre(4, 1, &x, &y);
    const int origin[2] = {0, 0};
    minimap.Update(origin, true);
    for (const Rendering::CTexturedQuad* symbol : minimap.GetCitySymbols()) {
        // Map positions are divided by 8. All three symbols share the centre of tile (4, 1) and
        // are not spread over the city's own tiles.
        ExpectAt(symbol->GetLocalTransform()->translation, CVector3{x / 8.0f, y / 8.0f, 0.0f});
        EXPECT_EQ(symbol->GetFrame(), 4) << "the opponent's city";
    }
    // The view frame is the screen at minimap scale.
    EXPECT_FLOAT_EQ(minimap.GetViewFrame().GetWidth(), 1920.0f / 8.0f);
}

TEST_F(LevelPresentationTest, MinimapStacksTakeTheirSidesFrameAndShownTargetsGoOnTop)
{
    // The symbols are listed in the order in which the stacks are placed, which the indices below
    // rely on.
    CUnitCommander* own = m_world.Place("tank", m_world.human(), 1, 1);
    CUnitCommander* enemy = m_world.Place("tank", m_world.enemy(), 3, 1);
    CUnitCommander* unseen = m_world.Place("tank", m_world.enemy(), 6, 4);
    // Only the tiles of the first two stacks get a viewer, so the third stays out of sight.
    m_world.Tile(1, 1)->AddViewer(m_world.human());
    m_world.Tile(3, 1)->AddViewer(m_world.human());
    ViewOf(enemy).ShowQuestTarget(true);
    Level().RefreshVisibility();
    EXPECT_FALSE(ViewOf(unseen).IsEnabled());
    const int origin[2] = {80, 40};
    CMinimap& minimap = *View().GetMinimap();
    // With true, the marked enemy takes the target frame 12 + 1 = 13 and its symbol moves to the
    // top node. The unseen stack keeps its symbol in the list, but disabled. The view frame sits
    // at the origin divided by 8: (80, 40) becomes (10, 5).
    minimap.Update(origin, true);
    const auto& symbols = minimap.GetUnitSymbols();
    ASSERT_EQ(symbols.size(), 3u);
    EXPECT_EQ(symbols[0]->GetFrame(), 6);
    EXPECT_EQ(symbols[1]->GetFrame(), 13);
    EXPECT_FALSE(symbols[2]->IsEnabled());
    ASSERT_EQ(minimap.GetTopNode().GetChildCount(), 1u);
    EXPECT_EQ(minimap.GetTopNode().GetChild(0), symbols[1]);
    ExpectAt(minimap.GetViewFrame().GetLocalTransform()->translation, CVector3{10.0f, 5.0f, 0.0f});
    // With false, the same symbol falls back to the unit frame 6 + 1 = 7 and must leave the top
    // node again.
    minimap.Update(origin, false);
    EXPECT_EQ(symbols[1]->GetFrame(), 7);
    EXPECT_EQ(minimap.GetTopNode().GetChildCount(), 0u);
    EXPECT_EQ(symbols[1]->GetParent(), minimap.GetRoot()) << "kept in the root";
    static_cast<void>(own);
}

TEST_F(LevelPresentationTest, TwoFinishedViewsInARowAreBothDeleted)
{
    CUnitCommander* first = m_world.Place("tank", m_world.human(), 1, 1);
    CUnitCommander* second = m_world.Place("tank", m_world.human(), 2, 1);
    CUnitCommander* third = m_world.Place("tank", m_world.human(), 3, 1);
    CViewObject* kept = first->GetView();
    ASSERT_EQ(Level().GetViewObjects().size(), 3u);
    // The two removed stacks are neighbours in the list of views. A loop that erased one and then
    // stepped on would pass over the other, so a single update has to delete both.
    second->Remove();
    third->Remove();
    Level().Update(40);
    ASSERT_EQ(Level().GetViewObjects().size(), 1u);
    EXPECT_EQ(Level().GetViewObjects().front(), kept);
}

TEST_F(LevelPresentationTest, AWreckStaysDrawnAfterItsStackIsDeleted)
{
    CUnitCommander* tank = m_world.Place("tank", m_world.human(), 2, 2);
    m_world.Reveal(m_world.human());
    // Taken while the stack still exists, since the way to the view leads through it. The
    // reference stays usable only because the level keeps the view for its wreck.
    CViewObjectUnit& view = ViewOf(tank);
    view.AddDestroyEffect(tank->GetPrototype()->GetWeapons().front(), 1000);
    tank->Remove();
    CGameWorld::GetInstance()->EndTurn(); // deletes the removed stack
    // 30 steps of 40 ms make 1200 ms, with the clock and the update time moving together.
    // Visibility is refreshed in each step, after the stack is gone, and must not switch the wreck
    // off.
    for (int i = 0; i < 30; ++i) {
        m_clock.Advance(40);
        Level().Update(40);
        Level().RefreshVisibility();
    }
    ASSERT_EQ(Level().GetViewObjects().size(), 1u);
    EXPECT_TRUE(view.HasWreckShown());
    EXPECT_TRUE(view.IsEnabled());
    EXPECT_EQ(view.GetTile(), m_world.Tile(2, 2));
}

TEST_F(LevelPresentationTest, AStackInAContainerKeepsItsViewListedButUndrawn)
{
    CUnitCommander* tank = m_world.Place("tank", m_world.human(), 2, 2);
    m_world.Reveal(m_world.human());
    // Removing the unit takes its view out of the drawn tree without deleting it, so the level
    // still lists it. AddUnit hangs the same view under the picture again.
    Level().RemoveUnit(tank);
    EXPECT_EQ(tank->GetView()->GetParent(), nullptr);
    EXPECT_EQ(Level().GetViewObjects().size(), 1u);
    Level().AddUnit(tank);
    EXPECT_EQ(tank->GetView()->GetParent(), View().GetPicture());
}

TEST_F(LevelPresentationTest, M2_AHiddenEnemyOnABridgeHidesItselfNotTheBridge)
{
    const auto* type =
        Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeBridge>(
            "bridge");
    CGridTile* tile = m_world.Tile(3, 3);
    auto* bridge = new CBridge(type, tile); // the world deletes it
    // The enemy is placed on the same tile afterwards, so one tile carries two views that must be
    // switched separately.
    Level().AddBridge(bridge, tile, type, bridge->GetView());
    CUnitCommander* enemy = m_world.Place("tank", m_world.enemy(), 3, 3);
    CUnitCommander* own = m_world.Place("tank", m_world.human(), 1, 1);
    enemy->SetHidden(true);
    own->SetHidden(true);
    // With the map revealed, the hidden flag is the only reason left for a stack not to be drawn.
    m_world.Reveal(m_world.human());
    Level().RefreshVisibility();
    EXPECT_TRUE(bridge->GetView()->IsEnabled());
    EXPECT_FALSE(enemy->GetView()->IsEnabled());
    EXPECT_TRUE(own->GetView()->IsEnabled()) << "the viewer sees its own hidden stack";
    // Row 3 gives -3, and the added 0.3 puts the bridge slightly behind a stack on the same tile.
    EXPECT_EQ(bridge->GetView()->GetLocalTransform()->translation.z, 0.3f - 3.0f);
}

TEST_F(LevelPresentationTest, TheStartPositionIsTheFirstStackOfTheHumanSide)
{
    // Without a human stack the position is the origin. The enemy placed next comes first in order
    // but must be passed over.
    ExpectAt(Level().GetStartPosition(), CVector3{0.0f, 0.0f, 0.0f});
    m_world.Place("tank", m_world.enemy(), 5, 4);
    CUnitCommander* own = m_world.Place("tank", m_world.human(), 2, 3);
    ExpectAt(Level().GetStartPosition(), own->GetPosition());
}

class LevelWithoutEffectsTest : public LevelPresentationTest {
protected:
    // SetUp then loads no effect definitions, while the world, pictures and prototypes stay the
    // same as in the base fixture.
    bool WithEffects() const override { return false; }
};

// Goes through the places that would create an effect. Most calls have no expectation of their
// own: the test passes if they return normally without one.
TEST_F(LevelWithoutEffectsTest, M1_AMissingEffectIsAbsentEverywhere)
{
    CUnitCommander* tank = m_world.Place("tank", m_world.human(), 1, 2);
    CUnitCommander* enemy = m_world.Place("tank", m_world.enemy(), 2, 2);
    m_world.Reveal(m_world.human());
    EXPECT_EQ(View().GetSelectionMarker(), nullptr);
    Level().SetSelectedTile(m_world.Tile(1, 2));
    Level().RefreshSelection();
    Level().RefreshAttackMarkers();
    Level().RefreshSkillTargetMarkers();
    EXPECT_TRUE(View().GetAttackMarkers().empty());
    // Without a target in reach, the empty marker list above would prove nothing.
    EXPECT_FALSE(tank->GetAttackTargets().empty()) << "there was something to mark";
    ViewOf(tank).ShowQuestTarget(true);
    ViewOf(enemy).AddDestroyEffect(enemy->GetPrototype()->GetWeapons().front(), 1000);
    enemy->Remove();
    Level().OnStackMoved(tank);
    for (int i = 0; i < 10; ++i) {
        m_clock.Advance(40);
        Level().Update(40);
    }
    Level().OnTurnEnd();
    // The quest marker is null as well, so whoever asks for one must be ready to get none.
    EXPECT_EQ(m_services.CreateQuestMarker(), nullptr);
}

// Loads levels without a game world. SetUp writes only map.png, so the minimap and fog pictures
// are absent until a test adds them.
class LevelPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ViewTest::LoadViewPrototypes();
        WritePicture(m_folder / "map.png", 600, 400);
    }
    // Loads a flat level over the picture; false with the message.
    bool Load(const std::string& picture, CLevel& level, std::string& error)
    {
        Support::CFlatLevel flat("plain", 4, 3);
        flat.File().picture = picture;
        const std::string path = m_folder / "test.lvl";
        // The level goes through a real file, so the picture path is read back from it as in a
        // normal load. A fatal assertion cannot be used here because the function returns a value.
        EXPECT_TRUE(CLevelFileWriter::WriteFile(path, flat.File(), error)) << error;
        return level.LoadFile(path.c_str(), false, nullptr, error);
    }
    CLevelPresentation& View(CLevel& level) { return static_cast<CLevelPresentation&>(*level.GetPresentation()); }

    Rendering::CRenderer m_renderer;
    CViewServices m_services{&m_renderer, 1920, 1080};
    Support::CTempFolder m_folder;
};

TEST_F(LevelPictureTest, M7_AnUnreadablePictureRefusesTheLevelNamingThePicture)
{
    CLevel level;
    std::string error;
    const std::string missing = m_folder / "missing.png";
    EXPECT_FALSE(Load(missing, level, error));
    EXPECT_EQ(error, missing + ": the level picture cannot be read");
}

TEST_F(LevelPictureTest, M7_WithoutMinimapAndFogPicturesTheLevelDrawsWithoutThem)
{
    CLevel level;
    std::string error;
    ASSERT_TRUE(Load(m_folder / "map.png", level, error)) << error;
    // Each companion picture is optional: without the first there is no minimap node, and without
    // the second the overlay is disabled. The map size still comes out as that of map.png.
    EXPECT_EQ(level.GetPresentation()->GetMinimapNode(), nullptr);
    EXPECT_FALSE(View(level).GetOverlay().IsEnabled());
    int width = 0;
    int height = 0;
    level.GetMapSize(&width, &height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 400);
    WritePicture(m_folder / "MM_map.png", 75, 50);
    WritePicture(m_folder / "Fow_map.png", 128, 64);
    // A second level is loaded once the pictures exist; the same path now yields both the minimap
    // and the overlay.
    CLevel complete;
    ASSERT_TRUE(Load(m_folder / "map.png", complete, error)) << error;
    EXPECT_NE(complete.GetPresentation()->GetMinimapNode(), nullptr);
    EXPECT_TRUE(View(complete).GetOverlay().IsEnabled());
}

} // namespace
