#pragma once
// The one source of chance: the lrand48 family. A seed override (--seed S or
// GLACEY_SEED) replaces every seeding from the clock, so runs repeat exactly.

// Sets the override; later seedRandomFromClock() calls use it instead of the time.
void setRandomSeedOverride(long seed);
void clearRandomSeedOverride();
// Reads GLACEY_SEED (an integer) when set; false, with `error`, when it is not a number.
bool readRandomSeedFromEnvironment(const char** error = nullptr);
bool hasRandomSeedOverride();

// srand48 with the override when set, else with the calendar clock (dialogNow).
void seedRandomFromClock();
// lrand48() mod n (0 for n <= 0).
long randomBelow(long n);
