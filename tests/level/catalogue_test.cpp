// Catalogue and booster table: rows, colour rules and degrade chains.
#include <gtest/gtest.h>

#include "level/booster_catalogue.hpp"
#include "level/candy_catalogue.hpp"

// Checks the fixed candy and booster tables and the functions that derive colour, variant, stage
// and layers from a candy type. The code looks rows up by type number, so each row must sit at its
// own index and each next type must be a valid index too. The tests only read the tables and need
// no set-up or order.
TEST(Catalogue, RowsAreIndexedByTypeAndChainsStayInTheTable) {
  for (int t = 0; t < CANDY_TYPE_COUNT; ++t) {
    EXPECT_EQ(g_CandyInfos[t].nType, t);
    EXPECT_TRUE(isCandyType(g_CandyInfos[t].nNextType)) << t;
    EXPECT_NE(g_CandyInfos[t].nKind, 2) << t;
    EXPECT_NE(g_CandyInfos[t].nKind, 6) << t;
    if (t > 0) {
      EXPECT_EQ(std::string(g_CandyInfos[t].strImage).rfind("Glacey_res/pic/jewels_common/", 0), 0u) << t;
    }
  }
  EXPECT_STREQ(g_CandyInfos[0].strImage, "");
  // Pinata hits cycle and never remove the piece.
  for (int t = CANDY_PINATA_RED_1; t <= CANDY_PINATA_PURPLE_3; ++t) {
    int next = g_CandyInfos[t].nNextType;
    EXPECT_NE(next, 0);
    EXPECT_EQ(pinataColor(next), pinataColor(t));
    // Stages run 1, 2, 3 and back to 1: stage 2 gives 2 % 3 + 1 = 3, and stage 3 gives 3 % 3 + 1 =
    // 1.
    EXPECT_EQ(pinataStage(next), pinataStage(t) % 3 + 1);
  }
  EXPECT_EQ(g_CandyInfos[CANDY_SANDWICH_4].nNextType, CANDY_SANDWICH_3);
  EXPECT_EQ(g_CandyInfos[CANDY_SANDWICH_0].nNextType, 0);
  for (int t = 0; t < CANDY_TYPE_COUNT; ++t) {
    // Compared for every type, so a type that wrongly becomes unbreakable fails just as one that
    // wrongly becomes breakable.
    bool unbreakable = t == 0 || t == 37 || t == 42 || t == 43 || t == 100 || t == 101;
    EXPECT_EQ(g_CandyInfos[t].bBreakable, !unbreakable) << t;
  }
  EXPECT_EQ(g_CandyInfos[CANDY_WALL_RIGHT_2].nKind, KIND_WALL_RIGHT);
  EXPECT_EQ(g_CandyInfos[CANDY_BEE].nKind, KIND_BEE);
  EXPECT_EQ(g_CandyInfos[CANDY_SPLITTER_2].nKind, KIND_CANDY);
  EXPECT_EQ(g_CandyInfos[CANDY_CHOCOLATE].nKind, KIND_BLOCK);
}

TEST(Catalogue, ColourRules) {
  struct Case {
    // Types 7 to 24 come in threes for each colour: 9 gives (9 - 7) / 3 + 1 = 1, 10 gives 2 and 24
    // gives 6. The other types listed are their own colour.
    int type, colour;
  } cases[] = {{1, 1}, {6, 6}, {7, 1}, {9, 1}, {10, 2}, {24, 6}, {25, 25}, {52, 52}, {58, 58}, {0, 0}};
  for (auto c : cases) EXPECT_EQ(candyColor(c.type), c.colour) << c.type;
  EXPECT_EQ(specialVariant(CANDY_RED_ROW), 0);
  EXPECT_EQ(specialVariant(CANDY_BLUE_COLUMN), 1);
  EXPECT_EQ(specialVariant(CANDY_PURPLE_CROSS), 2);
  EXPECT_EQ(lockColor(CANDY_LOCK_GREEN), 5);
  EXPECT_EQ(jewelBlockColor(CANDY_JEWEL_BLOCK_BLUE_3), 3);
  EXPECT_EQ(jewelBlockLayers(CANDY_JEWEL_BLOCK_BLUE_3), 3);
  EXPECT_TRUE(isRightWallType(CANDY_WALL_RIGHT_FIXED));
  EXPECT_FALSE(isRightWallType(CANDY_WALL_TOP_1));
  EXPECT_EQ(smallImagePath("Glacey_res/pic/jewels_common/jewel_0.png"), "Glacey_res/pic/jewels_common/jewel_0_s.png");
}

// Boosters are looked up by id, so id and position must agree. The prices are in that same order.
TEST(Boosters, TableAsBuilt) {
  const int prices[] = {9, 12, 12, 15, 7};
  for (int i = 0; i < BOOSTER_COUNT; ++i) {
    EXPECT_EQ(g_BoosterInfos[i].nId, i);
    EXPECT_EQ(g_BoosterInfos[i].nPrice, prices[i]);
  }
  EXPECT_STREQ(g_BoosterInfos[BOOSTER_MOVES].strName, "Moves +5 ");
}
