// Number text, angles and piece colours.
#include "app/helpers.hpp"

#include <cmath>

#include "level/candy_catalogue.hpp"

// Turns numbers, directions, piece types and star counts into values the screens can show. The
// functions keep no changing state and do not depend on one another.
std::string getCommaStr(int n) {
  // Widened before negating, because the lowest int has no positive int counterpart.
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 1234567 commas go in where 6 and 3 digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

float watchAngle(const eng::Vec2& from, const eng::Vec2& to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  if (dx == 0 && dy == 0) return 0;
  if (dx == 0) return dy > 0 ? 90.0f : 270.0f;
  // The division loses the quadrant, so it is restored below: (-1, 1) gives -45 + 180 = 135, and
  // (1, -1) gives -45 + 360 = 315.
  float deg = static_cast<float>(std::atan(dy / dx) * 180.0 / M_PI);
  if (dx < 0) deg += 180;
  else if (dy < 0) deg += 360;
  return deg;
}

eng::Color4F getCandyColor(int type) {
  static const unsigned char rgb[6][3] = {{213, 26, 0}, {255, 218, 0}, {17, 174, 251},
                                          {250, 90, 0}, {49, 198, 15}, {167, 1, 249}};
  int colour = 0;
  if (type >= CANDY_RED && type <= CANDY_PURPLE_CROSS) colour = candyColor(type);
  else if (isPinataType(type)) colour = pinataColor(type);
  else if (isJewelBlockType(type)) colour = jewelBlockColor(type);
  // Colours count from 1; 0 means none was found.
  if (colour < 1 || colour > 6) return eng::Color4F(1, 1, 1, 1);
  const auto* c = rgb[colour - 1];
  return eng::Color4F(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1);
}

int starBarSteps(int starCount, int starTarget) {
  if (starTarget <= 0 || starCount >= starTarget) return 6;  // a zero target would divide by zero
  // Rounds down: 149 of 150 stars gives 5 steps.
  return starCount * 6 / starTarget;
}
