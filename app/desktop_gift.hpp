#pragma once
// The desktop's answer to the rewarded video: no videos to watch, so the
// offer is a free gift of the video's coins once every GIFT_COOLDOWN_SECONDS.
// The time of the last gift is stored ("GiftTime"), so the wait holds across
// launches; a clock set back restarts the cool-down from the new time.
#include <functional>

namespace eng {
class SettingsStore;
}

constexpr int GIFT_COOLDOWN_SECONDS = 30 * 60;

class DesktopGift {
 public:
  // `store` must outlive the gift; `now` gives seconds since the epoch.
  DesktopGift(eng::SettingsStore& store, std::function<long()> now);

  // Seconds until the next gift; 0 when one is ready.
  int secondsLeft();
  // Takes the gift when it is ready: sets the time and returns true. The
  // store is written by the save of the gift's coins that follows.
  bool claim();

 private:
  eng::SettingsStore& m_store;
  std::function<long()> m_now;
};
