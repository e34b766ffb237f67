// A campaign game in the installation folder for the save-game tests: the
// shipped prototypes and skills, the real level objects, two players; and
// a second world made as the loading task makes it (no level objects), in
// which a save is loaded.
#pragma once

#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/units/CUnitObjectFactory.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CTempFolder.h"
#include "tests/support/game/CMissionEndUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Korvath::Game {
class CGameWorld;
class CPlayer;
} // namespace Korvath::Game

namespace MissionTests {

class CSaveGameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game of the campaign mission, first turn started.
    void Start(int mission);
    // The current world is left; a world for loading takes its place.
    void NewWorldForLoading();
    // Saves the current game under the name in the test folder.
    [[nodiscard]] bool Save(const std::string& name);
    // Loads into a new loading world; false with the message on failure.
    [[nodiscard]] bool Load(const std::string& name, std::string* error = nullptr);
    // One frame of the game: the clock moves on, then the world's update.
    void Frame(int elapsedMs);
    // Ends turns until the mission ends or the limit is reached.
    void PlayToTheEnd(int maxTurns);
    std::string Path(const std::string& name) const { return m_folder / name; }

    Korvath::Game::CGameWorld& World() const;
    Korvath::Game::CPlayer& Human() const { return *m_human; }
    Korvath::Game::CPlayer& Enemy() const { return *m_enemy; }

    Support::CTempFolder m_folder;
    Support::CFixedClock m_clock{1000};
    Support::CMissionEndUi ui;
    float camera[3] = {1.5f, -2.0f, 40.0f};

private:
    void MakeWorld(bool levelObjects);

    std::unique_ptr<Korvath::Game::CPlayer> m_human;
    std::unique_ptr<Korvath::Game::CPlayer> m_enemy;
    std::filesystem::path m_previousFolder;
    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CUnitObjectFactory m_units;
    Korvath::Game::CMapObjectFactory m_objects{&m_units};
};

} // namespace MissionTests
