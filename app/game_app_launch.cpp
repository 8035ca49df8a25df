// GameApp on a director: launch, background and foreground.
#include <climits>
#include <iostream>

#include "app/desktop_gift.hpp"
#include "app/desktop_host.hpp"
#include "app/game_app.hpp"
#include "app/gg_bridge.hpp"
#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "dialogs/dialog_clock.hpp"
#include "engine/audio.hpp"
#include "engine/backend.hpp"
#include "engine/director.hpp"
#include "engine/scheduler.hpp"

// Connects the app to a director and follows it into background and foreground. launch() sets the
// screen and resource root, fixes the random seed, loads the player state, and then installs a
// desktop host if none is set. soundInit() without arguments needs the director from launch() and
// does nothing before it.
bool GameApp::launch(eng::Director& director, const LaunchOptions& options) {
  g_App = this;
  m_pDirector = &director;
  director.setDesignResolution(eng::Size(VIRT_WIDTH, VIRT_HEIGHT), eng::ResolutionPolicy::ShowAll);
  director.setAnimationInterval(1.0f / 60.0f);
  if (!options.resDir.empty()) {
    // The game's own path helper and the backend each keep a root, so both must be given the same
    // folder.
    setResourceRoot(options.resDir);
    director.getBackend().setResourceRoot(options.resDir);
  } else {
    setResourceRoot(director.getBackend().getResourceRoot());
  }

  if (options.seed) {
    setRandomSeedOverride(*options.seed);
  } else {
    const char* error = nullptr;
    if (!readRandomSeedFromEnvironment(&error)) std::cerr << "glacey: " << error << "\n";
  }

  useStore(options.dataDir);
  seedRandomFromClock();
  g_nPrevTime = dialogNow();
  // Must follow useStore(), whose load sets g_nLevelIndex. A level of 0 or above MAX_LEVEL keeps
  // the loaded one.
  if (options.level >= 1 && options.level <= MAX_LEVEL) g_nLevelIndex = options.level;

  // With a host already set, neither the desktop host nor the gift is made, and desktopHost()
  // stays null.
  if (!GGBridge::host()) {
    m_pDesktopHost = std::make_unique<DesktopHost>(options.analyticsFile);
    m_pDesktopHost->setToastPresenter(showToastOnScreen);
    m_pGift = std::make_unique<DesktopGift>(m_store, [] { return dialogNow(); });
    m_pDesktopHost->setGift(m_pGift.get());
    GGBridge::setHost(m_pDesktopHost.get());
  }

  // Work queued from other threads (the host's reward report) runs first in each frame.
  director.getScheduler().scheduleUpdate(this, [](float) { GameApp::runPendingTasks(); }, INT_MIN, false);
  return true;
}

void GameApp::applicationDidEnterBackground() {
  if (m_pDirector) m_pDirector->stopAnimation();
  if (m_pAudio) m_pAudio->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
  if (m_pDirector) m_pDirector->startAnimation();
  // Music switched off by the player must stay silent on return.
  if (m_pAudio && m_bBGMEnable) m_pAudio->resumeBackgroundMusic();
}

void GameApp::soundInit() {
  if (m_pDirector) soundInit(m_pDirector->getBackend().audio());
}
