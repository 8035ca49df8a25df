// Lives and their refill countdown, shared by the failed, pause, start and
// out-of-lives dialogs and the map.
#include "dialogs/lives.hpp"

#include <algorithm>
#include <climits>

#include "app/game_app.hpp"
#include "app/player_state.hpp"

// A single countdown covers all missing lives: takeLife() adds a full refill period to it, and
// advanceLifeTimers() returns lives by comparing how many the countdown owes before and after time
// passes. Whoever changes g_nLife must keep this countdown in step, as buyLifeRefill() does by
// clearing it.
int g_nGeneralLifeTime = 0;

namespace {
// Lives still owed by a refill countdown of `seconds`.
int livesOwed(int seconds) { return seconds <= 0 ? 0 : (seconds + LIFE_REFILL_SECONDS - 1) / LIFE_REFILL_SECONDS; }
}  // namespace

void takeLife() {
  if (g_nPermanantlyLifeTime > 0) return;
  g_nGeneralLifeTime += LIFE_REFILL_SECONDS;
  g_nLife -= 1;
}

bool canStartLevel() { return g_nPermanantlyLifeTime > 0 || g_nLife > 0; }

void advanceLifeTimers(long now) {
  const long elapsed = std::clamp(now - g_nPrevTime, 0L, static_cast<long>(INT_MAX));
  g_nPrevTime = now;
  const auto countDown = [elapsed](int& seconds) {
    seconds = static_cast<int>(std::max(0L, static_cast<long>(seconds) - elapsed));
  };
  // The refill countdown stands still while unlimited lives run, and time left over when they end
  // is not carried into it.
  if (g_nPermanantlyLifeTime > 0) {
    countDown(g_nPermanantlyLifeTime);
    return;
  }
  if (g_nGeneralLifeTime < 0) g_nGeneralLifeTime = 0;
  // Owed lives round up: 3600 seconds owe 2, 3500 still owe 2, and 1800 owe 1, at which point one
  // life comes back.
  const int owedBefore = livesOwed(g_nGeneralLifeTime);
  countDown(g_nGeneralLifeTime);
  g_nLife = std::min(MAX_LIVES, g_nLife + owedBefore - livesOwed(g_nGeneralLifeTime));
}

int secondsToNextLife() {
  if (g_nLife >= MAX_LIVES || g_nGeneralLifeTime <= 0) return 0;
  // Subtracting 1 first makes a full period read as 1800 and not 0: 3600 gives 1800, 1801 gives 1.
  return (g_nGeneralLifeTime - 1) % LIFE_REFILL_SECONDS + 1;
}

bool buyLifeRefill() {
  if (g_nCoin < LIFE_REFILL_PRICE) return false;
  g_nCoin -= LIFE_REFILL_PRICE;
  g_nLife = MAX_LIVES;
  g_nGeneralLifeTime = 0;
  if (g_App) g_App->saveSettingForCoin();
  return true;
}
