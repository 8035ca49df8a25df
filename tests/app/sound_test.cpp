// Music channel and the effect throttle, on a recording audio player and the
// caller's own clock.
#include <gtest/gtest.h>

#include "app/game_app.hpp"
#include "engine/recording_audio_engine.hpp"

namespace {

struct SoundTest : ::testing::Test {
  eng::RecordingAudioEngine audio;  // outlives the app, as a backend's player does
  GameApp app;
  void SetUp() override {
    app.soundInit(audio);
    audio.clear();
  }
  size_t played(const std::string& name) const { return audio.callsNamed(name).size(); }
};

}  // namespace

TEST(Sound, NothingPlaysBeforeSoundInit) {
  GameApp app;
  app.playBGM(BGM_MENU, true);
  app.playEff(EFF_BN_PRESSED, -1);
  EXPECT_EQ(app.m_nCurBGM, -1);
}

TEST(Sound, InitPreloadsAndSetsVolumes) {
  eng::RecordingAudioEngine audio;
  GameApp app;
  app.soundInit(audio);
  auto preloads = audio.callsNamed("preloadBackgroundMusic");
  ASSERT_EQ(preloads.size(), 7u);
  EXPECT_EQ(preloads[0].path, "Glacey_res/music/achieve.mp3");
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

TEST_F(SoundTest, SameTrackIsNotRestarted) {
  app.playBGM(BGM_MENU, true);
  app.playBGM(BGM_MENU, true);
  EXPECT_EQ(played("playBackgroundMusic"), 1u);
  EXPECT_EQ(audio.currentMusic(), "Glacey_res/music/menu.mp3");
  EXPECT_EQ(app.m_nCurBGM, BGM_MENU);
  app.stopBGM();
  EXPECT_EQ(app.m_nCurBGM, -1);
  app.playBGM(BGM_MENU, true);
  EXPECT_EQ(played("playBackgroundMusic"), 2u);
  app.playBGM(BGM_GAME_CAKE, true);
  EXPECT_EQ(played("playBackgroundMusic"), 3u);
  EXPECT_EQ(app.m_nCurBGM, BGM_GAME_CAKE);
}

TEST_F(SoundTest, MusicSwitchedOff) {
  app.playBGM(BGM_MENU, true);
  app.setBGMEnable(false);
  EXPECT_EQ(app.m_nCurBGM, -1);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  app.playBGM(BGM_BONUS, true);
  EXPECT_EQ(app.m_nCurBGM, -1);
  app.setBGMEnable(true);
  EXPECT_EQ(app.m_nCurBGM, -1);  // switching on plays nothing by itself
}

TEST_F(SoundTest, EffectThrottleUsesTheCallersClock) {
  struct Step {
    float time;
    bool plays;
  } steps[] = {
      {0.1f, false},   // within 0.2 s of the level load (last play 0)
      {0.3f, true},
      {0.4f, false},   // 0.1 s after the last play
      {0.55f, true},   // 0.25 s after
      {-1.0f, true},   // buttons: never dropped
      {-1.0f, true},
      {0.1f, true},    // the -1 play reset the last time to -1
  };
  size_t expected = 0;
  for (const auto& s : steps) {
    app.playEff(EFF_BLAST_COL, s.time);
    expected += s.plays;
    EXPECT_EQ(played("playEffect"), expected) << "time " << s.time;
  }
  // Other effects have their own clock.
  app.playEff(EFF_ROCK, 0.3f);
  EXPECT_EQ(played("playEffect"), expected + 1);
  auto last = audio.callsNamed("playEffect").back();
  EXPECT_EQ(last.path, "Glacey_res/sounds/rock.mp3");
  EXPECT_FALSE(last.loop);

  app.initSoundTime();  // a new level: within 0.2 s of it nothing repeats
  app.playEff(EFF_ROCK, 0.15f);
  EXPECT_EQ(played("playEffect"), expected + 1);
}

TEST_F(SoundTest, EffectsSwitchedOff) {
  app.setEffEnable(false);
  app.playEff(EFF_BN_PRESSED, -1);
  EXPECT_EQ(played("playEffect"), 0u);
}
