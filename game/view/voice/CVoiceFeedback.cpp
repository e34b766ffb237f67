/*
 * Turns a document of party, unit and feedback folders into lists of WAV files, then voices one of
 * them on request. Read numbers the unit and feedback types, and MakeKey turns a caller's names
 * into the same key that the lists are filed under. Choose rolls the probability and picks the
 * file, both for PlayByName, which plays it, and for GetSample, which only returns its path. Load
 * or Read has to run first, since without their tables no name resolves.
 */
#include "game/view/voice/CVoiceFeedback.h"

#include "engine/audio/CAudioManager.h"
#include "engine/audio/CSampleManager.h"
#include "engine/os/Files.h"
#include "engine/os/Random.h"
#include "engine/platform/Engine.h"
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeFile.h"
#include "game/prototypes/CReadContext.h"

#include <cmath>

namespace Korvath::Game {

namespace {

std::unique_ptr<CVoiceFeedback> g_instance;

using Prototypes::CReadContext;

} // namespace

void CVoiceFeedback::CreateInstance()
{
    // Assigning the new object alone would build it before the old one is deleted; the reset lets
    // the old voice be released first.
    g_instance.reset();
    g_instance = std::make_unique<CVoiceFeedback>();
}

void CVoiceFeedback::DestroyInstance()
{
    g_instance.reset();
}

CVoiceFeedback* CVoiceFeedback::GetInstance()
{
    return g_instance.get();
}

CVoiceFeedback::~CVoiceFeedback()
{
    // An object that has not played anything does not ask for the audio manager at all.
    Audio::CAudioManager* audio = m_played ? GetAudio() : nullptr;
    if (audio == nullptr) {
        return;
    }
    // Held over both the test and the release, so the sample cannot go away between them.
    const auto lock = audio->Lock();
    if (audio->GetSampleManager()->SampleExists(*this)) {
        audio->ReleaseSample(*this);
    }
}

bool CVoiceFeedback::Load(const std::string& path)
{
    CXmlDocument document;
    Prototypes::CLoadErrors errors;
    if (!Prototypes::CPrototypeFile::ReadDocument(path, document, errors)) {
        // Nothing has been changed at this point, so a failed read leaves the tables as they were.
        return false;
    }
    Read(document);
    return true;
}

void CVoiceFeedback::Read(CXmlDocument& document)
{
    document.ResetToRoot();
    // The three sections are collected first and combined afterwards, so their order in the
    // document does not matter.
    std::vector<SFolder> parties;
    std::vector<SFolder> units;
    std::vector<SFolder> feedbacks;
    CReadContext::ForEachChild(document, "parties", [&] {
        CReadContext::ForEachChild(document, "party", [&] {
            parties.push_back({static_cast<std::uint16_t>(document.GetInt("id")), document.GetString("path")});
        });
    });
    CReadContext::ForEachChild(document, "units", [&] {
        CReadContext::ForEachChild(document, "unit", [&] {
            const auto index = static_cast<std::uint16_t>(m_unitCount++);
            // For a repeated type emplace keeps the first index, and that is the one names resolve
            // to.
            m_unitIndices.emplace(document.GetString("type"), index);
            units.push_back({index, document.GetString("path")});
        });
    });
    CReadContext::ForEachChild(document, "feedbacks", [&] {
        CReadContext::ForEachChild(document, "feedback", [&] {
            const std::uint16_t index = m_feedbackCount++;
            m_feedbackIndices.emplace(document.GetString("type"), index);
            m_probabilities[index] = document.GetFloatOrDefault("probability", 1.0f);
            feedbacks.push_back({index, document.GetString("path")});
        });
    });
    for (const SFolder& party : parties) {
        for (const SFolder& unit : units) {
            for (const SFolder& feedback : feedbacks) {
                const std::string folder = party.path + "/" + unit.path + "/" + feedback.path + "/";
                // Must be packed just as MakeKey does it: party 1 and unit index 2 give 1 << 16 |
                // 2 = 65538.
                const SVoiceKey key{feedback.index, static_cast<std::uint32_t>(party.index) << 16 | unit.index};
                for (const Os::SFolderEntry& entry : Os::ListFolder(folder, "*.wav")) {
                    if (!entry.isFolder) {
                        // The list comes into being with its first file, so a combination without
                        // files has no entry. Parties that share an id add to the same list.
                        m_files[key].push_back(folder + entry.name);
                    }
                }
            }
        }
    }
}

bool CVoiceFeedback::MakeKey(int party, const std::string& unitType, const std::string& feedback, SVoiceKey& key) const
{
    const auto unit = m_unitIndices.find(unitType);
    const auto kind = m_feedbackIndices.find(feedback);
    if (unit == m_unitIndices.end() || kind == m_feedbackIndices.end()) {
        return false;
    }
    key.feedback = kind->second;
    // The cast to 16 bits matches the one in Read and keeps the sign bits of a negative party out.
    // An unknown party is not refused here; its key simply finds no files.
    key.partyAndUnit = static_cast<std::uint32_t>(static_cast<std::uint16_t>(party)) << 16 | unit->second;
    return true;
}

int CVoiceFeedback::Choose(const SVoiceKey& key) const
{
    const auto probability = m_probabilities.find(key.feedback);
    // Rounded to a whole percent: 1.0 always speaks, 0.5 on 51 rolls of 100.
    if (probability != m_probabilities.end() &&
        std::ceil(probability->second * 100.0f - 0.5f) < static_cast<float>(Os::Rand() % 100)) {
        return -1;
    }
    const auto files = m_files.find(key);
    if (files == m_files.end() || files->second.empty()) {
        return -1;
    }
    const int count = static_cast<int>(files->second.size());
    int index = Os::Rand() % count;
    const auto last = m_lastPlayed.find(key);
    // Moves on to the next file instead of rolling again: with 3 files and 2 played last, a roll
    // of 2 becomes (2 + 1) % 3 = 0. With a single file the result is 0 again, so it does repeat.
    if (last != m_lastPlayed.end() && last->second == index) {
        index = (index + 1) % count;
    }
    return index;
}

std::string CVoiceFeedback::GetSample(int party, const std::string& unitType, const std::string& feedback) const
{
    SVoiceKey key;
    if (!MakeKey(party, unitType, feedback, key)) {
        return {};
    }
    const int index = Choose(key);
    // The lookup cannot fail, because Choose gives an index of 0 or more only for a key that has
    // files.
    return index >= 0 ? m_files.at(key)[static_cast<std::size_t>(index)] : std::string();
}

void CVoiceFeedback::PlayByName(int party, const std::string& unitType, const std::string& feedback)
{
    SVoiceKey key;
    Audio::CAudioManager* audio = GetAudio();
    if (audio == nullptr || !MakeKey(party, unitType, feedback, key)) {
        return;
    }
    const auto lock = audio->Lock();
    Audio::CSampleManager* samples = audio->GetSampleManager();
    if (m_played && samples->SampleExists(*this)) {
        // Voices never overlap.
        if (samples->IsSamplePlaying(*this)) {
            return;
        }
        // The finished voice still occupies this handle and is released before the handle is used
        // for a new one.
        audio->ReleaseSample(*this);
    }
    const int index = Choose(key);
    if (index < 0) {
        return;
    }
    audio->Create2DSample(*this, m_files.at(key)[static_cast<std::size_t>(index)]);
    m_played = true;
    samples->PlaySample(*this, false);
    // Recorded only once a voice is played; a silent roll leaves the former pick in place for the
    // next comparison.
    m_lastPlayed[key] = index;
}

const std::vector<std::string>* CVoiceFeedback::GetFiles(int party, const std::string& unitType,
                                                         const std::string& feedback) const
{
    SVoiceKey key;
    if (!MakeKey(party, unitType, feedback, key)) {
        return nullptr;
    }
    const auto found = m_files.find(key);
    return found != m_files.end() ? &found->second : nullptr;
}

Audio::CAudioManager* CVoiceFeedback::GetAudio() const
{
    return m_audio != nullptr ? m_audio : Application::GetAudioManager();
}

} // namespace Korvath::Game
