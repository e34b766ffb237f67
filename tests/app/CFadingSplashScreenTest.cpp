// The splash screens' fades under an injected clock, skipping, and the
// queue that shows them in document order.
#include "app/CFadingSplashScreen.h"
#include "app/CSplashQueue.h"
#include "engine/rendering/CNode.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/xml/CXmlDocument.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CTempFolder.h"
#include "tests/support/render/GlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One checkpoint of a schedule: the time, whether the skip key is down, and what the screen must
// report after that update. Phases run 0 fading in, 1 fully shown, 2 fading out, 3 done. The alpha
// is that of the overlay, so 1 hides the picture and 0 shows it.
struct SStep {
    uint32_t at; // ms after Start
    bool skip;
    int phase;
    float alpha;
    bool finished;
    bool jump = false; // no updates in between: a stall
};

struct SScheduleCase {
    const char* name;
    const char* element;
    std::vector<SStep> steps;
};

// In "Regular" the phases end at 1000, 3000 and 3500 ms; at 3250 half of the 500 ms fade-out has
// passed, which gives alpha 0.5. A phase of length 0 still takes an update to end: "ZeroFadeOut"
// is in phase 2 at 100 and done at 110. A skip leaves the alpha where it was, 0.49 at 510 ms.
const SScheduleCase ScheduleCases[] = {
    {"Regular",
     R"(<s><splash fade_in_time="1000" active_time="2000" fade_out_time="500"/></s>)",
     {{0, false, 0, 1.0f, false},
      {500, false, 0, 0.5f, false},
      {1000, false, 1, 0.0f, false},
      {3000, false, 2, 0.0f, false},
      {3250, false, 2, 0.5f, false},
      {3500, false, 3, 1.0f, true}}},
    {"ZeroFadeIn",
     R"(<s><splash fade_in_time="0" active_time="100" fade_out_time="100"/></s>)",
     {{0, false, 1, 0.0f, false}}},
    {"ZeroFadeOut",
     R"(<s><splash fade_in_time="0" active_time="100" fade_out_time="0"/></s>)",
     {{0, false, 1, 0.0f, false}, {100, false, 2, 0.0f, false}, {110, false, 3, 1.0f, true}}},
    // A stall ends only the current phase; the time left over is dropped.
    {"StallEndsOnePhase",
     R"(<s><splash fade_in_time="1000" active_time="2000" fade_out_time="500"/></s>)",
     {{10000, false, 1, 0.0f, false, true}, {11990, false, 1, 0.0f, false}, {12000, false, 2, 0.0f, false}}},
    {"EscapeEndsSkippable",
     R"(<s><splash fade_in_time="1000" active_time="2000" fade_out_time="500" skippable="true"/></s>)",
     {{500, false, 0, 0.5f, false}, {510, true, 3, 0.49f, true}}},
    {"EscapeIgnoredOtherwise",
     R"(<s><splash fade_in_time="1000" active_time="2000" fade_out_time="500"/></s>)",
     {{500, true, 0, 0.5f, false}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const SScheduleCase& c, std::ostream* out)
{
    *out << c.name;
}

class CFadingSplashScreenTest : public Support::GlFixture, public testing::WithParamInterface<SScheduleCase> {};

TEST_P(CFadingSplashScreenTest, FollowsTheSchedule)
{
    // The start at 5000 rather than 0 shows that times count from Start and not from the clock's
    // origin.
    Support::CFixedClock clock(5000);
    CXmlDocument xml;
    ASSERT_TRUE(xml.ParseBuffer(GetParam().element));
    // Leaves the document on the splash element, whose attributes Load then reads.
    ASSERT_TRUE(xml.EnterChild("splash"));
    CFadingSplashScreen screen(m_renderer.get());
    screen.Load(xml);
    screen.Start();
    // Holds for every case, even without a fade-in, because the first Update has yet to run.
    EXPECT_FLOAT_EQ(screen.GetOverlayAlpha(), 1.0f);
    uint32_t now = 0;
    for (const SStep& step : GetParam().steps) {
        // Updates every 10 ms up to the step, without the skip key.
        while (!step.jump && now + 10 < step.at) {
            now += 10;
            clock.Set(5000 + now);
            screen.Update(false);
        }
        now = step.at;
        clock.Set(5000 + now);
        SCOPED_TRACE(step.at);
        EXPECT_EQ(screen.Update(step.skip), step.finished);
        EXPECT_EQ(screen.GetPhase(), step.phase);
        // The tolerance is just above the 0.01 that a 1000 ms fade moves in one 10 ms update.
        EXPECT_NEAR(screen.GetOverlayAlpha(), step.alpha, 0.011f);
    }
}

// The names become parts of test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Schedules, CFadingSplashScreenTest, testing::ValuesIn(ScheduleCases),
                         [](const testing::TestParamInfo<SScheduleCase>& info) { return info.param.name; });

class CSplashQueueTest : public Support::GlFixture {
protected:
    Rendering::CTexture* TextureOfFront(const CSplashQueue& queue) const
    {
        return static_cast<Rendering::CTexturedQuad*>(queue.Front()->GetNode())->GetTexture();
    }

    // Never moved in these tests, so a phase can end only because its length is 0.
    Support::CFixedClock m_clock{100};
    Support::CTempFolder m_folder;
};

TEST_F(CSplashQueueTest, ShowsTheElementsInOrderCentred)
{
    const std::string a = m_folder / "a.png";
    const std::string b = m_folder / "b.png";
    const std::string c = m_folder / "c.png";
    // The unrelated element between the first two pictures must be passed over without taking a
    // place in the queue.
    m_folder.WriteFile("splash.xml", "<splashes><splash image=\"" + a + "\"/><other/><splash image=\"" + b +
                                         "\"/><splash image=\"" + c + "\"/></splashes>");
    CSplashQueue queue;
    queue.Load(m_folder / "splash.xml", m_renderer.get(), 1600, 900);
    for (const std::string& picture : {a, b, c}) {
        ASSERT_NE(queue.Front(), nullptr);
        // Compares pointers, so it relies on the renderer returning the same texture for the same
        // path.
        EXPECT_EQ(TextureOfFront(queue), m_renderer->GetTexture(picture));
        const CVector3& at = queue.Front()->GetNode()->GetLocalTransform()->translation;
        // Half of the 1600 x 900 passed to Load.
        EXPECT_FLOAT_EQ(at.x, 800.0f);
        EXPECT_FLOAT_EQ(at.y, 450.0f);
        EXPECT_FLOAT_EQ(at.z, 1000.0f);
        // All times 0: shown, fading out, done; the next one follows.
        EXPECT_TRUE(queue.Advance(false));
        EXPECT_TRUE(queue.Advance(false));
        // The third call tells whether another screen is waiting: true after a and b, false after
        // c.
        const bool more = queue.Advance(false);
        EXPECT_EQ(more, picture != c);
    }
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(CSplashQueueTest, MissingFileLeavesNothingToShow)
{
    CSplashQueue queue;
    queue.Load(m_folder / "splash.xml", m_renderer.get(), 1920, 1080);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.Advance(true));
}

} // namespace
