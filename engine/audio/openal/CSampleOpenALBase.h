// A sample with an OpenAL source: sends the recorded play state and
// properties to the source at Apply and notices when it has run out.
#pragma once

#include "engine/audio/openal/CAlName.h"
#include "engine/audio/openal/CSampleOpenAL.h"

namespace Audio {

class CSampleOpenALBase : public CSampleOpenAL {
public:
    // Deletes the source.
    int Release() override;
    int Apply() override;
    unsigned GetSourceName() const override { return m_source.Get(); }

protected:
    // Prepares the source for playing from the start (before alSourcePlay).
    virtual int Restart(bool loop) = 0;
    CAlSource& Source() { return m_source; }
    ALuint SourceName() const { return m_source.Get(); }

private:
    void ApplyPlayState();
    void ApplyProperties() const;

    CAlSource m_source;
};

} // namespace Audio
