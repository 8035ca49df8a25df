// Host bridge: forwards to the HostServices in use, if any.
#include "app/gg_bridge.hpp"

#include <atomic>

#include "app/ads_control.hpp"
#include "app/game_app.hpp"
#include "app/host_services.hpp"
#include "app/player_state.hpp"

namespace {
// Not owned; null means no host. Each forwarder reads it once into a local, so the test and the
// call use the same pointer. The atomic covers the pointer alone, not the lifetime of the host.
std::atomic<HostServices*> g_pHost{nullptr};
}

void GGBridge::setHost(HostServices* host) { g_pHost = host; }
HostServices* GGBridge::host() { return g_pHost; }

void GGBridge::showToast(const char* text) {
  // Building a std::string from a null pointer is undefined, so null becomes an empty text.
  if (auto* h = host()) h->showToast(text ? text : "");
}
void GGBridge::sendUMEvent(int level, int kind) {
  if (auto* h = host()) h->sendLevelLog(level, kind);
}
bool GGBridge::hasInterstitialAd() {
  auto* h = host();
  return h && h->hasInterstitial();
}
bool GGBridge::hasRewardVideoAds() {
  auto* h = host();
  return h && h->hasRewardVideoAds();
}
void GGBridge::showRewardVideoAds() {
  if (auto* h = host()) h->showRewardVideoAds();
}
void GGBridge::delayShowInterstitialAd(float delaySeconds, int kind) {
  if (auto* h = host()) h->delayShowInterstitial(delaySeconds, kind);
}
void GGBridge::rateApp() {
  if (auto* h = host()) h->rateApp();
}
void GGBridge::exitCP() {
  if (auto* h = host()) h->exitAlert();
}
void GGBridge::showPopWindow() {
  if (auto* h = host()) h->showPopWindow();
}

int GGBridge::rewardedGiftSecondsLeft() {
  auto* h = host();
  // 0 would mean a gift is ready, so a missing host answers -1.
  return h ? h->rewardedGiftSecondsLeft() : -1;
}
bool GGBridge::showsAdverts() {
  auto* h = host();
  return h && h->showsAdverts();
}

void GGBridge::rewardedVideoFinished() {
  // May come from a host thread: the coins, the store and any open coin
  // dialog belong to the main thread.
  GameApp::runOnMainThread([] {
    // The coins count even when no app exists; only saving and notifying need one.
    g_nCoin += REWARD_VIDEO_COINS;
    if (g_App) {
      // Saved before the listener runs, so the new total is already handed to the store when a
      // dialog updates.
      g_App->saveSettingForCoin();
      g_App->notifyCoinsChanged();
    }
  });
}

void AdsControl::delayFullAds(float delaySeconds, int kind) { GGBridge::delayShowInterstitialAd(delaySeconds, kind); }
