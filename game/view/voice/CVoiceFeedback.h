// The units' voices: for each party, unit type and feedback kind the WAV
// files of the folders that data/feedback.xml names, one picked at random
// (never the same twice in a row for one combination when it plays) and
// voiced with the feedback's probability. The object is itself the handle
// of the voice that played last. The format (the root may have any name):
//   <parties><party id="0" path="data/sounds/speech/voices/us"/> ...</parties>
//   <units><unit type="tank" path="tank"/> ...</units>
//   <feedbacks><feedback type="select" path="select" probability="1.0"/> ...</feedbacks>
// Files are searched as party path/unit path/feedback path/*.wav (any case),
// in the order the folder lists them.
#pragma once

#include "engine/audio/CSample.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CXmlDocument;

namespace Audio {
class CAudioManager;
}

namespace Korvath::Game {

struct SVoiceKey {
    std::uint16_t feedback = 0;
    std::uint32_t partyAndUnit = 0; // party << 16 | unit type index

    bool operator<(const SVoiceKey& other) const
    {
        return feedback != other.feedback ? feedback < other.feedback : partyAndUnit < other.partyAndUnit;
    }
};

class CVoiceFeedback : public Audio::CSample2D {
public:
    // Deletes an old instance first.
    static void CreateInstance();
    static void DestroyInstance();
    // Null before CreateInstance.
    static CVoiceFeedback* GetInstance();

    CVoiceFeedback() = default;
    // Releases the last voice when it still exists.
    ~CVoiceFeedback() override;
    CVoiceFeedback(const CVoiceFeedback&) = delete;
    CVoiceFeedback& operator=(const CVoiceFeedback&) = delete;

    // Reads the file through the file system and lists the folders; runs
    // before the audio exists. A missing file leaves no voices.
    bool Load(const std::string& path);
    // The same from a parsed document.
    void Read(CXmlDocument& document);

    // Plays a voice as a 2D sample unless the last one still plays. Needs
    // the audio manager (the engine's, or the one set for tests).
    void PlayByName(int party, const std::string& unitType, const std::string& feedback);
    // A file for the caller to play; empty for none. Does not record its pick.
    std::string GetSample(int party, const std::string& unitType, const std::string& feedback) const;

    // Null: the engine's audio manager.
    void SetAudioManager(Audio::CAudioManager* manager) { m_audio = manager; }
    // The files of the key, in list order (tests and content checks).
    const std::vector<std::string>* GetFiles(int party, const std::string& unitType, const std::string& feedback) const;

private:
    struct SFolder {
        std::uint16_t index;
        std::string path;
    };

    bool MakeKey(int party, const std::string& unitType, const std::string& feedback, SVoiceKey& key) const;
    // The index of the file to voice, -1 for none.
    int Choose(const SVoiceKey& key) const;
    Audio::CAudioManager* GetAudio() const;

    std::map<SVoiceKey, std::vector<std::string>> m_files;
    std::map<std::uint16_t, float> m_probabilities;
    std::map<SVoiceKey, int> m_lastPlayed;
    std::unordered_map<std::string, std::uint16_t> m_unitIndices;
    std::unordered_map<std::string, std::uint16_t> m_feedbackIndices;
    std::uint16_t m_feedbackCount = 0;
    int m_unitCount = 0;
    bool m_played = false;                   // this handle names a sample
    Audio::CAudioManager* m_audio = nullptr; // not owned
};

} // namespace Korvath::Game
