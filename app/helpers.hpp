#pragma once
// Small helpers shared by the screens: number text, direction angles and
// piece colours. (List splitting: text_list.hpp; resource paths: resource_path.hpp;
// node builders: node_helpers.hpp.)
#include <string>

#include "engine/color.hpp"
#include "engine/vec2.hpp"

// n with "," between groups of three digits: 1234567 -> "1,234,567".
std::string getCommaStr(int n);
// Direction from `from` to `to` in degrees counter-clockwise from +x, in [0, 360).
float watchAngle(const eng::Vec2& from, const eng::Vec2& to);
// Display colour of a piece type's colour (white for types without one).
eng::Color4F getCandyColor(int type);
// Fill steps (0..6) of the star-progress bar: grows in sixths, full at the target.
int starBarSteps(int starCount, int starTarget);
