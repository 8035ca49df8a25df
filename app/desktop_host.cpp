// Desktop host: analytics lines and the exit question.
#include "app/desktop_host.hpp"

#include <ctime>
#include <fstream>
#include <iostream>

#include "app/desktop_gift.hpp"
#include "app/gg_bridge.hpp"

// Answers the game's host calls from optional parts: a file name, two callbacks and a gift. With
// none of them set, events are dropped, toasts go to stderr and no rewarded offer is made.
DesktopHost::DesktopHost(std::string analyticsFile) : m_analyticsFile(std::move(analyticsFile)) {}

void DesktopHost::sendLevelLog(int level, int kind) {
  if (m_analyticsFile.empty()) return;
  static const char* kinds[] = {"start", "win", "fail"};
  // Opened for each event in append mode, so lines of earlier runs stay.
  std::ofstream out(m_analyticsFile, std::ios::app);
  if (!out) {
    std::cerr << "glacey: cannot append to analytics file " << m_analyticsFile << "\n";
    return;
  }
  // A kind outside 0 to 2 is written as "event": level 5 with kind 7 gives "level 5 event 7" and
  // the epoch seconds.
  out << "level " << level << " " << (kind >= 0 && kind <= 2 ? kinds[kind] : "event") << " " << kind << " "
      << static_cast<long>(std::time(nullptr)) << "\n";
}

void DesktopHost::showToast(const std::string& text) {
  if (m_toastPresenter) m_toastPresenter(text);
  else std::cerr << "glacey: " << text << "\n";
}

void DesktopHost::exitAlert() {
  if (m_exitQuestion) m_exitQuestion();
}

bool DesktopHost::hasRewardVideoAds() { return m_pGift && m_pGift->secondsLeft() == 0; }

void DesktopHost::showRewardVideoAds() {
  if (m_pGift && m_pGift->claim()) GGBridge::rewardedVideoFinished();
}

int DesktopHost::rewardedGiftSecondsLeft() { return m_pGift ? m_pGift->secondsLeft() : -1; }
