// Every file the generator writes, by its path below the installation folder,
// with the recipe that makes it.
#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

struct SGeneratedSound {
    std::string path;             // below the installation folder, e.g. "data/sounds/success.wav"
    std::function<SAudio()> make; // .wav entries are mono one-shots, .ogg entries music
};

std::vector<SGeneratedSound> GameSounds();
