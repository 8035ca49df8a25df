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
};
