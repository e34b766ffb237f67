/*
 * Synthesises all sounds from sines, saws, triangles and filtered noise, without any recorded
 * input. Each generator returns raw audio whose level is not yet settled; NormalizePeak or
 * FinishOneShot brings it to the common peak afterwards. RaisedCosine supplies the ramps that keep
 * starts and ends from clicking, and FramesOf converts every duration to frames. Noise depends
 * only on the seed passed in, as each call creates its own generator.
 */
#include "Synth.h"

#include "CXorShift32.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float PeakLevel = 0.5f; // -6 dBFS

SAudio MonoOf(int frames, int rate)
{
    SAudio audio;
    audio.samples.assign(static_cast<size_t>(frames), 0.0f);
    audio.rate = rate;
    return audio;
}

// 0 at edge, 1 after rampFrames, raised-cosine in between.
float RaisedCosine(int index, int rampFrames)
{
    // Also covers a ramp of zero frames, which would otherwise divide by zero below.
    if (rampFrames <= 0 || index >= rampFrames) {
        return 1.0f;
    }
    // Index 0 gives 0, the middle of the ramp 0.5, with a slope that starts and ends flat.
    return 0.5f - 0.5f * std::cos(Pi * static_cast<float>(index) / static_cast<float>(rampFrames));
}

} // namespace

int FramesOf(int milliseconds, int rate)
{
    // The product is formed in 64 bits so that long durations do not overflow. Fractions are
    // dropped: 5 ms at 22050 Hz are 110 frames, not 110.25.
    return static_cast<int>(static_cast<int64_t>(milliseconds) * rate / 1000);
}

SAudio Click(int rate)
{
    SAudio audio = MonoOf(FramesOf(40, rate), rate);
    const int attack = FramesOf(2, rate);
    for (size_t i = 0; i < audio.samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The exponential falls to about 0.7 % by the end of the 40 ms, so the sound dies out by
        // itself.
        const float envelope = RaisedCosine(static_cast<int>(i), attack) * std::exp(-t / 0.008f);
        audio.samples[i] = envelope * std::sin(2.0f * Pi * 1200.0f * t);
    }
    return audio;
}

SAudio Arpeggio(int rate, const std::vector<float>& frequencies, int noteMilliseconds, float tauSeconds)
{
    const int noteFrames = FramesOf(noteMilliseconds, rate);
    SAudio audio = MonoOf(noteFrames * static_cast<int>(frequencies.size()), rate);
    const int attack = FramesOf(5, rate);
    for (size_t note = 0; note < frequencies.size(); ++note) {
        for (int i = 0; i < noteFrames; ++i) {
            // Time restarts with each note, so each has its own attack and decay and begins at
            // phase zero.
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float envelope = RaisedCosine(i, attack) * std::exp(-t / tauSeconds);
            // At 22050 Hz a 300 ms note has 6615 frames, so the third one starts at sample 13230.
            audio.samples[note * static_cast<size_t>(noteFrames) + static_cast<size_t>(i)] =
                envelope * std::sin(2.0f * Pi * frequencies[note] * t);
        }
    }
    return audio;
}

SAudio TriangleGlide(int rate, float fromHz, float toHz, int milliseconds)
{
    SAudio audio = MonoOf(FramesOf(milliseconds, rate), rate);
    const float frames = static_cast<float>(audio.samples.size());
    // The phase is summed up step by step because the frequency changes; computing it as frequency
    // times time would bend the glide. Double precision keeps the rounding error of the sum small.
    double phase = 0.0; // in cycles
    for (size_t i = 0; i < audio.samples.size(); ++i) {
        const float frequency = fromHz + (toHz - fromHz) * static_cast<float>(i) / frames;
        const float cycle = static_cast<float>(phase - std::floor(phase));
        // Maps the position in the cycle to a triangle: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        audio.samples[i] = 4.0f * std::fabs(cycle - 0.5f) - 1.0f;
        phase += frequency / static_cast<double>(rate);
    }
    return audio;
}

SAudio NoiseBurst(int rate, uint32_t seed, const SNoiseBurst& burst)
{
    const int burstFrames = FramesOf(burst.milliseconds, rate);
    const int interval = FramesOf(burst.intervalMilliseconds, rate);
    // The last burst starts after repeats - 1 intervals and needs its full length: 3 bursts of 40
    // ms, 70 ms apart, take 180 ms. At least one repeat is expected.
    SAudio audio = MonoOf(burstFrames + interval * (burst.repeats - 1), rate);
    CXorShift32 noise(seed);
    for (int r = 0; r < burst.repeats; ++r) {
        // The filter starts from zero for each burst, while the noise runs on, so the repeats are
        // not identical.
        float filtered = 0.0f;
        for (int i = 0; i < burstFrames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            // One-pole low-pass: the output moves by the share lowPassAlpha towards the new noise
            // value. 1 leaves the noise unfiltered; 0.03 follows slowly and sounds dull.
            filtered += burst.lowPassAlpha * (noise.NextSigned() - filtered);
            // Added rather than assigned, so bursts overlap properly when the interval is shorter
            // than a burst.
            audio.samples[static_cast<size_t>(r * interval + i)] += filtered * std::exp(-t / burst.tauSeconds);
        }
    }
    return audio;
}

SAudio Engine(int rate, uint32_t seed, float fundamentalHz, float noiseShare, int milliseconds)
{
    SAudio audio = MonoOf(FramesOf(milliseconds, rate), rate);
    CXorShift32 noise(seed);
    double phase = 0.0;
    float filtered = 0.0f;
    for (size_t i = 0; i < audio.samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Sawtooth from -1 up to 1 once per cycle of the fundamental.
        const float saw = 2.0f * static_cast<float>(phase - std::floor(phase)) - 1.0f;
        filtered += 0.2f * (noise.NextSigned() - filtered);
        // Throbs six times a second between 0.7 and 1.0 of full level.
        const float pulse = 0.85f + 0.15f * std::sin(2.0f * Pi * 6.0f * t);
        // noiseShare blends the two sources: 0.3 means 70 % saw and 30 % filtered noise.
        audio.samples[i] = pulse * ((1.0f - noiseShare) * saw + noiseShare * filtered);
        phase += fundamentalHz / static_cast<double>(rate);
    }
    return audio;
}

SAudio ChordLoop(int rate, const std::vector<std::vector<float>>& chords, int segmentMilliseconds)
{
    const int segmentFrames = FramesOf(segmentMilliseconds, rate);
    const int edge = FramesOf(20, rate);
    SAudio audio;
    audio.channels = 2;
    audio.rate = rate;
    audio.samples.assign(static_cast<size_t>(segmentFrames) * chords.size() * 2, 0.0f);
    for (size_t c = 0; c < chords.size(); ++c) {
        const std::vector<float>& notes = chords[c];
        for (int i = 0; i < segmentFrames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            // The second ramp counts backwards from the last frame. Each chord thus starts and
            // ends at zero, which hides the joins and the point where the piece repeats.
            const float envelope = RaisedCosine(i, edge) * RaisedCosine(segmentFrames - 1 - i, edge);
            float left = 0.0f;
            float right = 0.0f;
            for (size_t n = 0; n < notes.size(); ++n) {
                float note = 0.0f;
                for (int partial = 1; partial <= 3; ++partial) {
                    // Overtones two and three are added at a quarter and a ninth of the
                    // fundamental's strength.
                    note += std::sin(2.0f * Pi * notes[n] * static_cast<float>(partial) * t) /
                            static_cast<float>(partial * partial);
                }
                // Spread the notes across the stereo field.
                const float pan =
                    notes.size() > 1 ? static_cast<float>(n) / static_cast<float>(notes.size() - 1) : 0.5f;
                // The first note is at full level on the left and half on the right, the last the
                // other way round; a single note gets 0.75 on both sides.
                left += note * (1.0f - 0.5f * pan);
                right += note * (0.5f + 0.5f * pan);
            }
            // A soft fifth over the lower octave holds the segments together.
            const float fifth = 0.3f * std::sin(2.0f * Pi * notes[0] * 0.75f * t);
            const size_t frame = c * static_cast<size_t>(segmentFrames) + static_cast<size_t>(i);
            audio.samples[frame * 2] = envelope * (left + fifth);
            audio.samples[frame * 2 + 1] = envelope * (right + fifth);
        }
    }
    return audio;
}

void NormalizePeak(SAudio& audio)
{
    float peak = 0.0f;
    for (const float sample : audio.samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    // Silence or empty audio stays as it is, since dividing by its peak would yield no usable
    // numbers.
    if (peak <= 0.0f) {
        return;
    }
    for (float& sample : audio.samples) {
        // A peak of 0.8 gives the factor 0.625, and quiet audio is raised in the same way.
        sample *= PeakLevel / peak;
    }
}

void FinishOneShot(SAudio& audio)
{
    const int channels = audio.channels;
    const int frames = static_cast<int>(audio.samples.size()) / channels;
    const int ramp = FramesOf(5, audio.rate);
    for (int i = 0; i < frames; ++i) {
        // The first and last frames become exactly zero. In audio shorter than two ramps both act
        // at once and their gains multiply.
        const float gain = RaisedCosine(i, ramp) * RaisedCosine(frames - 1 - i, ramp);
        for (int c = 0; c < channels; ++c) {
            audio.samples[static_cast<size_t>(i * channels + c)] *= gain;
        }
    }
    // Comes after the fades, because they may lower the loudest sample and the peak would then
    // miss its target.
    NormalizePeak(audio);
}
