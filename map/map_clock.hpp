#pragma once
// Wall-clock seconds for the map's life timers. Tests replace the source.
#include <functional>

// Seconds since the epoch (std::time unless replaced).
long mapNow();
// An empty function restores std::time.
void setMapClock(std::function<long()> now);
