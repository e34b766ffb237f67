// The game binary's entry: the install switches without their helper
// library, and a second instance refused while the first holds the guard.
#include "engine/os/CNamedMutex.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string Program = std::string(KV_GAME_DIR) + "/../korvath";
constexpr const char* InstanceName = "Quillstone-Dravmoor-DEMO";

struct SRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the game with the arguments, its runtime folder (the guard's lock
// files) and library path in the temporary folder.
SRun RunGame(const Support::CTempFolder& folder, const std::string& arguments)
{
    const std::string command = "cd '" + folder.Path() + "' && XDG_RUNTIME_DIR='" + folder.Path() +
                                "/run' LD_LIBRARY_PATH='" + folder.Path() + "/lib' KV_DOCUMENTS_DIR='" + folder.Path() +
                                "/docs' timeout 20 '" + Program + "' " + arguments + " 2>errors.txt; echo $? >code.txt";
    SRun run;
    if (std::system(command.c_str()) != 0) {
        return run;
    }
    run.exitCode = std::stoi(folder.ReadFile("code.txt"));
    run.errors = folder.ReadFile("errors.txt");
    return run;
}

class ProgramEntryTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Program)) {
            GTEST_SKIP() << "the game binary is not built";
        }
        std::filesystem::create_directories(m_folder / "run");
        std::filesystem::create_directories(m_folder / "lib");
    }

    Support::CTempFolder m_folder;
};

TEST_F(ProgramEntryTest, InstallSwitchesWithoutHelperFailWithOneLine)
{
    for (const char* argument : {"/install", "/uninstall"}) {
        SCOPED_TRACE(argument);
        const SRun run = RunGame(m_folder, argument);
        EXPECT_EQ(run.exitCode, 255);
        EXPECT_EQ(run.errors, "GameuxInstallHelper.dll nicht gefunden\n");
        // No guard was taken: its lock file was never made.
        EXPECT_TRUE(std::filesystem::is_empty(m_folder / "run"));
    }
}

TEST_F(ProgramEntryTest, SecondInstanceIsRefused)
{
    const std::string previous = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", (m_folder / "run").c_str(), 1);
    bool alreadyExisted = true;
    const auto first = Os::CNamedMutex::Create(InstanceName, alreadyExisted);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(alreadyExisted);
    const SRun run = RunGame(m_folder, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("Dravmoor DEMO l\xC3\xA4uft gerade oder wird (de-)installiert"), std::string::npos)
        << run.errors;
    if (previous.empty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    }
}

} // namespace
