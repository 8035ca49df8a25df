#pragma once
// Wall-clock seconds for the rules that look at calendar days and weeks
// (daily reward, rate prompt). Tests replace the source.
#include <functional>
#include <string>

// Seconds since the epoch (std::time unless replaced).
long dialogNow();
// nullptr-like empty function restores std::time.
void setDialogClock(std::function<long()> now);
// Local midnight of the day holding `seconds`.
long localMidnight(long seconds);
// A wait as the player reads it: "12:05" under an hour, "1:02:03" above.
std::string formatWait(int seconds);
