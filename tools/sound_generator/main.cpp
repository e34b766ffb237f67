// kv_sound_generator <installation folder>: writes every sound and piece of
// music of the game, and the units' voices, below the folder.
// kv_sound_generator <installation folder> <German texts file>: speaks the
// mission briefings only, so that a change of the texts re-speaks just them.
#include "BriefingList.h"
#include "OggWriter.h"
#include "SoundList.h"
#include "VoiceList.h"
#include "WaveWriter.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

bool EndsWith(const std::string& text, const std::string& ending)
{
    // The length test comes first, since the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Makes the folders above the target, not the target itself. Folders that already exist are no
// error, so the tool can run again over the same tree.
bool MakeFolder(const std::filesystem::path& target)
{
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    return !error;
}

// The folder is made before the sound is computed, so a folder that cannot be made costs no
// synthesis.
bool Generate(const std::filesystem::path& root, const SGeneratedSound& sound)
{
    const std::filesystem::path target = root / sound.path;
    if (!MakeFolder(target)) {
        return false;
    }
    const SAudio audio = sound.make();
    // The path's ending picks the format: exactly ".ogg" goes to the Ogg writer, anything else
    // becomes a WAV file.
    return EndsWith(sound.path, ".ogg") ? WriteOgg(target.string(), audio) : WriteWave(target.string(), audio);
}

bool Speak(const std::filesystem::path& root, const SGeneratedVoice& line, std::string& error)
{
    const std::filesystem::path target = root / line.path;
    if (!MakeFolder(target)) {
        error = "cannot make the folder of " + target.string();
        return false;
    }
    return SpeakLine(line.text, line.voice, target.string(), error);
}

// Stops at the first line that fails and reports it; files spoken before that stay on disk.
bool SpeakAll(const std::filesystem::path& root, const std::vector<SGeneratedVoice>& lines)
{
    for (const SGeneratedVoice& line : lines) {
        std::string error;
        if (!Speak(root, line, error)) {
            std::cerr << "kv_sound_generator: " << error << "\n";
            return false;
        }
    }
    return true;
}

int SpeakBriefings(const std::filesystem::path& root, const std::string& textsPath)
{
    std::vector<SGeneratedVoice> briefings;
    std::string error;
    // Nothing is spoken unless the whole list of briefings could be made.
    if (!MissionBriefings(textsPath, briefings, error)) {
        std::cerr << "kv_sound_generator: " << error << "\n";
        return 1;
    }
    return SpeakAll(root, briefings) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage, 1 a failed run and 0 success.
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: kv_sound_generator <installation folder> [<German texts file>]\n";
        return 2;
    }
    if (argc == 3) {
        return SpeakBriefings(argv[1], argv[2]);
    }
    // Sounds come before voices, so a sound that cannot be written ends the run before any voice
    // is spoken.
    for (const SGeneratedSound& sound : GameSounds()) {
        if (!Generate(argv[1], sound)) {
            std::cerr << "kv_sound_generator: cannot write " << sound.path << " below " << argv[1] << "\n";
            return 1;
        }
    }
    return SpeakAll(argv[1], GameVoices()) ? 0 : 1;
}
