// Scrolling the map within its borders and centring on events with the
// dead zone at the screen's edges.
#include "app/CWorldView.h"
#include "app/Cameras.h"
#include "engine/rendering/CCamera.h"

#include <gtest/gtest.h>

namespace {

// Checks how the view's offset answers scrolling and centring, and that the camera moves along
// with it. The offset is the map position at the screen's top left corner. It runs from 0 to the
// map's size less the screen's, here 2080 across and 1920 down. Centring leaves the view alone
// when the point already lies well inside it.
constexpr int ScreenW = 1920;
constexpr int ScreenH = 1080;
constexpr int MapW = 4000;
constexpr int MapH = 3000;

class CWorldViewTest : public testing::Test {
protected:
    CWorldViewTest()
    {
        Cameras::SetupWorld(m_camera, ScreenW, ScreenH);
        m_view.SetMapSize(MapW, MapH);
    }

    // The camera always sits at the offset, at the screen's bottom edge.
    void ExpectCameraAtOffset() const
    {
        EXPECT_FLOAT_EQ(m_camera.position.x, static_cast<float>(m_view.GetOffsetX()));
        EXPECT_FLOAT_EQ(m_camera.position.y, static_cast<float>(m_view.GetOffsetY() + ScreenH));
    }

    // Declared before the view, which is constructed from it.
    CCamera m_camera;
    CWorldView m_view{m_camera};
};

TEST_F(CWorldViewTest, ScrollingStopsAtEveryBorder)
{
    m_view.ScrollLeft(50);
    m_view.ScrollUp(50);
    EXPECT_EQ(m_view.GetOffsetX(), 0);
    EXPECT_EQ(m_view.GetOffsetY(), 0);
    m_view.ScrollRight(1000);
    m_view.ScrollDown(1000);
    EXPECT_EQ(m_view.GetOffsetX(), 1000);
    EXPECT_EQ(m_view.GetOffsetY(), 1000);
    // From 1000, another 5000 would lead to 6000; the offset stops at 2080 and 1920 instead.
    m_view.ScrollRight(5000);
    m_view.ScrollDown(5000);
    EXPECT_EQ(m_view.GetOffsetX(), MapW - ScreenW);
    EXPECT_EQ(m_view.GetOffsetY(), MapH - ScreenH);
    ExpectCameraAtOffset();
    m_view.ScrollLeft(5000);
    m_view.ScrollUp(5000);
    EXPECT_EQ(m_view.GetOffsetX(), 0);
    EXPECT_EQ(m_view.GetOffsetY(), 0);
    ExpectCameraAtOffset();
}

TEST_F(CWorldViewTest, EdgesAndKeysScroll)
{
    struct SCase {
        const char* name;
        CWorldView::SScrollInput input;
        int expectX;
        int expectY;
    };
    // Edge and key add up, each with the step of 40: in the corner with the right arrow x moves by
    // 80 and y by 40. A cursor at 1910 still counts as at the edge, while one at 1921 is off the
    // screen and stops even the key.
    const SCase cases[] = {
        {"top-left corner at the origin", {0, 0}, 0, 0},
        {"right arrow", {960, 540, false, false, true}, 40, 0},
        {"bottom-right corner", {1920, 1080}, 40, 40},
        {"bottom-right corner and right arrow", {1910, 1070, false, false, true}, 80, 40},
        {"cursor off the screen", {1921, 540, false, false, true}, 0, 0},
        {"message taken by the GUI", {1920, 1080, true, false, true}, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts at offset 0 with its own view, so the steps do not pile up.
        CCamera camera;
        Cameras::SetupWorld(camera, ScreenW, ScreenH);
        CWorldView view(camera);
        view.SetMapSize(MapW, MapH);
        view.Scroll(c.input, 40);
        EXPECT_EQ(view.GetOffsetX(), c.expectX);
        EXPECT_EQ(view.GetOffsetY(), c.expectY);
    }
}

// The dead zone keeps 100 pixels inside every border, bottom included.
TEST_F(CWorldViewTest, DeadZoneHasAMarginAtTopAndBottom)
{
    struct SCase {
        const char* name;
        float y; // map y, with the view at offset (1000, 1000)
        bool moves;
    };
    // At offset 1000 the screen shows map rows 1000 to 2080, so the margin of 100 leaves 1100 to
    // 1980 as the dead zone: 1150 and 1930 lie in it, 1050 and 2030 do not.
    const SCase cases[] = {
        {"50 px above the top edge", 950.0f, true},      {"50 px inside the top edge", 1050.0f, true},
        {"150 px inside the top edge", 1150.0f, false},  {"150 px inside the bottom edge", 1930.0f, false},
        {"50 px inside the bottom edge", 2030.0f, true}, {"50 px below the bottom edge", 2130.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // PlaceAt takes the camera's position, which is the screen's bottom edge, hence the added
        // screen height.
        m_view.PlaceAt(CVector3{1000.0f, 1000.0f + ScreenH, 0.0f});
        // x lies in the middle of the view, 1000 + 960, so y alone decides whether it moves.
        m_view.CenterOn(CVector3{1960.0f, c.y, 0.0f});
        EXPECT_EQ(m_view.GetOffsetY() != 1000, c.moves);
    }
}

TEST_F(CWorldViewTest, CentringKeepsTheViewOnTheMap)
{
    m_view.CenterOn(CVector3{10.0f, 10.0f, 5.0f});
    EXPECT_EQ(m_view.GetOffsetX(), 0);
    EXPECT_EQ(m_view.GetOffsetY(), 0);
    EXPECT_FLOAT_EQ(m_camera.position.z, 0.0f);
    // Centred exactly, the offset would be 3030 and 2450; the map's borders cut it to 2080 and
    // 1920.
    m_view.CenterOn(CVector3{3990.0f, 2990.0f, 0.0f});
    EXPECT_EQ(m_view.GetOffsetX(), MapW - ScreenW);
    EXPECT_EQ(m_view.GetOffsetY(), MapH - ScreenH);
    // This point lies outside the present view, so centring takes place, and far enough from the
    // borders to be exact: 1040 and 960.
    m_view.CenterOn(CVector3{2000.0f, 1500.0f, 0.0f});
    EXPECT_EQ(m_view.GetOffsetX(), 2000 - ScreenW / 2);
    EXPECT_EQ(m_view.GetOffsetY(), 1500 - ScreenH / 2);
    ExpectCameraAtOffset();
}

} // namespace
