// Free gift cool-down of the desktop host.
#include "app/desktop_gift.hpp"

#include <algorithm>

#include "engine/settings_store.hpp"

namespace {
constexpr const char* kGiftTimeKey = "GiftTime";
}

DesktopGift::DesktopGift(eng::SettingsStore& store, std::function<long()> now)
    : m_store(store), m_now(std::move(now)) {}

int DesktopGift::secondsLeft() {
  long last = m_store.getInt(kGiftTimeKey, 0);
  if (last <= 0) return 0;
  const long now = m_now();
  if (now < last) {
    // The clock was set back past the last gift: the cool-down starts again
    // from now, so the wait is one cool-down, not the distance to that stamp.
    last = now;
    m_store.setInt(kGiftTimeKey, static_cast<int>(now));
    m_store.flush();
  }
  return static_cast<int>(std::clamp(last + GIFT_COOLDOWN_SECONDS - now, 0L, static_cast<long>(GIFT_COOLDOWN_SECONDS)));
}

bool DesktopGift::claim() {
  if (secondsLeft() > 0) return false;
  // Not written here: the gift's coins are saved with it, in one write, or a
  // stop in between would keep the gift taken and lose its coins.
  m_store.setInt(kGiftTimeKey, static_cast<int>(m_now()));
  return true;
}
