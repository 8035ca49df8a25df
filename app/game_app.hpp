#pragma once
// The application object: loads and stores the player state, owns the sound
// switches and the music channel, and queues work for the main thread.
//
// Entry for the desktop executable and headless runs:
//   GameApp app;                        // sets g_App (one at a time)
//   app.launch(director, options);      // design size, frame interval,
//                                       // settings, seed, resource root,
//                                       // per-frame task queue, and the
//                                       // desktop host when no host is set
//   ... the caller then runs the first scene (no title screen exists yet,
//   so launch opens nothing by itself) ...
//   ~GameApp()                          // saveSetting, audio shut down, g_App = null
// Tests may skip launch: useStore() and soundInit(audio) work without a director.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/sound_ids.hpp"
#include "engine/settings_store.hpp"

namespace eng {
class AudioEngine;
class Director;
}  // namespace eng
class DesktopGift;
class DesktopHost;

struct LaunchOptions {
  int level = 0;                // 0: none asked for; else start straight into this level
  std::optional<long> seed;     // replaces every seeding from the clock (else GLACEY_SEED)
  std::string dataDir;          // stored settings folder (else GLACEY_DATA_DIR, XDG, home)
  std::string resDir;           // folder holding Glacey_res/ ("" = working directory)
  std::string analyticsFile;    // desktop host: append analytics events here ("" = nowhere)
};

class GameApp {
 public:
  GameApp();
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Sets up the director and the player state; true on success.
  bool launch(eng::Director& director, const LaunchOptions& options);
  eng::Director* director() const { return m_pDirector; }
  // The host launch installed (null when a host was already set, e.g. by a
  // test); screens set its exit question.
  DesktopHost* desktopHost() const { return m_pDesktopHost.get(); }

  // Opens the store in `dataDir` (resolved as for --data-dir) and loads the
  // player state from it; launch calls this.
  void useStore(const std::string& dataDir);
  eng::SettingsStore& settings() { return m_store; }
  // For the player, once: what of the stored progress could not be read
  // and where its damaged copy is. Empty when the store read cleanly.
  std::string takeStoreNotice() { return std::exchange(m_storeNotice, {}); }

  void loadSetting();
  void saveSetting();
  void saveSettingForBooster();
  void saveSettingForCoin();
  void saveSettingForLessons();  // "TaughtLessons" only, flushed at once

  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

  // Sound.
  void soundInit();                       // the director's backend audio
  void soundInit(eng::AudioEngine& audio); // a given player (tests)
  void playBGM(_BGM_ID id, bool loop);
  void stopBGM();
  void setBGMEnable(bool enable);
  void setEffEnable(bool enable);
  // time: the caller's clock in seconds, or -1 for no throttling.
  void playEff(_EFFECT_ID id, float time);
  void initSoundTime();

  // Something the player should know (a rejected level, for instance): one
  // line on stderr and a toast through the host.
  void reportProblem(const std::string& message);

  // Called (main thread) whenever coins changed outside the screen showing
  // them, e.g. by a rewarded video; the open coin dialog sets it and clears it.
  void setCoinListener(std::function<void()> listener) { m_coinListener = std::move(listener); }
  void notifyCoinsChanged();

  // Thread-safe: `task` runs on the main thread at the start of the next frame.
  static void runOnMainThread(std::function<void()> task);
  // Runs the queued tasks; the per-frame callback of launch calls it.
  static void runPendingTasks();

  bool m_bBGMEnable = true;
  bool m_bEffEnable = true;
  eng::AudioEngine* m_pAudio = nullptr;  // not owned, must outlive the app; null until soundInit
  int m_nCurBGM = -1;

 private:
  void flushStore();

  eng::Director* m_pDirector = nullptr;
  bool m_bSaveErrorReported = false;
  eng::SettingsStore m_store;
  bool m_bStoreOpen = false;
  std::string m_storeNotice;
  float m_prevSoundTime[EFF_COUNT] = {};
  float m_dtSoundDelayTime[EFF_COUNT] = {};
  std::function<void()> m_coinListener;
  std::unique_ptr<DesktopGift> m_pGift;
  std::unique_ptr<DesktopHost> m_pDesktopHost;
};

extern GameApp* g_App;
