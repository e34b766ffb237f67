// The sample met by every id that addresses nothing: actions and setters
// answer 2 and do nothing, queries answer false, 0 or the zero vector.
#pragma once

#include "engine/audio/openal/CSampleOpenAL.h"

namespace Audio {

class CSampleOpenALInvalid final : public CSampleOpenAL {
public:
    int Play(bool) override { return ResultUnknownSample; }
    int Stop() override { return ResultUnknownSample; }
    int Pause() override { return ResultUnknownSample; }
    int Resume() override { return ResultUnknownSample; }
    bool IsPaused() const override { return false; }
    bool IsPlaying() const override { return false; }
    bool IsLooping() const override { return false; }
    bool IsFinished() const override { return false; }
    int SetFloat(ESampleFloat, float) override { return ResultUnknownSample; }
    float GetFloat(ESampleFloat) const override { return 0.0f; }
    int SetVector(ESampleVector, const CVector3&, bool) override { return ResultUnknownSample; }
    CVector3 GetVector(ESampleVector) const override { return {}; }
    int Release() override { return ResultUnknownSample; }
    int Refill() override { return ResultUnknownSample; }
    int Apply() override { return ResultUnknownSample; }
};

} // namespace Audio
