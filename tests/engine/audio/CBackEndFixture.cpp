/*
 * Starts a real OpenAL back end before each test and shuts it down afterwards.
 */
#include "CBackEndFixture.h"

#include "AudioFixtures.h"

#include <chrono>
#include <thread>

namespace AudioTest {

void CBackEndFixture::SetUp()
{
    UseNullDeviceByDefault();
    // A failure here makes GoogleTest skip the test body.
    ASSERT_EQ(m_samples.Init(), 0) << "no OpenAL device (run with ALSOFT_DRIVERS=null)";
}

void CBackEndFixture::TearDown()
{
    EXPECT_EQ(m_samples.Shutdown(), 0);
}

std::string CBackEndFixture::WriteFile(const std::string& name, const std::string& bytes) const
{
    m_folder.WriteFile(name, bytes);
    return m_folder / name;
}

bool CBackEndFixture::CommitUntil(const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        // Committing first brings the states up to date, and done() is asked at least once even
        // with a timeout of zero.
        m_samples.Commit();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace AudioTest
