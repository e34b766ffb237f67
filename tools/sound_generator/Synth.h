// The recipes of the game's sounds: plain sample synthesis, floats in [-1, 1].
#pragma once

#include <cstdint>
#include <vector>

struct SAudio {
    std::vector<float> samples; // interleaved when stereo
    int channels = 1;
    int rate = 44100;
};

// Frames of a length given in milliseconds (integer sample counts throughout).
int FramesOf(int milliseconds, int rate);

// 1200 Hz sine, 2 ms attack, exponential decay (tau 8 ms), 40 ms.
SAudio Click(int rate);
// Notes one after another, each decaying with tau.
SAudio Arpeggio(int rate, const std::vector<float>& frequencies, int noteMilliseconds, float tauSeconds);
// A triangle wave gliding linearly in frequency.
SAudio TriangleGlide(int rate, float fromHz, float toHz, int milliseconds);

struct SNoiseBurst {
    int milliseconds;   // length of one burst
    float tauSeconds;   // exponential decay of one burst
    float lowPassAlpha; // one-pole low pass, 1 = white
    int repeats;        // bursts in a row
    int intervalMilliseconds;
};
SAudio NoiseBurst(int rate, uint32_t seed, const SNoiseBurst& burst);

// A sawtooth engine hum with a share of noise, slightly pulsing.
SAudio Engine(int rate, uint32_t seed, float fundamentalHz, float noiseShare, int milliseconds);

// A looping stereo chord progression: one segment per chord, each a set of
// note frequencies, with raised-cosine ends so the wrap sounds like any other
// chord change.
SAudio ChordLoop(int rate, const std::vector<std::vector<float>>& chords, int segmentMilliseconds);

// Peak to -6 dBFS and 5 ms raised-cosine fades at both ends.
void FinishOneShot(SAudio& audio);
// Peak to -6 dBFS only (loops keep their own ends).
void NormalizePeak(SAudio& audio);
