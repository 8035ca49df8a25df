// Life refill countdown, shared by the failed and pause dialogs and the map.
#include "dialogs/lives.hpp"

int g_nGeneralLifeTime = 0;
