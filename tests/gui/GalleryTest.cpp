// Screenshots of the core window classes (the gallery's windows) drawn
// through the GUI camera, against the goldens in tests/gui/golden/.
// KV_UPDATE_GOLDEN=1 rewrites them.
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/gui/GuiGlWorld.h"

#include <gtest/gtest.h>

namespace GuiTest {
namespace {

// Finds the child by the hash of its name and sets its state directly, without any mouse input.
// The window must be a parent window, since the result of AsParent is used at once. A missing
// child ends only this helper, and the test runs on to its screenshot.
void SetChildState(CGUIBasicWindow* window, const char* child, int state)
{
    CGUIBasicWindow* found = window->AsParent()->FindChild(GwidHash(child));
    ASSERT_NE(found, nullptr) << child;
    found->SetState(state);
}

using Gallery = CGuiGlWorld;

TEST_F(Gallery, StatesWithPicturesAndTexts)
{
    CGUIBasicWindow* window = Open("GWID_MENU_GALLERYSTATES");
    // The loop runs over states 1 to 3, and the number is also the end of the button's name, so
    // each button shows its own state.
    for (int state = 1; state < 4; ++state) {
        SetChildState(window, ("GWID_SIMPLEBUTTON_GALLERYSTATE" + std::to_string(state)).c_str(), state);
    }
    DrawGui();
    ExpectGuiScreen("gallery_states_1920x1080");
}

TEST_F(Gallery, PictureKinds)
{
    CGUIBasicWindow* window = Open("GWID_MENU_GALLERYPICTURES");
    for (int state = 1; state < 4; ++state) {
        SetChildState(window, ("GWID_SIMPLEBUTTON_GALLERYATLAS" + std::to_string(state)).c_str(), state);
    }
    SetChildState(window, "GWID_SIMPLEBUTTON_GALLERYFALLBACK", 2);
    DrawGui();
    ExpectGuiScreen("gallery_pictures");
}

TEST_F(Gallery, TheNineAlignments)
{
    Open("GWID_MENU_GALLERYALIGN");
    DrawGui();
    ExpectGuiScreen("gallery_alignments");
}

TEST_F(Gallery, NestedParentsWithOverlap)
{
    Open("GWID_MENU_GALLERYNESTED");
    DrawGui();
    ExpectGuiScreen("gallery_nested");
}

TEST_F(Gallery, TheFrontWindowIsDrawnOnTop)
{
    Open("GWID_MENU_GALLERYBACK");
    // The window opened last stands in front, so swapping these two calls would change the
    // picture.
    Open("GWID_MENU_GALLERYFRONT");
    DrawGui();
    ExpectGuiScreen("gallery_overlap");
}

TEST_F(Gallery, AWindowAfterADrag)
{
    // Press, move and release have to come in this order to make a drag. The pointer goes from
    // (800, 420) to (780, 520), 20 pixels left and 100 down, and the screen is drawn only after
    // the release.
    Open("GWID_MENU_GALLERYDRAG");
    const auto at = [](unsigned x, unsigned y) { return PackGuiPosition(x, y); };
    (void)DispatchGuiMessage(GuiLeftDown, Os::MK_LBUTTON, at(800, 420));
    (void)DispatchGuiMessage(GuiMouseMove, Os::MK_LBUTTON, at(780, 520));
    (void)DispatchGuiMessage(GuiLeftUp, 0, at(780, 520));
    DrawGui();
    ExpectGuiScreen("gallery_dragged");
}

// Passes another display size to the world, so the same windows can be compared at 1280 x 1024
// with a golden of their own.
class GallerySmallDisplay : public CGuiGlWorld {
protected:
    GallerySmallDisplay()
        : CGuiGlWorld(1280, 1024)
    {}
};

TEST_F(GallerySmallDisplay, StatesAt1280x1024)
{
    CGUIBasicWindow* window = Open("GWID_MENU_GALLERYSTATES");
    for (int state = 1; state < 4; ++state) {
        SetChildState(window, ("GWID_SIMPLEBUTTON_GALLERYSTATE" + std::to_string(state)).c_str(), state);
    }
    DrawGui();
    ExpectGuiScreen("gallery_states_1280x1024");
}

} // namespace
} // namespace GuiTest
