// The player's choices and progress as kept in "settings.dvm": 30 bytes,
// little-endian, no header. The record also remembers the file's path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CSettings {
public:
    static constexpr std::size_t FileSize = 30;
    // Campaign mission buttons the campaign menu can ever hold.
    static constexpr int CampaignMissionLimit = 12;
    static constexpr int TutorialMissionCount = 3;

    enum class ELoadResult {
        Loaded,
        Missing,
        Unreadable,
        WrongSize
    };

    explicit CSettings(std::string path = "");

    // Reads the file at the path; anything but Loaded leaves the record as it
    // was. A file of any size but exactly 30 bytes counts as damaged.
    [[nodiscard]] ELoadResult Load();
    // Writes a temporary file beside the path and renames it over the old
    // file, so a crash never leaves a short file. False leaves the old file.
    [[nodiscard]] bool Save() const;

    // The record as the file holds it, and back; Decode refuses any other
    // size and then leaves the record as it was.
    std::string Encode() const;
    bool Decode(std::string_view bytes);

    void MakeDefaults();
    // Loaded values the game cannot use fall back or are clamped: volumes
    // outside 0..1 (or NaN) become the defaults, progress stays within the
    // missions that exist.
    void ClampLoaded(int campaignMissions);

    float musicVolume = 0.0f;   // 0..1
    float effectsVolume = 0.0f; // 0..1
    float speechVolume = 0.0f;  // 0..1
    int width = 0;              // display pixels
    int height = 0;
    int campaignProgress = 0; // furthest campaign mission open, from 1
    int tutorialProgress = 0; // furthest tutorial mission open, 1..3
    bool trackEnemy = false;
    bool showMissionTargets = false;
    std::string path; // empty for the options dialog's working copy
};
