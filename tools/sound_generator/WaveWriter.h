// Writes 16-bit PCM WAV files with the canonical 44-byte header.
#pragma once

#include "Synth.h"

#include <string>

// False when the file cannot be written.
bool WriteWave(const std::string& path, const SAudio& audio);
