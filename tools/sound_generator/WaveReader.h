// Reads back a 16-bit PCM WAV file (as espeak-ng writes them) into samples.
#pragma once

#include "Synth.h"

#include <string>

// False with a message naming the file for anything but 16-bit PCM.
[[nodiscard]] bool ReadWave(const std::string& path, SAudio& audio, std::string& error);
