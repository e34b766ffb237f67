/*
 * Runs the world's sound service once against a real OpenAL back end and once against an audio
 * manager without one. Handles are plain integers, and 0 stands for a sound that could not be
 * made. Play and Stop are each followed by a Commit before the playing state is checked.
 */
#include "game/world/services/CAudioWorldSounds.h"

#include "engine/audio/CAudioManager.h"
#include "engine/audio/openal/CSampleManagerOpenAL.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Korvath::Game::CAudioWorldSounds;

const char* const Success = KV_GAME_DIR "/data/sounds/success.wav";

TEST(CAudioWorldSoundsTest, PlaysStopsAndReleasesThroughTheAudioManager)
{
    // OpenAL's device without a sound card, unless the caller chose one.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Audio::CAudioManager audio(std::make_unique<Audio::CSampleManagerOpenAL>());
    ASSERT_TRUE(audio.Init(KV_GAME_DIR "/data/audio.xml"));
    {
        // The inner scope ends the service before the last Commit and Shutdown, since it works on
        // audio and its destructor still has a sound to release.
        CAudioWorldSounds sounds(audio);
        const int sound = sounds.Create2D(Success);
        ASSERT_NE(sound, 0);
        EXPECT_EQ(sounds.Create2D(KV_GAME_DIR "/data/sounds/none.wav"), 0);
        sounds.Play(sound, false);
        audio.Commit();
        EXPECT_TRUE(sounds.IsPlaying(sound));
        sounds.Stop(sound);
        audio.Commit();
        EXPECT_FALSE(sounds.IsPlaying(sound));
        sounds.Release(sound);
        EXPECT_FALSE(sounds.IsPlaying(sound));
        sounds.Play(sound, false); // a released handle is ignored
        sounds.Create2D(Success);  // left for the destructor to release
    }
    audio.Commit();
    EXPECT_TRUE(audio.Shutdown());
}

TEST(CAudioWorldSoundsTest, WithoutABackEndNoSoundIsMade)
{
    Audio::CAudioManager audio(nullptr);
    CAudioWorldSounds sounds(audio);
    EXPECT_EQ(sounds.Create2D(Success), 0);
    EXPECT_FALSE(sounds.IsPlaying(0));
}

} // namespace
