// Number text, angles, piece colours and the star bar steps.
#include <gtest/gtest.h>

#include "app/helpers.hpp"
#include "app/resource_path.hpp"

// 999 and 1000 sit on either side of the first comma. The minus sign does not count towards a
// group of three, so -1234 gives "-1,234".
TEST(Helpers, CommaStr) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{0, "0"}, {5, "5"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {123456, "123,456"},
               {1234567, "1,234,567"}, {-1234, "-1,234"}};
  for (auto c : cases) EXPECT_EQ(getCommaStr(c.n), c.text) << c.n;
}

// The angle runs from the first point to the second, in degrees from +x towards +y, and stays
// non-negative: straight down is 270, not -90. Equal points give 0. The base (2, 3) catches code
// that ignores the first point.
TEST(Helpers, WatchAngle) {
  struct Case {
    float x, y, deg;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 3, 90}, {-1, 0, 180}, {0, -5, 270},
               {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}};
  for (auto c : cases)
    EXPECT_NEAR(watchAngle(eng::Vec2(2, 3), eng::Vec2(2 + c.x, 3 + c.y)), c.deg, 1e-3) << c.x << "," << c.y;
}

TEST(Helpers, CandyColour) {
  auto red = getCandyColor(1);
  EXPECT_FLOAT_EQ(red.r, 213 / 255.0f);
  EXPECT_FLOAT_EQ(red.g, 26 / 255.0f);
  EXPECT_FLOAT_EQ(red.a, 1);
  auto c = getCandyColor(23);  // purple column
  EXPECT_FLOAT_EQ(c.r, 167 / 255.0f);
  EXPECT_FLOAT_EQ(getCandyColor(61).g, 218 / 255.0f);  // yellow pinata
  EXPECT_FLOAT_EQ(getCandyColor(84).b, 251 / 255.0f);  // blue jewel block
  // Types without a colour of their own fall back to opaque white.
  for (int t : {0, 25, 30, 44, 52, 97, 103}) EXPECT_EQ(getCandyColor(t), eng::Color4F(1, 1, 1, 1)) << t;
}

// With a target of 150 each step is worth 25 stars. Partial steps round down, so 149 gives 5, and
// counts past the target stay at 6.
TEST(Helpers, StarBarGrowsInSixSteps) {
  EXPECT_EQ(starBarSteps(0, 150), 0);
  EXPECT_EQ(starBarSteps(25, 150), 1);
  EXPECT_EQ(starBarSteps(149, 150), 5);
  EXPECT_EQ(starBarSteps(150, 150), 6);
  EXPECT_EQ(starBarSteps(200, 150), 6);
  EXPECT_EQ(starBarSteps(3, 0), 6);  // no division by zero
}

TEST(Helpers, ResourcePaths) {
  EXPECT_EQ(getResPath("Glacey_res/pic/ui/widgets/star.png"), "Glacey_res/pic/ui/widgets/star.png");
  setResourceRoot("/data/res/");
  EXPECT_EQ(fullResPath("Glacey_res/levels/1.tmx"), "/data/res/Glacey_res/levels/1.tmx");
  EXPECT_EQ(fullResPath("/abs/x.png"), "/abs/x.png");
  // The root is shared by the whole process, so it is emptied again for later tests; with no root
  // a relative path comes back unchanged.
  setResourceRoot("");
  EXPECT_EQ(fullResPath("Glacey_res/levels/1.tmx"), "Glacey_res/levels/1.tmx");
}
