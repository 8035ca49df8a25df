// GameApp: lifetime, the player state in the stored settings, main-thread tasks.
#include "app/game_app.hpp"

#include <cstdio>
#include <iostream>

#include "app/desktop_gift.hpp"
#include "app/desktop_host.hpp"
#include "app/gg_bridge.hpp"
#include "app/player_state.hpp"
#include "app/text_list.hpp"
#include "engine/audio.hpp"
#include "level/booster_catalogue.hpp"

// Moves the player state between the settings store and the game's global variables, and hands
// work from other threads to the main thread. useStore() opens the store and loads the globals
// from it; the save methods copy globals back and end in flushStore(). saveSetting() writes the
// whole state, while the smaller saves each update a single key. Queued tasks wait in a shared
// list until runPendingTasks() takes them.
GameApp* g_App = nullptr;

namespace {
// Guards g_pendingTasks; held only to add a task or take the list, not while tasks run.
std::mutex g_taskMutex;
std::vector<std::function<void()>> g_pendingTasks;

// Each number is followed by a comma, the last one too: {1, 2} gives "1,2,". The 16-byte buffer
// holds the longest int with its comma and end mark (13 bytes).
std::string listOf(const int* values, int count) {
  std::string s;
  s.reserve(static_cast<size_t>(count) * 4);
  char buf[16];
  for (int i = 0; i < count; ++i) {
    std::snprintf(buf, sizeof buf, "%d,", values[i]);
    s += buf;
  }
  return s;
}
// A path on lines of at most `width` characters, broken after a '/' where
// it can be (it has no spaces for the dialog to wrap at).
std::string breakPath(const std::string& path, size_t width) {
  std::string out, line;
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash + 1;
    std::string part = path.substr(start, end - start);
    start = end;
    // The line is closed before a part that would overflow it. With width 10, "/home/user/data"
    // gives "/home/" and then "user/data", as "/home/user/" would take 11 characters.
    if (!line.empty() && line.size() + part.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += part;
    // A single folder or file name longer than the width has no '/' to break at, so it is cut
    // hard; the rest stays in `line` for the next part to join.
    while (line.size() > width) {
      out += line.substr(0, width) + "\n";
      line.erase(0, width);
    }
  }
  return out + line;
}

}  // namespace

GameApp::GameApp() {
  g_App = this;
  initSoundTime();
}

GameApp::~GameApp() {
  // Without useStore() no state was loaded, so the globals are not written back.
  if (m_bStoreOpen) saveSetting();
  if (m_pAudio) {
    m_pAudio->stopBackgroundMusic();
    m_pAudio->stopAllEffects();
    m_pAudio = nullptr;
  }
  // The desktop host dies with this object's members, so the bridge must drop it first. A host set
  // by someone else is left in place.
  if (m_pDesktopHost && GGBridge::host() == m_pDesktopHost.get()) GGBridge::setHost(nullptr);
  // launch() of another app may have taken g_App over; then it is not cleared.
  if (g_App == this) g_App = nullptr;
}

void GameApp::useStore(const std::string& dataDir) {
  std::string dir = eng::resolveDataDirectory("glacey", dataDir, "GLACEY_DATA_DIR");
  m_store = eng::SettingsStore::open(dir + "/settings.txt");
  m_bStoreOpen = true;
  if (!m_store.loadWarning().empty()) {
    std::cerr << "glacey: " << m_store.loadWarning() << "\n";
    // Kept until takeStoreNotice() hands it to a screen, since no scene may be running yet.
    m_storeNotice = "Part of your progress could not be read.\n";
    m_storeNotice += m_store.damagedCopy().empty()
                         ? "The damaged file could not be moved aside, so nothing will be saved."
                         : "The damaged copy was kept as\n" + breakPath(m_store.damagedCopy(), 34);
  }
  loadSetting();
}

void GameApp::loadSetting() {
  m_bBGMEnable = m_store.getBool("BGM", true);
  m_bEffEnable = m_store.getBool("Effect", true);
  g_nAvailableLevelIndex = m_store.getInt("AvailableLevelIndex", 1);
  if (g_nAvailableLevelIndex > MAX_LEVEL) g_nAvailableLevelIndex = MAX_LEVEL;
  // A stored 0 or negative level would open no level button at all.
  if (g_nAvailableLevelIndex < 1) g_nAvailableLevelIndex = 1;
  // Play resumes at the furthest open level; launch() may replace this afterwards.
  g_nLevelIndex = g_nAvailableLevelIndex;
  g_nPermanantlyLifeTime = m_store.getInt("PermanantlyLifeTime", 0);
  g_nStarTargetCount = m_store.getInt("StarTargetCount", 150);
  g_nCoin = m_store.getInt("Coins", 0);

  auto boosters = componentsSeparatedByString(m_store.getString("BoosterCount", "1,1,1,1,1"), ",");
  // Entries past the end of the array are ignored, and slots without an entry keep the value they
  // had. The two lists below follow the same rule.
  for (size_t i = 0; i < boosters.size() && i < BOOSTER_COUNT; ++i) g_BoosterInfos[i].nCount = toInt(boosters[i]);
  auto scores = componentsSeparatedByString(m_store.getString("HighScore", ""), ",");
  for (size_t i = 0; i < scores.size() && i < STORED_LEVEL_ITEMS; ++i) g_nHighScore[i] = toInt(scores[i]);
  auto stars = componentsSeparatedByString(m_store.getString("LevelStars", ""), ",");
  for (size_t i = 0; i < stars.size() && i < STORED_LEVEL_ITEMS; ++i) g_nLevelStars[i] = toInt(stars[i]);
  // Saves from before stars fed the star box hold no count (or 0): they
  // start from the stars already earned.
  g_nStarCount = m_store.getInt("StarCount", 0);
  if (g_nStarCount <= 0) g_nStarCount = earnedStars();
  g_bEnableHint = m_store.getBool("Hint", true);
  g_strTaughtLessons = m_store.getString("TaughtLessons", "");
}

void GameApp::saveSetting() {
  m_store.setBool("BGM", m_bBGMEnable);
  m_store.setBool("Effect", m_bEffEnable);
  m_store.setInt("AvailableLevelIndex", g_nAvailableLevelIndex);
  m_store.setInt("StarCount", g_nStarCount);
  m_store.setInt("StarTargetCount", g_nStarTargetCount);
  m_store.setInt("Coins", g_nCoin);
  m_store.setInt("PermanantlyLifeTime", g_nPermanantlyLifeTime);
  m_store.setBool("Hint", g_bEnableHint);
  int counts[BOOSTER_COUNT];
  for (int i = 0; i < BOOSTER_COUNT; ++i) counts[i] = g_BoosterInfos[i].nCount;
  m_store.setString("BoosterCount", listOf(counts, BOOSTER_COUNT));
  m_store.setString("HighScore", listOf(g_nHighScore, STORED_LEVEL_ITEMS));
  m_store.setString("LevelStars", listOf(g_nLevelStars, STORED_LEVEL_ITEMS));
  m_store.setString("TaughtLessons", g_strTaughtLessons);
  flushStore();
}

void GameApp::saveSettingForLessons() {
  m_store.setString("TaughtLessons", g_strTaughtLessons);
  flushStore();
}

void GameApp::flushStore() {
  // Every save still tries to write, even after an earlier failure was reported.
  if (m_store.flush()) return;
  // Said once: a read-only data folder would otherwise repeat it on every screen change.
  if (!m_bSaveErrorReported) std::cerr << "glacey: settings not saved: " << m_store.lastError() << "\n";
  m_bSaveErrorReported = true;
}

// Stores the booster counts without picking up other globals that have changed since the last full
// save.
void GameApp::saveSettingForBooster() {
  int counts[BOOSTER_COUNT];
  for (int i = 0; i < BOOSTER_COUNT; ++i) counts[i] = g_BoosterInfos[i].nCount;
  m_store.setString("BoosterCount", listOf(counts, BOOSTER_COUNT));
  flushStore();
}

// The flush also writes keys set earlier but not yet written, such as the gift time from
// DesktopGift::claim(), so the gift and its coins reach the file together.
void GameApp::saveSettingForCoin() {
  m_store.setInt("Coins", g_nCoin);
  flushStore();
}

// The stderr line is written even when no host is set to show the toast.
void GameApp::reportProblem(const std::string& message) {
  std::cerr << "glacey: " << message << "\n";
  GGBridge::showToast(message.c_str());
}

void GameApp::notifyCoinsChanged() {
  if (m_coinListener) m_coinListener();
}

// The task runs later, so whatever it captures must still be alive then.
void GameApp::runOnMainThread(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(g_taskMutex);
  g_pendingTasks.push_back(std::move(task));
}

void GameApp::runPendingTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(g_taskMutex);
    // The list is swapped out so that tasks run without the lock. A task that queues another would
    // otherwise lock the same mutex twice; its new task waits for the next call.
    tasks.swap(g_pendingTasks);
  }
  for (auto& t : tasks) t();
}
