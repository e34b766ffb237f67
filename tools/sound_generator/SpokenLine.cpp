/*
 * Turns a text into a finished WAV by running espeak-ng as a child process. SpeakLine writes the
 * text to a temporary file, and Speak runs the program, reads its WAV back and trims the silence,
 * repeating this at a higher speed while the line is too long. The accepted audio is then faded,
 * normalised, padded to the minimum length and written to the output path. Both temporary names
 * derive from the output path, so two simultaneous calls need different outputs.
 */
#include "SpokenLine.h"

#include "WaveReader.h"
#include "WaveWriter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

// POSIX leaves the declaration of this variable to the program. It is passed on so that the child
// gets the same environment.
extern char** environ;

namespace {

// Fastest speech we still accept as understandable.
constexpr int MaxWordsPerMinute = 380;
// Words per minute added for each new attempt: from 175 the speeds are 175, 210, 245, 280, 315 and
// 350, as 385 would pass the maximum.
constexpr int SpeedStep = 35;
// Below this a sample counts as silence; this much of it is kept each side.
constexpr float SilenceLevel = 0.01f;
constexpr int MarginMilliseconds = 20;

// Runs espeak-ng without a shell: the text goes through a file, so nothing
// in it can become an option or a command.
bool RunEspeak(const std::string& textPath, const std::string& wavePath, const SSpeechVoice& voice, int wordsPerMinute,
               std::string& error)
{
    const std::string pitch = std::to_string(voice.pitch);
    const std::string speed = std::to_string(wordsPerMinute);
    // The -b 1 option declares the text file to be UTF-8.
    std::vector<std::string> arguments = {"espeak-ng", "-v", voice.language, "-p",     pitch, "-s",    speed,
                                          "-b",        "1",  "-w",           wavePath, "-f",  textPath};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers lead into the strings of arguments, which must stay unchanged until the
        // process has been started.
        argv.push_back(argument.data());
    }
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
        error = "espeak-ng cannot be started (Debian package espeak-ng)";
        return false;
    }
    int status = 0;
    // Waiting also guarantees that the WAV is complete before it is read. A child killed by a
    // signal counts as failed, not just one with a non-zero exit status.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "espeak-ng failed on " + textPath;
        return false;
    }
    return true;
}

void TrimSilence(SAudio& audio)
{
    const std::vector<float>& s = audio.samples;
    size_t first = 0;
    while (first < s.size() && std::fabs(s[first]) < SilenceLevel) {
        ++first;
    }
    size_t last = s.size();
    while (last > first && std::fabs(s[last - 1]) < SilenceLevel) {
        --last;
    }
    // At 22050 Hz the margin is 441 samples: speech starting at sample 1000 is cut at 559. Both
    // ends are clamped to the recording.
    const size_t margin = static_cast<size_t>(FramesOf(MarginMilliseconds, audio.rate));
    first = first > margin ? first - margin : 0;
    last = std::min(s.size(), last + margin);
    audio.samples = std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(first),
                                       s.begin() + static_cast<std::ptrdiff_t>(last));
}

int MillisecondsOf(const SAudio& audio)
{
    // Holds for mono only, where samples equal frames; Speak checks the channel count first. For
    // example, 33075 samples at 22050 Hz give 1500 ms.
    return static_cast<int>(audio.samples.size() * 1000 / static_cast<size_t>(audio.rate));
}

bool Speak(const std::string& textPath, const std::string& wavePath, const SSpeechVoice& voice, SAudio& audio,
           std::string& error)
{
    for (int speed = voice.wordsPerMinute; speed <= MaxWordsPerMinute; speed += SpeedStep) {
        if (!RunEspeak(textPath, wavePath, voice, speed, error) || !ReadWave(wavePath, audio, error)) {
            return false;
        }
        if (audio.channels != 1) {
            error = wavePath + ": espeak-ng spoke in more than one channel";
            return false;
        }
        // Trimming comes before measuring, so silence around the speech does not count against the
        // limit.
        TrimSilence(audio);
        if (audio.samples.empty()) {
            error = "espeak-ng said nothing for " + textPath;
            return false;
        }
        if (voice.maxMilliseconds <= 0 || MillisecondsOf(audio) <= voice.maxMilliseconds) {
            return true;
        }
    }
    error = textPath + ": the line is longer than " + std::to_string(voice.maxMilliseconds) + " ms";
    return false;
}

} // namespace

bool SpeakLine(const std::string& text, const SSpeechVoice& voice, const std::string& outputPath, std::string& error)
{
    // Neither name ends in ".wav", so a left-over file never counts as a voice.
    const std::string textPath = outputPath + ".text";
    const std::string wavePath = outputPath + ".espeak";
    {
        // The inner scope closes the file, so the text is on disk before espeak-ng opens it.
        std::ofstream file(textPath, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            error = textPath + ": cannot write the file";
            return false;
        }
    }
    SAudio audio;
    const bool spoken = Speak(textPath, wavePath, voice, audio, error);
    // Removed before the result is looked at, so a failed attempt leaves neither file behind.
    std::remove(textPath.c_str());
    std::remove(wavePath.c_str());
    if (!spoken) {
        return false;
    }
    // Must come before the padding: the fade-out belongs at the end of the speech, not in the
    // added silence.
    FinishOneShot(audio);
    const size_t shortest = static_cast<size_t>(FramesOf(voice.minMilliseconds, audio.rate));
    if (audio.samples.size() < shortest) {
        audio.samples.resize(shortest, 0.0f);
    }
    if (!WriteWave(outputPath, audio)) {
        error = outputPath + ": cannot write the file";
        return false;
    }
    return true;
}
