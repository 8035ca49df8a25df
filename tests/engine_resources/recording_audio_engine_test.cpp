/*
 * Drives the recording audio engine through music and effect calls, then reads back its state and
 * its call log. Play, pause, resume and stop change whether music counts as playing, and the calls
 * are kept in order with their arguments.
 */
#include "engine/recording_audio_engine.hpp"

#include <gtest/gtest.h>

using namespace eng;

TEST(RecordingAudioEngine, RecordsCallsAndTracksMusicState) {
    RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("Glacey_res/music/menu.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic(); // nothing to resume after a stop
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    const int a = audio.playEffect("Glacey_res/sound/a.ogg", false, 1.5f);
    const int b = audio.playEffect("Glacey_res/sound/b.ogg");
    // Effect ids are nonzero and differ between calls.
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    audio.setEffectsVolume(2.0f); // clamped
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);

    const auto effects = audio.callsNamed("playEffect");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].path, "Glacey_res/sound/a.ogg");
    // The value is logged as passed, 1.5, unlike the effects volume, which is limited to 1.
    EXPECT_FLOAT_EQ(effects[0].value, 1.5f);
    EXPECT_EQ(effects[1].id, b);
    EXPECT_EQ(audio.calls().front().name, "playBackgroundMusic");
    EXPECT_TRUE(audio.calls().front().loop);
    // The path of the last music is still reported after the stop.
    EXPECT_EQ(audio.currentMusic(), "Glacey_res/music/menu.ogg");
}
