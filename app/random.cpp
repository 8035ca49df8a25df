// Seeding of the game's random generator.
#include "app/random.hpp"

#include <cstdlib>

#include "app/text_list.hpp"
#include "dialogs/dialog_clock.hpp"

namespace {
bool g_bSeedOverride = false;
long g_nSeedOverride = 0;
}  // namespace

void setRandomSeedOverride(long seed) {
  g_bSeedOverride = true;
  g_nSeedOverride = seed;
}

void clearRandomSeedOverride() { g_bSeedOverride = false; }

bool readRandomSeedFromEnvironment(const char** error) {
  const char* v = std::getenv("GLACEY_SEED");
  if (!v || !*v) return true;
  char* end = nullptr;
  long seed = std::strtol(v, &end, 10);
  if (*end != '\0') {
    if (error) *error = "GLACEY_SEED is not an integer; ignored";
    return false;
  }
  setRandomSeedOverride(seed);
  return true;
}

bool hasRandomSeedOverride() { return g_bSeedOverride; }

// The calendar clock, not std::time: a recorded session's clock is part of its recording.
void seedRandomFromClock() { srand48(g_bSeedOverride ? g_nSeedOverride : dialogNow()); }

long randomBelow(long n) { return n > 0 ? lrand48() % n : 0; }
