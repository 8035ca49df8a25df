// The player state in the stored settings: defaults, exact round trip of
// the level lists, and lists that are short, long or not numbers.
#include "app_fixture.hpp"
#include "game/lessons.hpp"
#include "level/booster_catalogue.hpp"

TEST_F(AppTest, NewPlayerDefaults) {
  relaunch();
  EXPECT_TRUE(app->m_bBGMEnable);
  EXPECT_TRUE(app->m_bEffEnable);
  EXPECT_EQ(g_nAvailableLevelIndex, 1);
  EXPECT_EQ(g_nLevelIndex, 1);
  EXPECT_EQ(g_nCoin, 0);
  EXPECT_EQ(g_nStarTargetCount, 150);
  EXPECT_EQ(g_nLife, 5);
  for (const auto& b : g_BoosterInfos) EXPECT_EQ(b.nCount, 1);
  app->saveSetting();
  EXPECT_EQ(reopen().getString("BoosterCount", ""), "1,1,1,1,1,");
}

TEST_F(AppTest, SaveWrites151ItemsEachFollowedByACommaAndReadsThemBack) {
  relaunch();
  for (int i = 0; i < LEVEL_SLOTS; ++i) {
    g_nHighScore[i] = i * 1000 + 7;
    g_nLevelStars[i] = i % 4;
  }
  g_nCoin = 321;
  g_nAvailableLevelIndex = 42;
  g_nStarCount = 17;
  g_nStarTargetCount = 300;
  g_nPermanantlyLifeTime = 3600;
  g_BoosterInfos[2].nCount = 9;
  app->m_bBGMEnable = false;
  app->saveSetting();

  auto store = reopen();
  std::string scores = store.getString("HighScore", "");
  EXPECT_EQ(std::count(scores.begin(), scores.end(), ','), 151);
  EXPECT_EQ(scores.back(), ',');
  EXPECT_EQ(scores.rfind("150007,"), scores.size() - 7);  // entry 150 is the last one stored
  std::string stars = store.getString("LevelStars", "");
  EXPECT_EQ(stars.substr(0, 8), "0,1,2,3,");
  EXPECT_EQ(std::count(stars.begin(), stars.end(), ','), 151);

  relaunch();
  for (int i = 0; i < STORED_LEVEL_ITEMS; ++i) {
    EXPECT_EQ(g_nHighScore[i], i * 1000 + 7) << i;
    EXPECT_EQ(g_nLevelStars[i], i % 4) << i;
  }
  EXPECT_EQ(g_nHighScore[151], 0);  // entries past 150 are not stored
  EXPECT_EQ(g_nCoin, 321);
  EXPECT_EQ(g_nAvailableLevelIndex, 42);
  EXPECT_EQ(g_nLevelIndex, 42);
  EXPECT_EQ(g_nStarCount, 17);
  EXPECT_EQ(g_nStarTargetCount, 300);
  EXPECT_EQ(g_nPermanantlyLifeTime, 3600);
  EXPECT_EQ(g_BoosterInfos[2].nCount, 9);
  EXPECT_FALSE(app->m_bBGMEnable);
  EXPECT_TRUE(app->m_bEffEnable);
}

TEST_F(AppTest, ShortLongAndNonNumericLists) {
  std::string longList;
  for (int i = 0; i < 200; ++i) longList += std::to_string(i + 1) + ",";
  launchWith([&](eng::SettingsStore& s) {
    s.setString("BoosterCount", "3,0,2");
    s.setString("HighScore", "5,x,,7,");
    s.setString("LevelStars", longList);
    s.setInt("AvailableLevelIndex", 200);
  });
  // Boosters past the list keep their built-in count of 0.
  EXPECT_EQ(g_BoosterInfos[0].nCount, 3);
  EXPECT_EQ(g_BoosterInfos[1].nCount, 0);
  EXPECT_EQ(g_BoosterInfos[2].nCount, 2);
  EXPECT_EQ(g_BoosterInfos[3].nCount, 0);
  EXPECT_EQ(g_BoosterInfos[4].nCount, 0);
  // Empty pieces are dropped, a non-number reads 0, the rest stay as they were.
  EXPECT_EQ(g_nHighScore[0], 5);
  EXPECT_EQ(g_nHighScore[1], 0);
  EXPECT_EQ(g_nHighScore[2], 7);
  EXPECT_EQ(g_nHighScore[3], 0);
  // Too long: cut at 151 entries.
  EXPECT_EQ(g_nLevelStars[150], 151);
  EXPECT_EQ(g_nLevelStars[151], 0);
  EXPECT_EQ(g_nAvailableLevelIndex, 150);
  EXPECT_EQ(g_nLevelIndex, 150);
}

TEST_F(AppTest, PartialSavesWriteOnlyTheirKey) {
  relaunch();
  g_nCoin = 50;
  g_BoosterInfos[0].nCount = 4;
  app->saveSettingForCoin();
  EXPECT_EQ(reopen().getInt("Coins", -1), 50);
  EXPECT_FALSE(reopen().hasKey("BoosterCount"));
  app->saveSettingForBooster();
  EXPECT_EQ(reopen().getString("BoosterCount", ""), "4,1,1,1,1,");
  EXPECT_FALSE(reopen().hasKey("HighScore"));
}

TEST_F(AppTest, CorruptStoreStartsWithDefaults) {
  { std::ofstream(storePath()) << "garbage"; }
  testing::internal::CaptureStderr();
  relaunch();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("kept as"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(g_BoosterInfos[0].nCount, 1);
  EXPECT_TRUE(std::filesystem::exists(storePath() + ".bad-1"));
}

TEST_F(AppTest, DestructionSaves) {
  relaunch();
  g_nCoin = 77;
  app.reset();
  EXPECT_EQ(reopen().getInt("Coins", 0), 77);
}

TEST_F(AppTest, AFailingSaveIsReportedOnce) {
  relaunch();
  std::filesystem::remove(storePath());
  std::filesystem::create_directory(storePath());  // the store's name is taken by a folder
  std::filesystem::create_directory(storePath() + "/x");
  testing::internal::CaptureStderr();
  app->saveSetting();
  app->saveSettingForCoin();
  app->saveSettingForBooster();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("settings not saved"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(storePath()));
  std::filesystem::remove_all(storePath());
}

// Saves from before stars fed the star box: no "StarCount" or 0 starts from
// the stars already earned; a stored count is kept as it is.
TEST_F(AppTest, TheStarCountOfOlderSavesStartsFromTheStarsEarned) {
  struct Case {
    const char* name;
    bool stored;
    int count;
    int expected;
  } cases[] = {
      {"no count", false, 0, 7},
      {"count 0", true, 0, 7},
      {"count 40", true, 40, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.reset();  // its closing save would write over the store filled below
    std::filesystem::remove(storePath());
    launchWith([&c](eng::SettingsStore& s) {
      // Levels 1..3 with 3, 2 and 2 stars.
      s.setString("LevelStars", "0,3,2,2,");
      if (c.stored) s.setInt("StarCount", c.count);
    });
    EXPECT_EQ(g_nStarCount, c.expected);
  }
}

TEST_F(AppTest, TheHintSwitchIsStoredAndOlderSavesKeepHintsOn) {
  launchWith([](eng::SettingsStore&) {});
  EXPECT_TRUE(g_bEnableHint);
  g_bEnableHint = false;
  app->saveSetting();
  relaunch();
  EXPECT_FALSE(g_bEnableHint);
}

TEST_F(AppTest, LessonsShownAreSavedAloneAndReadBack) {
  relaunch();
  EXPECT_EQ(g_strTaughtLessons, "");
  g_nCoin = 12;
  markLessonTaught("swap");
  markLessonTaught("ice");
  markLessonTaught("swap");  // once only
  app->saveSettingForLessons();
  EXPECT_EQ(reopen().getString("TaughtLessons", ""), "swap,ice,");
  EXPECT_FALSE(reopen().hasKey("Coins"));
  relaunch();
  EXPECT_TRUE(lessonTaught("ice"));
  EXPECT_FALSE(lessonTaught("walls"));
}
