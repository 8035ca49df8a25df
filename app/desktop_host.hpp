#pragma once
// The host services of the desktop game: toasts drawn on screen, analytics
// appended to a file only when asked for, no adverts, the rewarded offer as a
// free gift on a cool-down (DesktopGift), and the game's own exit question
// for the exit window. Rating and promotion windows do nothing.
#include <functional>
#include <string>

#include "app/host_services.hpp"

class DesktopGift;

class DesktopHost : public HostServices {
 public:
  // analyticsFile "" sends events nowhere.
  explicit DesktopHost(std::string analyticsFile = {});

  // Opens the game's exit question; set by the screen that owns it.
  void setExitQuestion(std::function<void()> open) { m_exitQuestion = std::move(open); }
  // Shows toasts; the desktop game passes showToastOnScreen. Without one a
  // toast goes to stderr.
  void setToastPresenter(std::function<void(const std::string&)> show) { m_toastPresenter = std::move(show); }
  // The gift behind the rewarded offer (not owned; null: no offer).
  void setGift(DesktopGift* gift) { m_pGift = gift; }

  void showToast(const std::string& text) override;
  void sendLevelLog(int level, int kind) override;
  bool hasInterstitial() override { return false; }
  // Ready when the gift is; "showing" it takes the gift and reports it
  // through the rewarded-video finish path.
  bool hasRewardVideoAds() override;
  void showRewardVideoAds() override;
  int rewardedGiftSecondsLeft() override;
  bool showsAdverts() override { return false; }
  void delayShowInterstitial(float, int) override {}
  void rateApp() override {}
  void exitAlert() override;
  void showPopWindow() override {}

  // Seconds a toast stays on screen before it fades.
  static constexpr float TOAST_SECONDS = 2.0f;

 private:
  std::string m_analyticsFile;
  std::function<void()> m_exitQuestion;
  DesktopGift* m_pGift = nullptr;
  std::function<void(const std::string&)> m_toastPresenter;
};

// A dark strip with the text near the bottom of the running scene for
// DesktopHost::TOAST_SECONDS, then a fade. Needs a running director.
void showToastOnScreen(const std::string& text);
