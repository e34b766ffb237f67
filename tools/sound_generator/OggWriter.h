// Encodes music as Ogg Vorbis (quality 0.3, one fixed stream serial), so the
// same samples and library give the same bytes.
#pragma once

#include "Synth.h"

#include <string>

// False when the encoder cannot be set up or the file cannot be written.
bool WriteOgg(const std::string& path, const SAudio& audio);
