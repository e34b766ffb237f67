// Feeds arbitrary bytes to the Ogg Vorbis stream over the game's own file
// callbacks: it must refuse them or decode them to their end, once looping
// back to the start.
#include "engine/audio/CAudioStreamOggVorbis.h"
#include "tests/fuzz/CFuzzFolder.h"

#include <cstddef>
#include <cstdint>

namespace {

Fuzz::CFuzzFolder g_folder;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = g_folder.Write("music.ogg", data, size);
    Audio::CAudioStreamOggVorbis stream;
    if (!stream.Open(path)) {
        return 0;
    }
    char buffer[16384];
    // Bounded: a damaged file may decode to far more than its size.
    for (int chunk = 0; chunk < 256 && stream.Read(buffer, sizeof buffer, chunk == 8) > 0; ++chunk) {
    }
    static_cast<void>(stream.Rewind());
    static_cast<void>(stream.Read(buffer, sizeof buffer, false));
    static_cast<void>(stream.Close());
    return 0;
}
