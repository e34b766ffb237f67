// The units' spoken feedback: every line, where it goes and in which voice.
#pragma once

#include "SpokenLine.h"

#include <string>
#include <vector>

struct SGeneratedVoice {
    std::string path; // below the installation folder
    std::string text; // UTF-8
    SSpeechVoice voice;
};

// data/sounds/speech/voices/<party>/<unit type>/<feedback>/<feedback>NN.wav,
// the folders data/feedback.xml names: one line per party, unit type and
// feedback kind, two for select, move and attack.
std::vector<SGeneratedVoice> GameVoices();
