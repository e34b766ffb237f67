// A sample that plays one cached WAV buffer (2D or 3D).
#pragma once

#include "engine/audio/openal/CSampleOpenALBase.h"
#include "engine/audio/openal/SBufferEntry.h"

namespace Audio {

class CSampleOpenALWithBuffer : public CSampleOpenALBase {
public:
    // Takes a reference on the entry and attaches its buffer to a new source;
    // 1 on an OpenAL error (the reference is still taken: Release gives it back).
    int Init(SBufferEntry* entry);
    // Gives the reference back, stops and deletes the source.
    int Release() override;

protected:
    // Sets looping and rewinds, so that Play starts from the beginning.
    int Restart(bool loop) override;

private:
    SBufferEntry* m_entry = nullptr; // owned by the back end's cache
};

} // namespace Audio
