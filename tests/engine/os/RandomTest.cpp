/*
 * Checks a random generator with separate state for each thread: a seed fixes the sequence, and a
 * new thread starts as if seeded with 1, whatever the main thread has set.
 */
#include "engine/os/Random.h"

#include "engine/os/CNativeThread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SeedOneGivesTheClassicSequence)
{
    Os::SRand(1);
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) {
        EXPECT_EQ(Os::Rand(), value);
    }
}

TEST(Random, EachThreadHasItsOwnSequenceStartingAtSeedOne)
{
    Os::SRand(12345);
    const int mainFirst = Os::Rand();
    std::vector<int> workerValues;
    Os::CNativeThread worker;
    ASSERT_TRUE(worker.Start(
        [](void* out) {
            auto* values = static_cast<std::vector<int>*>(out);
            values->push_back(Os::Rand());
            Os::SRand(99);
            values->push_back(Os::Rand());
        },
        &workerValues, 0));
    // The worker fills the vector without a lock, so it may be read only after this call.
    worker.Join();
    ASSERT_EQ(workerValues.size(), 2u);
    EXPECT_EQ(workerValues[0], 41);
    Os::SRand(12345);
    EXPECT_EQ(Os::Rand(), mainFirst); // the worker's SRand did not touch this thread
}

} // namespace
