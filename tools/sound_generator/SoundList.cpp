/*
 * Builds the catalogue of generated sounds as pairs of a path and a function that synthesises the
 * audio. Building the list computes no samples; that happens when an entry's function is called.
 * The functions therefore capture what they need by value and stay usable after the helpers that
 * added them have returned. Effects pass through OneShot for fades and peak level, while music is
 * only normalised. Noise-based sounds take their seed from their own path, so renaming a file
 * changes its noise.
 */
#include "SoundList.h"

#include <cstdint>

namespace {

// WAVs play at this rate; the music at 44100 Hz.
constexpr int EffectRate = 22050;
constexpr int MusicRate = 44100;
// Length of each chord; a piece of four chords lasts 8 seconds.
constexpr int ChordMilliseconds = 2000;

// FNV-1a of the path: every file has its own fixed noise seed.
uint32_t SeedOf(const std::string& path)
{
    uint32_t hash = 2166136261u;
    for (const char c : path) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

// Takes its argument by value, so a freshly synthesised temporary can be finished and returned in
// one expression.
SAudio OneShot(SAudio audio)
{
    FinishOneShot(audio);
    return audio;
}

// Triads as note frequencies (root, third, fifth).
const std::vector<float> Am = {220.00f, 261.63f, 329.63f};
// The order within a triad matters: ChordLoop spreads the notes from left to right by position and
// derives its low tone from the first.
const std::vector<float> F = {174.61f, 220.00f, 261.63f};
const std::vector<float> C = {261.63f, 329.63f, 392.00f};
const std::vector<float> G = {196.00f, 246.94f, 293.66f};
const std::vector<float> Dm = {146.83f, 174.61f, 220.00f};
const std::vector<float> Bb = {233.08f, 293.66f, 349.23f};
const std::vector<float> Em = {164.81f, 196.00f, 246.94f};
const std::vector<float> D = {146.83f, 185.00f, 220.00f};
const std::vector<float> Cm = {261.63f, 311.13f, 392.00f};
const std::vector<float> Ab = {207.65f, 261.63f, 311.13f};
const std::vector<float> Eb = {155.56f, 196.00f, 233.08f};

void AddMusic(std::vector<SGeneratedSound>& list, const std::string& path, std::vector<std::vector<float>> chords)
{
    // The chords are moved into the function object, which then owns them for as long as the list
    // entry lives.
    list.push_back({path, [chords = std::move(chords)] {
                        SAudio audio = ChordLoop(MusicRate, chords, ChordMilliseconds);
                        // No FinishOneShot here: ChordLoop already fades each chord in and out, so
                        // only the level is left to set.
                        NormalizePeak(audio);
                        return audio;
                    }});
}

void AddNoise(std::vector<SGeneratedSound>& list, const std::string& path, const SNoiseBurst& burst)
{
    // The path is captured as well, because the seed is computed from it when the sound is made.
    list.push_back({path, [path, burst] { return OneShot(NoiseBurst(EffectRate, SeedOf(path), burst)); }});
}

void AddInterfaceSounds(std::vector<SGeneratedSound>& list)
{
    list.push_back({"data/sounds/gui/Maus4.wav", [] { return OneShot(Click(EffectRate)); }});
    // Three rising notes of 300 ms each, 0.9 seconds in all.
    list.push_back({"data/sounds/success.wav", [] {
                        return OneShot(Arpeggio(EffectRate, {523.25f, 659.26f, 783.99f}, 300, 0.15f));
                    }});
    // Glides down one octave, from 392 to 196 Hz, within a second.
    list.push_back({"data/sounds/failed.wav", [] { return OneShot(TriangleGlide(EffectRate, 392.0f, 196.0f, 1000)); }});
}

void AddMusicPieces(std::vector<SGeneratedSound>& list)
{
    AddMusic(list, "data/music/Dravmoor-Main-Theme.ogg", {Am, F, C, G});
    AddMusic(list, "data/music/mission1.ogg", {Dm, Bb, F, C});
    AddMusic(list, "data/music/mission2.ogg", {Em, C, G, D});
    AddMusic(list, "data/music/mission3.ogg", {Cm, Ab, Eb, Bb});
}

// Weapon fire, impacts and explosions of the animated effects.
void AddEffectSounds(std::vector<SGeneratedSound>& list)
{
    const std::string folder = "data/sounds/effects/";
    AddNoise(list, folder + "muzzle_gun01.wav", {100, 0.020f, 1.00f, 1, 0});
    AddNoise(list, folder + "muzzle_gun02.wav", {100, 0.025f, 0.60f, 1, 0});
    // The last two numbers are the repeats and the milliseconds between their starts. Four bursts
    // of 60 ms, 90 ms apart, last 60 + 3 * 90 = 330 ms.
    AddNoise(list, folder + "muzzle_mg01.wav", {60, 0.015f, 0.90f, 4, 90});
    AddNoise(list, folder + "muzzle_flak01.wav", {80, 0.020f, 0.70f, 2, 150});
    AddNoise(list, folder + "impact_shell01.wav", {500, 0.150f, 0.08f, 1, 0});
    AddNoise(list, folder + "impact_bullets01.wav", {40, 0.010f, 1.00f, 3, 70});
    AddNoise(list, folder + "impact_flak01.wav", {300, 0.080f, 0.15f, 1, 0});
    AddNoise(list, folder + "impact_bomb01.wav", {800, 0.300f, 0.03f, 1, 0});
    AddNoise(list, folder + "explosion_small01.wav", {500, 0.150f, 0.08f, 1, 0});
    AddNoise(list, folder + "explosion_vehicle01.wav", {800, 0.250f, 0.05f, 1, 0});
    AddNoise(list, folder + "explosion_big01.wav", {800, 0.350f, 0.03f, 1, 0});
}

struct SUnitType {
    const char* name;
    float engineHz; // 0: footsteps instead of an engine
    float noiseShare;
};

// The names become part of the file names, so changing one changes the path of its drive sound.
const SUnitType UnitTypes[] = {
    {"tank", 70.0f, 0.3f},      {"infantry", 0.0f, 0.0f},           {"infantry_saboteur", 0.0f, 0.0f},
    {"artillery", 85.0f, 0.2f}, {"artillery_antiair", 95.0f, 0.2f}, {"aerial", 140.0f, 0.3f},
    {"ship", 45.0f, 0.4f},      {"special_truck", 110.0f, 0.2f},    {"building", 0.0f, 0.0f},
};

// One drive sound per unit type that moves.
void AddDriveSounds(std::vector<SGeneratedSound>& list)
{
    for (const SUnitType& type : UnitTypes) {
        // Needed because a building has an engineHz of 0 just like infantry and would otherwise be
        // given footsteps.
        if (std::string(type.name) == "building") {
            continue;
        }
        const std::string path = std::string("data/sounds/units/drive_") + type.name + "01.wav";
        if (type.engineHz > 0.0f) {
            // type is a reference to the table's entry, but the capture stores a copy of it.
            list.push_back({path, [path, type] {
                                return OneShot(Engine(EffectRate, SeedOf(path), type.engineHz, type.noiseShare, 800));
                            }});
        } else {
            // Footsteps: four bursts of 60 ms, one every 200 ms, 660 ms in all. Both infantry
            // types share these numbers and differ only by the seed from their paths.
            AddNoise(list, path, {60, 0.020f, 0.30f, 4, 200});
        }
    }
}

} // namespace

std::vector<SGeneratedSound> GameSounds()
{
    std::vector<SGeneratedSound> list;
    AddInterfaceSounds(list);
    AddMusicPieces(list);
    AddEffectSounds(list);
    AddDriveSounds(list);
    return list;
}
