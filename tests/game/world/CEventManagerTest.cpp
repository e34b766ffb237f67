/*
 * Pins down how the event manager calls its listeners, above all when the listener list changes in
 * the middle of a dispatch. Logging listeners write to one shared log, so the order of calls
 * across listeners can be compared as a list of strings. Handlers set through onEvent add or
 * remove listeners, or dispatch a further event, from inside a call.
 */
#include "game/world/CEventManager.h"

#include "game/world/IListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Korvath::Game::CEventManager;
using Korvath::Game::IListener;
using Korvath::Game::SGameEvent;
using Korvath::Game::SMemberDamageEvent;
using Korvath::Game::SNewRoundEvent;
using Korvath::Game::STurnBeginEvent;

// Logs "<name>.on" and "<name>.after"; onEvent runs inside OnGameEvent.
class CLoggingListener final : public IListener {
public:
    CLoggingListener(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {}
    bool OnGameEvent(SGameEvent* event) override
    {
        // Logged before onEvent runs, so whatever a nested dispatch logs comes after this entry
        // and before this listener's ".after".
        m_log.push_back(m_name + ".on");
        if (onEvent) {
            onEvent(event);
        }
        return true;
    }
    bool AfterGameEvent(SGameEvent*) override
    {
        m_log.push_back(m_name + ".after");
        return true;
    }

    std::function<void(SGameEvent*)> onEvent;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class CEventManagerTest : public ::testing::Test {
protected:
    void Post() { events.Dispatch(events.CreateEvent<SNewRoundEvent>()); }

    CEventManager events;
    // Declared before the listeners, which keep a reference to it, so it is destroyed after them.
    std::vector<std::string> log;
    CLoggingListener a{"A", log};
    CLoggingListener b{"B", log};
    CLoggingListener c{"C", log};
    CLoggingListener d{"D", log};
};

// Removing A from A, B, C puts C in the first place, giving C, B: registration order is not kept.
// Removing D, which was never added, changes nothing.
TEST_F(CEventManagerTest, RemovalMovesTheLastListenerIntoThePlace)
{
    events.AddListener(&a);
    events.AddListener(&b);
    events.AddListener(&c);
    events.RemoveListener(&a);
    EXPECT_EQ(events.GetListeners(), (std::vector<IListener*>{&c, &b}));
    events.RemoveListener(&d);
    EXPECT_EQ(events.GetListenerCount(), 2u);
}

TEST_F(CEventManagerTest, ASecondRegistrationIsCalledTwiceAndOneRemovalRemovesOne)
{
    events.AddListener(&a);
    events.AddListener(&a);
    Post();
    EXPECT_EQ(log, (std::vector<std::string>{"A.on", "A.after", "A.on", "A.after"}));
    log.clear();
    events.RemoveListener(&a);
    Post();
    EXPECT_EQ(log, (std::vector<std::string>{"A.on", "A.after"}));
}

// Dispatch hands the record back to the pool of its type, so the next CreateEvent of that type
// returns the same address. The number 43 is pinned, so a change of this type's id fails here.
TEST_F(CEventManagerTest, RecordsAreReusedAndKeepTheirTypeId)
{
    auto* first = events.CreateEvent<STurnBeginEvent>();
    EXPECT_EQ(first->type, 43);
    events.Dispatch(first);
    EXPECT_EQ(events.CreateEvent<STurnBeginEvent>(), first);
    // Another type has a pool of its own.
    EXPECT_NE(static_cast<SGameEvent*>(events.CreateEvent<SNewRoundEvent>()), static_cast<SGameEvent*>(first));
}

TEST_F(CEventManagerTest, AQueryReadsBackWhatTheListenersLeft)
{
    a.onEvent = [](SGameEvent* event) { static_cast<SMemberDamageEvent*>(event)->damage *= 2; };
    events.AddListener(&a);
    auto* query = events.CreateEvent<SMemberDamageEvent>();
    query->damage = 21;
    events.Dispatch(query);
    // The record is read after Dispatch has finished with it, which works only until the next
    // CreateEvent of this type may hand it out again.
    EXPECT_EQ(query->damage, 42);
}

TEST_F(CEventManagerTest, AListenerAddedDuringADispatchGetsThatEvent)
{
    a.onEvent = [this](SGameEvent*) {
        // Without this check, each further event would register b once more.
        if (events.GetListenerCount() == 1) {
            events.AddListener(&b);
        }
    };
    events.AddListener(&a);
    Post();
    EXPECT_EQ(log, (std::vector<std::string>{"A.on", "A.after", "B.on", "B.after"}));
}

// Each case removes listeners from inside one listener's handler; every
// listener left is called once, and a removed one gets no AfterGameEvent.
struct SRemovalCase {
    const char* name;
    // The listener whose handler does the removing.
    char remover;
    // Removed in the order of the letters, which matters: "DA" takes D off the end first, so C,
    // not D, moves into A's place.
    std::string removed;
    std::vector<std::string> expected;
    std::vector<std::string> order; // after the dispatch
};

// The case's name in test listings, not its bytes.
void PrintTo(const SRemovalCase& test, std::ostream* out)
{
    *out << test.name;
}

class CRemovalDuringDispatch : public CEventManagerTest, public ::testing::WithParamInterface<SRemovalCase> {
protected:
    // A letter other than A, B or C gives d.
    CLoggingListener* ByName(char name) { return name == 'A' ? &a : name == 'B' ? &b : name == 'C' ? &c : &d; }
};

TEST_P(CRemovalDuringDispatch, EveryRemainingListenerIsCalledOnce)
{
    const SRemovalCase& test = GetParam();
    for (char name : std::string("ABCD")) {
        events.AddListener(ByName(name));
    }
    ByName(test.remover)->onEvent = [&](SGameEvent*) {
        for (char name : test.removed) {
            events.RemoveListener(ByName(name));
        }
    };
    Post();
    EXPECT_EQ(log, test.expected);
    std::vector<std::string> order;
    for (IListener* listener : events.GetListeners()) {
        for (char name : std::string("ABCD")) {
            if (listener == ByName(name)) {
                order.push_back(std::string(1, name));
            }
        }
    }
    EXPECT_EQ(order, test.order);
}

// Calls follow the order of registration even though removal reshuffles the list. In "Itself",
// removing B leaves A, D, C, yet C is called before D. In "AnEarlierOne", D moves into A's place,
// which has already been passed, and is still called. In "ItselfAndTheLast", removing B gives A,
// D, C and removing D then gives A, C.
INSTANTIATE_TEST_SUITE_P(
    Cases, CRemovalDuringDispatch,
    ::testing::Values(
        SRemovalCase{
            "Itself", 'B', "B", {"A.on", "A.after", "B.on", "C.on", "C.after", "D.on", "D.after"}, {"A", "D", "C"}},
        SRemovalCase{"ALaterOne", 'A', "C", {"A.on", "A.after", "B.on", "B.after", "D.on", "D.after"}, {"A", "B", "D"}},
        SRemovalCase{"AnEarlierOne",
                     'C',
                     "A",
                     {"A.on", "A.after", "B.on", "B.after", "C.on", "C.after", "D.on", "D.after"},
                     {"D", "B", "C"}},
        SRemovalCase{"ItselfAndTheLast", 'B', "BD", {"A.on", "A.after", "B.on", "C.on", "C.after"}, {"A", "C"}},
        SRemovalCase{"TheLastThenItself", 'A', "DA", {"A.on", "B.on", "B.after", "C.on", "C.after"}, {"C", "B"}}),
    [](const ::testing::TestParamInfo<SRemovalCase>& info) { return std::string(info.param.name); });

// A's handler dispatches a second event inside the first, and B removes C during that inner one. C
// must then be skipped by both dispatches, so the log has no entry of C at all.
TEST_F(CEventManagerTest, NestedDispatchesSkipAListenerRemovedInsideThem)
{
    events.AddListener(&a);
    events.AddListener(&b);
    events.AddListener(&c);
    a.onEvent = [this](SGameEvent* event) {
        // Only the outer event starts an inner one; otherwise A would dispatch without end.
        if (event->type == SNewRoundEvent::TypeId) {
            auto* inner = events.CreateEvent<STurnBeginEvent>();
            events.Dispatch(inner);
        }
    };
    b.onEvent = [this](SGameEvent* event) {
        if (event->type == STurnBeginEvent::TypeId) {
            events.RemoveListener(&c);
        }
    };
    Post();
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.on", "A.on", "A.after", "B.on", "B.after", "A.after", "B.on", "B.after"}));
    EXPECT_EQ(events.GetListeners(), (std::vector<IListener*>{&a, &b}));
}

} // namespace
