// A test fixture with a real OpenAL back end on the device the environment
// names (the null device under ctest) and a folder for sound files.
#pragma once

#include "engine/audio/openal/CSampleManagerOpenAL.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace AudioTest {

class CBackEndFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file below the temp folder and returns its full path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // Commits every few milliseconds until done() or the time is up (the
    // device plays in real time); done()'s last answer.
    bool CommitUntil(const std::function<bool()>& done, int timeoutMilliseconds = 2000);

    Support::CTempFolder m_folder;
    Audio::CSampleManagerOpenAL m_samples;
};

} // namespace AudioTest
