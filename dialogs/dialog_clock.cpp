// Wall clock of the calendar rules, replaceable by tests.
#include "dialogs/dialog_clock.hpp"

#include <cstdio>
#include <ctime>

namespace {
// Supplies the current time, local midnights and wait texts to the dialogs. The static inside the
// function is built on first use, so the clock works even when called during static
// initialisation.
std::function<long()>& clockSource() {
  static std::function<long()> source;
  return source;
}
}  // namespace

long dialogNow() {
  auto& source = clockSource();
  return source ? source() : static_cast<long>(std::time(nullptr));
}

void setDialogClock(std::function<long()> now) { clockSource() = std::move(now); }

long localMidnight(long seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // A failed conversion, here or in mktime() below, returns the input unchanged.
  if (!localtime_r(&t, &parts)) return seconds;
  parts.tm_hour = 0;
  parts.tm_min = 0;
  parts.tm_sec = 0;
  parts.tm_isdst = -1;  // midnight may fall on the other side of a DST change
  std::time_t midnight = std::mktime(&parts);
  return midnight == static_cast<std::time_t>(-1) ? seconds : static_cast<long>(midnight);
}

std::string formatWait(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // The format switches at the full hour: 3599 reads 59:59 and 3600 reads 1:00:00.
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}
