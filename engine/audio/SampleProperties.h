// The per-sample properties of the sound back end, named once so that the
// setters, getters, defaults and the upload to OpenAL share one table.
#pragma once

namespace Audio {

// Scalar properties of a sample.
enum class ESampleFloat : int {
    Gain,
    Pitch,
    MaxDistance,
    ReferenceDistance,
    RolloffFactor,
    ConeInnerAngle,
    ConeOuterAngle,
    ConeOuterGain,
    Count
};

// Vector properties of a sample.
enum class ESampleVector : int {
    Position,
    Velocity,
    Direction,
    Count
};

inline constexpr int SampleFloatCount = static_cast<int>(ESampleFloat::Count);
inline constexpr int SampleVectorCount = static_cast<int>(ESampleVector::Count);

// Play states of a sample.
enum class ESampleState : int {
    Stopped = 0, // the initial state
    Paused = 1,
    Resumed = 2,
    Playing = 3,
    Finished = 4, // a playing source ran to its end
};

// Results of the back end's operations.
inline constexpr int ResultOk = 0;
inline constexpr int ResultOpenALError = 1;
inline constexpr int ResultUnknownSample = 2;

} // namespace Audio
