// The tutorial's windows as the player sees them at 1920 x 1080: the step
// dialog with each of its three captions and its picture, and the tutorial
// selection menu over the campaign menu with one and with all missions open.
#include "app/CGuiMediator.h"
#include "app/tutorial/CTutorial.h"
#include "tests/app/AppScreenshotFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace Korvath::Game::Gui;
using Korvath::Game::Tutorial::CTutorial;

struct SStepPage {
    const char* name;
    int mission;
    int phase;
    int pagesClosed; // pages of the phase closed before this one
};

void PrintTo(const SStepPage& page, std::ostream* out)
{
    *out << page.name;
}

class TutorialStepDialogScreenshot : public Support::AppScreenshotFixture,
                                     public testing::WithParamInterface<SStepPage> {};

TEST_P(TutorialStepDialogScreenshot, Caption)
{
    CTutorial tutorial(Gui(), Gui().GetWindows());
    tutorial.SetMissionIndex(GetParam().mission);
    tutorial.SetPhase(GetParam().phase);
    bool finished = false;
    for (int page = 0; page < GetParam().pagesClosed; ++page) {
        tutorial.NextPage(finished);
    }
    tutorial.ShowStepDialog();
    ExpectWindows(std::string("tutorial_step_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Captions, TutorialStepDialogScreenshot,
                         testing::Values(SStepPage{"forward", 0, 0, 0}, SStepPage{"orders", 0, 0, 1},
                                         SStepPage{"leave", 2, 4, 0}),
                         [](const testing::TestParamInfo<SStepPage>& info) { return std::string(info.param.name); });

class TutorialSelectionScreenshot : public Support::AppScreenshotFixture,
                                    public testing::WithParamInterface<unsigned> {};

TEST_P(TutorialSelectionScreenshot, Progress)
{
    Gui().ShowCampaignMenu(true, false, 1);
    CTutorial tutorial(Gui(), Gui().GetWindows());
    tutorial.ShowSelectionMenu(true, GetParam());
    ExpectWindows("tutorial_selection_progress" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Progress, TutorialSelectionScreenshot, testing::Values(1u, 3u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "Progress" + std::to_string(info.param);
                         });

} // namespace
