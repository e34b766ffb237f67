// Speaks a line with espeak-ng and writes it as one of the game's WAVs:
// mono, the voice's own 22050 Hz, 16-bit, silence trimmed, 5 ms fades, peak
// at -6 dBFS. For unit voices and spoken mission texts alike.
#pragma once

#include <string>

struct SSpeechVoice {
    std::string language = "de"; // an espeak-ng voice
    int pitch = 50;              // espeak-ng -p, 0 to 99
    int wordsPerMinute = 175;    // espeak-ng -s
    int minMilliseconds = 0;     // shorter lines are padded with silence
    int maxMilliseconds = 0;     // longer lines are spoken faster; 0 = no limit
};

// text is UTF-8. The temporary files sit beside the output and are removed.
// False with a message when espeak-ng is missing or fails, or the line stays
// too long even spoken fast.
[[nodiscard]] bool SpeakLine(const std::string& text, const SSpeechVoice& voice, const std::string& outputPath,
                             std::string& error);
