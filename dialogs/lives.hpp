#pragma once
// Life refill countdown: seconds added for every life lost outside unlimited
// lives (the map counts it down while open).
extern int g_nGeneralLifeTime;

constexpr int LIFE_REFILL_SECONDS = 1800;
