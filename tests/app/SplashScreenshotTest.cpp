// Each splash screen of the installation at full view (the fade-in over, no
// overlay left), placed by the splash queue and drawn through the world
// camera as the splash state draws it.
#include "app/CFadingSplashScreen.h"
#include "app/CSplashQueue.h"
#include "app/Cameras.h"
#include "engine/rendering/CCamera.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/render/ExpectScreen.h"
#include "tests/support/render/GlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int StepMs = 10;
constexpr int MaxSteps = 1000; // 10 s: longer than any phase of the file

class SplashScreenshotTest : public Support::GlFixture {
protected:
    SplashScreenshotTest()
        : Support::GlFixture(1920, 1080)
    {}

    // Steps the queue until the test holds; false when it never does.
    template <typename Condition>
    bool StepUntil(CSplashQueue& queue, Condition done)
    {
        for (int step = 0; step < MaxSteps && !done(); ++step) {
            m_clock.Advance(StepMs);
            queue.Advance(false);
        }
        return done();
    }

    Support::CFixedClock m_clock{1000};
};

TEST_F(SplashScreenshotTest, EverySplashAtFullView)
{
    CCamera camera;
    Cameras::SetupWorld(camera, Width, Height);
    m_renderer->SetCamera(&camera);
    CSplashQueue queue;
    queue.Load("data/splash.xml", m_renderer.get(), Width, Height);
    ASSERT_FALSE(queue.IsEmpty()) << "data/splash.xml shows nothing";
    int shown = 0;
    while (!queue.IsEmpty()) {
        auto* screen = dynamic_cast<CFadingSplashScreen*>(queue.Front());
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(StepUntil(queue, [&] { return screen->GetOverlayAlpha() == 0.0f; })) << "no full view";
        DrawScene(screen->GetNode());
        ++shown;
        Support::ExpectScreen(std::string(KV_SOURCE_DIR) + "/tests/app/golden", "splash_" + std::to_string(shown),
                              ReadPixels(), Width, Height);
        ASSERT_TRUE(StepUntil(queue, [&] { return queue.Front() != screen; })) << "splash " << shown << " never ends";
    }
    EXPECT_GE(shown, 2);
}

} // namespace
