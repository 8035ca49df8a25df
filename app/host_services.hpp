#pragma once
// What the host platform offers the game: toasts, analytics, adverts,
// rating and the exit and promotion windows. The desktop implementation is
// DesktopHost, the one for a Java host JniHost (app/jni/); tests use
// scripted hosts.
#include <string>

class HostServices {
 public:
  virtual ~HostServices() = default;
  virtual void showToast(const std::string& text) = 0;
  // kind 0: level started, 1: won, 2: failed
  virtual void sendLevelLog(int level, int kind) = 0;
  virtual bool hasInterstitial() = 0;
  virtual bool hasRewardVideoAds() = 0;
  virtual void showRewardVideoAds() = 0;
  virtual void delayShowInterstitial(float delaySeconds, int kind) = 0;
  virtual void rateApp() = 0;
  virtual void exitAlert() = 0;
  virtual void showPopWindow() = 0;

  // Hosts without videos may give the rewarded offer as a free gift on a
  // cool-down: seconds until it is ready (0: ready), or -1 for a host whose
  // offer is a video.
  virtual int rewardedGiftSecondsLeft() { return -1; }
  // False for a host that never shows adverts (the coin shop then leaves
  // the advert offer out instead of answering "Ads not yet." for ever).
  virtual bool showsAdverts() { return true; }
};
