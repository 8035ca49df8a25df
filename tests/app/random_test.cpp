// The seed override replaces seeding from the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/random.hpp"

namespace {
// Reseeds before drawing, so two calls give equal lists only if the seeding itself repeats.
std::vector<long> draw() {
  seedRandomFromClock();
  std::vector<long> v;
  for (int i = 0; i < 8; ++i) v.push_back(randomBelow(1000));
  return v;
}
}  // namespace

TEST(Random, OverrideMakesEverySeedingRepeat) {
  setRandomSeedOverride(1234);
  auto a = draw();
  auto b = draw();
  EXPECT_EQ(a, b);
  setRandomSeedOverride(99);
  // Both seeds are fixed, so this comparison gives the same result on every run.
  EXPECT_NE(draw(), a);
  clearRandomSeedOverride();
  EXPECT_FALSE(hasRandomSeedOverride());
  EXPECT_EQ(randomBelow(0), 0);
}

TEST(Random, SeedFromEnvironment) {
  setenv("GLACEY_SEED", "77", 1);
  EXPECT_TRUE(readRandomSeedFromEnvironment());
  EXPECT_TRUE(hasRandomSeedOverride());
  auto a = draw();
  setRandomSeedOverride(77);
  EXPECT_EQ(draw(), a);
  // Cleared first, so the check after the bad value "7x" shows that a failed read sets no
  // override, rather than finding the old one.
  clearRandomSeedOverride();
  setenv("GLACEY_SEED", "7x", 1);
  const char* error = nullptr;
  EXPECT_FALSE(readRandomSeedFromEnvironment(&error));
  EXPECT_NE(error, nullptr);
  EXPECT_FALSE(hasRandomSeedOverride());
  unsetenv("GLACEY_SEED");
}
