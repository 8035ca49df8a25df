/*
 * Seconds come from a replaceable function held in one static slot; while that is empty, std::time
 * answers.
 */
#include "map/map_clock.hpp"

#include <ctime>

namespace {
std::function<long()>& source() {
  static std::function<long()> now;
  return now;
}
}  // namespace

long mapNow() { return source() ? source()() : static_cast<long>(std::time(nullptr)); }

void setMapClock(std::function<long()> now) { source() = std::move(now); }
