#pragma once
// Every action in one include.

#include "engine/action.hpp"
#include "engine/action_composite.hpp"
#include "engine/action_ease.hpp"
#include "engine/action_instant.hpp"
#include "engine/action_interval.hpp"
#include "engine/animate.hpp"
