// The switch-units lists: class words, stepping with wrap-around, and the
// list edits of the game events.
#include "app/CSwitchUnitLists.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Korvath::Game::Gui::CSwitchUnitLists;
using Korvath::Game::Gui::SwitchClassOf;

// The lists are a template over the entry type and hold pointers, so a bare struct will do; the
// tests compare addresses.
struct SStack {
    int id = 0;
};

constexpr int Tank = 0;
constexpr int Infantry = 3;

TEST(SwitchUnitListsTest, ClassIsTheFirstClassWordInTheType)
{
    // "special_truck" is class 4 but "special_tank" is class 0, so the word tank wins although
    // special stands before it. A type without a class word, the empty one included, gives -1.
    const std::pair<const char*, int> cases[] = {
        {"tank", 0},         {"aerial", 1},   {"artillery", 2}, {"infantry", 3}, {"special_truck", 4},
        {"special_tank", 0}, {"antiair", -1}, {"saboteur", -1}, {"ship", -1},    {"", -1}};
    for (const auto& [type, expected] : cases) {
        EXPECT_EQ(expected, SwitchClassOf(type)) << type;
    }
}

class SwitchUnitListsStepTest : public testing::Test {
protected:
    SwitchUnitListsStepTest()
    {
        // Append leaves the index on the first entry, unlike Add, which can move it.
        for (SStack& stack : m_stacks) {
            m_lists.Append(Tank, &stack);
        }
    }

    std::array<SStack, 3> m_stacks{SStack{0}, SStack{1}, SStack{2}};
    CSwitchUnitLists<SStack> m_lists;
};

TEST_F(SwitchUnitListsStepTest, StepsWrapAroundBothWays)
{
    EXPECT_EQ(0u, m_lists.Index(Tank));
    // From index 0 of three entries, -1 wraps to index 2 and the next +1 wraps back to 0. Step
    // moves first and returns the entry it lands on.
    EXPECT_EQ(&m_stacks[2], m_lists.Step(Tank, -1));
    EXPECT_EQ(&m_stacks[0], m_lists.Step(Tank, +1));
    EXPECT_EQ(&m_stacks[1], m_lists.Step(Tank, +1));
    EXPECT_EQ(&m_stacks[2], m_lists.Step(Tank, +1));
    EXPECT_EQ(&m_stacks[0], m_lists.Step(Tank, +1));
    // An empty list and a class of -1 both give null instead of an entry.
    EXPECT_EQ(nullptr, m_lists.Step(Infantry, +1));
    EXPECT_EQ(nullptr, m_lists.Step(-1, +1));
}

TEST_F(SwitchUnitListsStepTest, SelectionMovesTheIndexAndRemovalKeepsItInside)
{
    m_lists.SetIndexTo(&m_stacks[2]);
    EXPECT_EQ(2u, m_lists.Index(Tank));
    m_lists.Remove(&m_stacks[2]);
    // The index stood on the removed last entry, so it falls from 2 to 1, the new last one.
    EXPECT_EQ(1u, m_lists.Index(Tank));
    EXPECT_EQ(-1, m_lists.Find(&m_stacks[2]));
    m_lists.Remove(&m_stacks[0]);
    m_lists.Remove(&m_stacks[1]);
    EXPECT_EQ(0u, m_lists.Size(Tank));
    EXPECT_EQ(nullptr, m_lists.Step(Tank, -1));
}

TEST_F(SwitchUnitListsStepTest, AddOnTheLastEntryMovesTheIndexToTheNewOne)
{
    SStack added{3};
    m_lists.SetIndexTo(&m_stacks[2]);
    m_lists.Add(Tank, &added);
    // The index was on the last entry, 2, and follows the new entry to 3.
    EXPECT_EQ(3u, m_lists.Index(Tank));
    EXPECT_EQ(3, m_lists.Find(&added));
}

TEST_F(SwitchUnitListsStepTest, F14_AStackListedTwiceIsListedOnce)
{
    SStack leaving{3};
    m_lists.Add(Tank, &leaving);
    m_lists.Add(Tank, &leaving);
    m_lists.Add(Infantry, &leaving);
    // Three stacks plus one: the second Add changes nothing, and neither does the one under
    // another class.
    EXPECT_EQ(4u, m_lists.Size(Tank));
    EXPECT_EQ(0u, m_lists.Size(Infantry));

    // Once removed (the stack died), nothing of it is left to step onto.
    m_lists.Remove(&leaving);
    EXPECT_EQ(-1, m_lists.Find(&leaving));
    // Three stacks remain, so four steps visit each of them and go past the wrap-around.
    for (int step = 0; step < 4; ++step) {
        EXPECT_NE(&leaving, m_lists.Step(Tank, +1));
    }
}

} // namespace
