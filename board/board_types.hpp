#pragma once
// Board geometry, direction codes, special states and swap results shared by
// the board and its pieces.

constexpr int BOARD_SIZE = 11;
constexpr int CELL_COUNT = BOARD_SIZE * BOARD_SIZE;
constexpr float CELL_SIZE = 128.0f;

enum {
  DIR_UP = 1,     // index + 11
  DIR_DOWN = 2,   // index - 11
  DIR_LEFT = 3,   // index - 1
  DIR_RIGHT = 4,  // index + 1
};

enum {
  SPECIAL_NONE = 0,
  SPECIAL_ROW = 2,
  SPECIAL_COLUMN = 3,
  SPECIAL_CROSS = 4,
  SPECIAL_COLOR_WIPE = 5,
  SPECIAL_ROCKET = 6,
};

enum {
  SWAP_REFUSED = -1,
  SWAP_NO_MATCH = 0,
  SWAP_MATCH_AT_TARGET = 1,
  SWAP_MATCH_AT_SOURCE = 2,
  SWAP_SPECIAL_COMBO = 3,
};

// m_nMoveState values.
enum {
  MOVE_STATE_IDLE = 0,
  MOVE_STATE_HAMMER = 1,
  MOVE_STATE_PLAYER = 2,
  MOVE_STATE_BONUS = 3,
};

inline int cellCol(int index) { return index % BOARD_SIZE; }
inline int cellRow(int index) { return index / BOARD_SIZE; }
inline int cellIndex(int col, int row) { return row * BOARD_SIZE + col; }
inline bool onBoard(int col, int row) {
  return col >= 0 && col < BOARD_SIZE && row >= 0 && row < BOARD_SIZE;
}
