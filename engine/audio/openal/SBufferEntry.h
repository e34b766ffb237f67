// One entry of the back end's buffer cache: a WAV file's OpenAL buffer and
// the number of buffered samples using it.
#pragma once

#include "engine/audio/openal/CAlName.h"

namespace Audio {

struct SBufferEntry {
    int referenceCount = 0; // samples holding the buffer; 0 entries go at Commit
    CAlBuffer buffer;
};

} // namespace Audio
