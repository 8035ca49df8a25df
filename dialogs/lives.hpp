#pragma once
// Lives: five at every launch; a failed level or a restart takes one (none
// while unlimited lives run) and adds LIFE_REFILL_SECONDS to the refill
// countdown g_nGeneralLifeTime; each full LIFE_REFILL_SECONDS counted down
// gives one back. The map shows them and counts down; a level starts only
// with a life left or unlimited lives running.
extern int g_nGeneralLifeTime;

constexpr int MAX_LIVES = 5;
constexpr int LIFE_REFILL_SECONDS = 1800;
// Coins for full lives at once (the out-of-lives dialog).
constexpr int LIFE_REFILL_PRICE = 12;

// Takes one life and adds its refill time, unless unlimited lives run.
void takeLife();
// True when a level may start: unlimited lives run or a life is left.
bool canStartLevel();
// Counts the running countdown (unlimited lives, else the refill) down by
// the time since g_nPrevTime, gives back the lives whose refill time has
// passed and sets g_nPrevTime = now. A clock set back gives nothing back.
void advanceLifeTimers(long now);
// Seconds until the next life comes back; 0 when lives are full.
int secondsToNextLife();
// Buys full lives for LIFE_REFILL_PRICE coins (stored at once); false, and
// nothing changes, when the coins are short.
bool buyLifeRefill();
