#pragma once
// The engine's small value types in one include.

#include "engine/affine_transform.hpp"
#include "engine/blend_func.hpp"
#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/size.hpp"
#include "engine/vec2.hpp"
