// The toolkit over a real renderer: placement on the display, the draw
// helper's shared pictures and texts, and what a window attaches.
#include "engine/rendering/CNode.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "engine/rendering/text/CText.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "tests/gui/GuiGlWorld.h"

#include <gtest/gtest.h>

namespace GuiTest {
namespace {

class Drawing : public CGuiGlWorld {
protected:
    // 1280 x 1024 differs from the default 1920 x 1080 in shape as well as size, so horizontal and
    // vertical positions scale by different factors and a mix-up of the two would show.
    Drawing()
        : CGuiGlWorld(1280, 1024)
    {}

    // Dereferenced unchecked, so it can be used only between SetUp and TearDown, while the toolkit
    // is running.
    static CGUIDrawHelper& Helper() { return *GetGuiState().drawHelper; }
};

TEST_F(Drawing, F2_ATopLevelWindowKeepsItsCentreInProportion)
{
    // The record: 400 x 300 at (760, 390), its centre the design screen's.
    CGUIBasicWindow* window = Open("GWID_MENU_GALLERYDRAG");
    // The centre scales and the size does not: (960 * 1280 / 1920, 540 * 1024 / 1080) is (640,
    // 512), so left is 640 - 200 = 440 and top is 512 - 150 = 362.
    EXPECT_EQ(window->GetLeft(), 440);
    EXPECT_EQ(window->GetTop(), 362);
    EXPECT_EQ(window->GetRight(), 840);
    EXPECT_EQ(window->GetBottom(), 662);
    // Its button follows its owner.
    EXPECT_EQ(window->AsParent()->FindChild(GwidHash("GWID_SIMPLEBUTTON_GALLERYDRAGBUTTON"))->GetTop(), 488);
}

TEST_F(Drawing, WindowsSharingAnAtlasEachDrawTheirOwnFrame)
{
    CGUIBasicWindow* window = Open("GWID_MENU_GALLERYPICTURES");
    CGUIBasicWindow* first = window->AsParent()->FindChild(GwidHash("GWID_SIMPLEBUTTON_GALLERYATLAS0"));
    CGUIBasicWindow* third = window->AsParent()->FindChild(GwidHash("GWID_SIMPLEBUTTON_GALLERYATLAS2"));
    third->SetState(2);
    // Both buttons refer to one cached atlas, although their states differ.
    EXPECT_EQ(first->GetAtlasPicture(), third->GetAtlasPicture());
    EXPECT_EQ(Helper().GetCacheSize(), 1u);
    RenderGui();
    // Reads the frame from the first child of the button's body node; -1 means that there is no
    // such textured quad.
    const auto shownFrame = [](CGUIBasicWindow* button) {
        auto* picture = dynamic_cast<Rendering::CTexturedQuad*>(button->GetBodyNode()->GetChild(0));
        return picture ? picture->GetFrame() : -1;
    };
    // Both frames are read after the same RenderGui. A single quad hung under both buttons could
    // hold only one frame, so each needs a quad of its own.
    EXPECT_EQ(shownFrame(first), 0);
    EXPECT_EQ(shownFrame(third), 2);
}

TEST_F(Drawing, TheFirstRequestsGridStays)
{
    Rendering::CTexturedQuad* first = nullptr;
    Rendering::CTexturedQuad* again = nullptr;
    // The three numbers after the pointer are frame, rows and columns: this asks for frame 1 of a
    // 4 x 1 grid, the next call for frame 3 of a 2 x 2 grid. The second call gets the same picture
    // with its frame moved to 3, but the grid stays 4 x 1.
    const int index = Helper().GetAtlasPicture("graphics/gui/buttons/button_atlas.png", &first, 1, 4, 1, 0, 0);
    EXPECT_EQ(Helper().GetAtlasPicture("graphics/gui/buttons/button_atlas.png", &again, 3, 2, 2, 0, 0), index);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->GetGrid().rows, 4u);
    EXPECT_EQ(again->GetGrid().columns, 1u);
    EXPECT_EQ(again->GetFrame(), 3);
    // Both requests share one entry, so a single removal empties the cache.
    Helper().RemoveFromCache(again);
    EXPECT_EQ(Helper().GetCacheSize(), 0u);
}

TEST_F(Drawing, TextIsOpaqueAndRebuiltOnlyWhenItChanges)
{
    CGUIBasicWindow* window = Open("GWID_MENU_GALLERYSTATES");
    Rendering::CText* text = window->GetTextDrawable();
    Rendering::CNode node;
    // The colour's top byte, its alpha, is 0 here, yet the text must come out with alpha 1.
    Helper().DrawText(text, "Ab", 3, 4, 0x00FF0000u, &node);
    EXPECT_FLOAT_EQ(text->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(text->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(text->GetLocalTransform()->translation.x, 3.0f);
    EXPECT_FLOAT_EQ(text->GetLocalTransform()->translation.z, 1000.0f);
    // A mark in the built vertices survives a draw of the same text only.
    ASSERT_NE(text->GetVertexBuffer(), nullptr);
    text->GetVertexBuffer()->GetVertex(0).position[2] = 77.0f;
    // Only the colour differs from the first draw, so the vertices must not be rebuilt and the
    // mark stays. The new string in the next draw rebuilds them and wipes it.
    Helper().DrawText(text, "Ab", 3, 4, 0xFF00FF00u, &node);
    EXPECT_EQ(text->GetVertexBuffer()->GetVertex(0).position[2], 77.0f);
    Helper().DrawText(text, "Cd", 3, 4, 0xFF00FF00u, &node);
    EXPECT_EQ(text->GetVertexBuffer()->GetVertex(0).position[2], 0.0f);
    // The text belongs to the window and outlives this local node, so it is detached before the
    // node is destroyed.
    node.RemoveAllChildren();
}

TEST_F(Drawing, AColouredPictureKeepsItsAlphaAndNodesKeepTheRootsDepth)
{
    std::unique_ptr<Rendering::CColoredQuad> quad = Helper().CreateColouredPicture(10, 10);
    Rendering::CNode node;
    Helper().PlaceColouredPicture(5, 6, 0x00FF0000u, quad.get(), &node);
    // Unlike text, a coloured picture takes the alpha byte as given, so 0x00FF0000 stays fully
    // transparent.
    EXPECT_FLOAT_EQ(quad->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(quad->GetLocalTransform()->translation.z, 1000.0f);
    Rendering::CNode placed;
    // A depth other than the 1000 used for pictures shows that PlaceNode leaves the node at the
    // root's own depth.
    Helper().GetRootNode()->GetLocalTransform()->translation.z = 5.0f;
    Helper().PlaceNode(&placed, 7, 8);
    EXPECT_FLOAT_EQ(placed.GetLocalTransform()->translation.z, 5.0f);
    EXPECT_FLOAT_EQ(placed.GetLocalTransform()->translation.y, 8.0f);
    // The root outlives this test's local node, so it must not keep a pointer to it.
    Helper().GetRootNode()->RemoveAllChildren();
    node.RemoveAllChildren();
}

TEST_F(Drawing, TheLoadingScreenDrawsOnlyTheLoadingMenu)
{
    ASSERT_EQ(GwidHash("GWID_MENU_LOADING"), 73u);
    // Definition files are found relative to the working folder: the loading menu is read from the
    // game's folder, the other window from the gallery's.
    std::filesystem::current_path(KV_GAME_DIR);
    Open("GWID_MENU_LOADING");
    std::filesystem::current_path(std::filesystem::path(KV_GAME_DIR) / ".." / "tests" / "gui_gallery");
    Open("GWID_MENU_GALLERYSTATES");
    // A window counts as drawn when its body node hangs directly under the helper's root.
    const auto drawn = [](CGUIBasicWindow* window) {
        Rendering::CNode* root = Helper().GetRootNode();
        for (unsigned i = 0; i < root->GetChildCount(); ++i) {
            if (root->GetChild(i) == window->GetBodyNode()) {
                return true;
            }
        }
        return false;
    };
    // Both windows are open by now, so the gallery window is absent because of this call alone;
    // the full RenderGui afterwards brings it in.
    RenderGuiLoadingMenu();
    EXPECT_TRUE(drawn(FindGuiWindow(GwidHash("GWID_MENU_LOADING"))));
    EXPECT_FALSE(drawn(FindGuiWindow(GwidHash("GWID_MENU_GALLERYSTATES"))));
    RenderGui();
    EXPECT_TRUE(drawn(FindGuiWindow(GwidHash("GWID_MENU_GALLERYSTATES"))));
}

} // namespace
} // namespace GuiTest
