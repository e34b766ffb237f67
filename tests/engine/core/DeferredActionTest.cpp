/*
 * Checks that a deferred method call holds its own copies of the arguments, reaches the target
 * when Execute runs and does nothing if deleted before that. CTarget records the calls it
 * receives, and the tests compare that record with the expected list.
 */
#include "engine/core/CDeferredAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Call = std::pair<std::string, bool>;

struct CTarget {
    void Play(std::string sample, bool loop) { calls.emplace_back(sample, loop); }
    void PlayByReference(const std::string& sample, bool loop) { calls.emplace_back(sample, loop); }
    std::vector<Call> calls;
};

using CPlayAction = Service::CDeferredMethodParameter2<CTarget, std::string, bool>;

TEST(DeferredAction, KeepsItsOwnCopyAndCallsOncePerExecute)
{
    CTarget target;
    std::string sample = "data/sounds/a.wav";
    CPlayAction action(&target, &CTarget::Play, sample, false);
    // Changes the caller's string between construction and Execute; the recorded call must still
    // show the old value.
    sample = "changed";

    action.Execute();

    EXPECT_EQ(target.calls, (std::vector<Call>{{"data/sounds/a.wav", false}}));
}

TEST(DeferredAction, StoresACopyEvenWhenTheMemberTakesAReference)
{
    CTarget target;
    std::unique_ptr<Service::CDeferredAction> action;
    {
        const std::string sample = "gone.wav";
        // The parameter type is a const reference, yet the string it is built from dies at the
        // closing brace. Storing the reference itself would leave Execute reading a destroyed
        // string.
        action = std::make_unique<Service::CDeferredMethodParameter2<CTarget, const std::string&, bool>>(
            &target, &CTarget::PlayByReference, sample, true);
    }
    action->Execute();
    EXPECT_EQ(target.calls, (std::vector<Call>{{"gone.wav", true}}));
}

TEST(DeferredAction, DeletedUnexecutedNeverCalls)
{
    CTarget target;
    Service::CDeferredAction* const action = new CPlayAction(&target, &CTarget::Play, "x.wav", false);
    delete action;
    EXPECT_TRUE(target.calls.empty());
}

TEST(DeferredAction, EmptyNameStillCalls)
{
    CTarget target;
    CPlayAction action(&target, &CTarget::Play, "", true);
    action.Execute();
    EXPECT_EQ(target.calls, (std::vector<Call>{{"", true}}));
}

} // namespace
