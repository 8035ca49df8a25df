#pragma once
// The piece catalogue: every piece type with its image, score, the type it
// turns into when hit, whether it can be hit, and its board layer; plus the
// colour rules that decide which pieces match.
#include <string>

enum CANDY_TYPE {
  CANDY_NONE = 0,
  CANDY_RED = 1,
  CANDY_YELLOW = 2,
  CANDY_BLUE = 3,
  CANDY_ORANGE = 4,
  CANDY_GREEN = 5,
  CANDY_PURPLE = 6,
  CANDY_RED_ROW = 7,
  CANDY_RED_COLUMN = 8,
  CANDY_RED_CROSS = 9,
  CANDY_YELLOW_ROW = 10,
  CANDY_YELLOW_COLUMN = 11,
  CANDY_YELLOW_CROSS = 12,
  CANDY_BLUE_ROW = 13,
  CANDY_BLUE_COLUMN = 14,
  CANDY_BLUE_CROSS = 15,
  CANDY_ORANGE_ROW = 16,
  CANDY_ORANGE_COLUMN = 17,
  CANDY_ORANGE_CROSS = 18,
  CANDY_GREEN_ROW = 19,
  CANDY_GREEN_COLUMN = 20,
  CANDY_GREEN_CROSS = 21,
  CANDY_PURPLE_ROW = 22,
  CANDY_PURPLE_COLUMN = 23,
  CANDY_PURPLE_CROSS = 24,
  CANDY_CAKE_0 = 25,
  CANDY_CAKE_1 = 26,
  CANDY_CAKE_2 = 27,
  CANDY_CAKE_3 = 28,
  CANDY_ROCKET = 29,
  CANDY_COLOR_WIPE = 30,
  CANDY_SANDWICH_0 = 31,
  CANDY_SANDWICH_1 = 32,
  CANDY_SANDWICH_2 = 33,
  CANDY_SANDWICH_3 = 34,
  CANDY_SANDWICH_4 = 35,
  CANDY_CANDLE = 36,
  CANDY_CANDLE_LIT = 37,
  CANDY_WALL_RIGHT_1 = 38,
  CANDY_WALL_TOP_1 = 39,
  CANDY_WALL_RIGHT_2 = 40,
  CANDY_WALL_TOP_2 = 41,
  CANDY_WALL_RIGHT_FIXED = 42,
  CANDY_WALL_TOP_FIXED = 43,
  CANDY_COVER_1 = 44,
  CANDY_COVER_2 = 45,
  CANDY_FISH_1 = 46,
  CANDY_FISH_2 = 47,
  CANDY_MASK_1 = 48,
  CANDY_MASK_2 = 49,
  CANDY_MASK_3 = 50,
  CANDY_LOCK_BACK = 51,
  CANDY_LOCK_RED = 52,
  CANDY_LOCK_YELLOW = 53,
  CANDY_LOCK_BLUE = 54,
  CANDY_LOCK_ORANGE = 55,
  CANDY_LOCK_GREEN = 56,
  CANDY_LOCK_PURPLE = 57,
  CANDY_PINATA_RED_1 = 58,
  CANDY_PINATA_RED_2 = 59,
  CANDY_PINATA_RED_3 = 60,
  CANDY_PINATA_YELLOW_1 = 61,
  CANDY_PINATA_YELLOW_2 = 62,
  CANDY_PINATA_YELLOW_3 = 63,
  CANDY_PINATA_BLUE_1 = 64,
  CANDY_PINATA_BLUE_2 = 65,
  CANDY_PINATA_BLUE_3 = 66,
  CANDY_PINATA_ORANGE_1 = 67,
  CANDY_PINATA_ORANGE_2 = 68,
  CANDY_PINATA_ORANGE_3 = 69,
  CANDY_PINATA_GREEN_1 = 70,
  CANDY_PINATA_GREEN_2 = 71,
  CANDY_PINATA_GREEN_3 = 72,
  CANDY_PINATA_PURPLE_1 = 73,
  CANDY_PINATA_PURPLE_2 = 74,
  CANDY_PINATA_PURPLE_3 = 75,
  CANDY_JEWEL_BLOCK_RED_1 = 76,
  CANDY_JEWEL_BLOCK_RED_2 = 77,
  CANDY_JEWEL_BLOCK_RED_3 = 78,
  CANDY_JEWEL_BLOCK_YELLOW_1 = 79,
  CANDY_JEWEL_BLOCK_YELLOW_2 = 80,
  CANDY_JEWEL_BLOCK_YELLOW_3 = 81,
  CANDY_JEWEL_BLOCK_BLUE_1 = 82,
  CANDY_JEWEL_BLOCK_BLUE_2 = 83,
  CANDY_JEWEL_BLOCK_BLUE_3 = 84,
  CANDY_JEWEL_BLOCK_ORANGE_1 = 85,
  CANDY_JEWEL_BLOCK_ORANGE_2 = 86,
  CANDY_JEWEL_BLOCK_ORANGE_3 = 87,
  CANDY_JEWEL_BLOCK_GREEN_1 = 88,
  CANDY_JEWEL_BLOCK_GREEN_2 = 89,
  CANDY_JEWEL_BLOCK_GREEN_3 = 90,
  CANDY_JEWEL_BLOCK_PURPLE_1 = 91,
  CANDY_JEWEL_BLOCK_PURPLE_2 = 92,
  CANDY_JEWEL_BLOCK_PURPLE_3 = 93,
  CANDY_SPLITTER_1 = 94,
  CANDY_SPLITTER_2 = 95,
  CANDY_SPLITTER_3 = 96,
  CANDY_CHOCOLATE = 97,
  CANDY_DEAD_WEIGHT = 98,
  CANDY_ROCKET_PAD = 99,
  CANDY_ROCKET_PAD_CHARGED = 100,
  CANDY_ROCKET_LAUNCHER = 101,
  CANDY_HONEYCOMB = 102,
  CANDY_BEE = 103,  CANDY_TYPE_COUNT = 104,
};

// Board layers; kinds 2 and 6 are unused. A piece is drawn with its kind as
// drawing order, so higher kinds draw over lower ones.
enum CANDY_KIND {
  KIND_FISH = 0,
  KIND_COVER = 1,
  KIND_CANDY = 3,
  KIND_BLOCK = 4,
  KIND_MASK = 5,
  KIND_WALL_RIGHT = 7,
  KIND_WALL_TOP = 8,
  KIND_LOCK_BACK = 9,
  KIND_LOCK = 10,
  KIND_BEE = 11,
  KIND_COUNT = 12,
};

struct CandyInfo {
  int nType;
  const char* strImage;  // full path under the resource root; "" for type 0
  int nScore;
  int nNextType;         // type after a hit; 0 = the piece is removed
  bool bBreakable;       // false: hits, blasts and specials leave it alone
  CANDY_KIND nKind;
};

// Indexed by type 0..103; callers pass only catalogue types.
extern const CandyInfo g_CandyInfos[CANDY_TYPE_COUNT];

constexpr bool isCandyType(int type) { return type >= 0 && type < CANDY_TYPE_COUNT; }

// The colour compared for matching, locks and colour wipes: 1..6 for plain
// pieces and their specials, the type number itself for everything else.
constexpr int candyColor(int type) {
  if (type >= CANDY_RED && type <= CANDY_PURPLE) return type;
  if (type >= CANDY_RED_ROW && type <= CANDY_PURPLE_CROSS) return (type - CANDY_RED_ROW) / 3 + 1;
  return type;
}

// Specials 7..24: 0 clears the row, 1 the column, 2 both.
constexpr int specialVariant(int type) { return (type - CANDY_RED_ROW) % 3; }
constexpr bool isStripedType(int type) { return type >= CANDY_RED_ROW && type <= CANDY_PURPLE_CROSS; }
constexpr bool isCakeType(int type) { return type >= CANDY_CAKE_0 && type <= CANDY_CAKE_3; }
constexpr bool isLockType(int type) { return type >= CANDY_LOCK_RED && type <= CANDY_LOCK_PURPLE; }
constexpr int lockColor(int type) { return type - CANDY_LOCK_BACK; }
constexpr bool isPinataType(int type) { return type >= CANDY_PINATA_RED_1 && type <= CANDY_PINATA_PURPLE_3; }
constexpr int pinataColor(int type) { return (type - CANDY_PINATA_RED_1) / 3 + 1; }
constexpr int pinataStage(int type) { return (type - CANDY_PINATA_RED_1) % 3 + 1; }
constexpr bool isJewelBlockType(int type) {
  return type >= CANDY_JEWEL_BLOCK_RED_1 && type <= CANDY_JEWEL_BLOCK_PURPLE_3;
}
constexpr int jewelBlockColor(int type) { return (type - CANDY_JEWEL_BLOCK_RED_1) / 3 + 1; }
constexpr int jewelBlockLayers(int type) { return (type - CANDY_JEWEL_BLOCK_RED_1) % 3 + 1; }
constexpr bool isWallType(int type) { return type >= CANDY_WALL_RIGHT_1 && type <= CANDY_WALL_TOP_FIXED; }
// Even wall types stand on the right edge of their cell, odd ones on the top.
constexpr bool isRightWallType(int type) { return isWallType(type) && type % 2 == 0; }
constexpr bool isSplitterType(int type) { return type >= CANDY_SPLITTER_1 && type <= CANDY_SPLITTER_3; }

// The small variant of a catalogue image: "_s" before the ".png".
std::string smallImagePath(const std::string& image);
