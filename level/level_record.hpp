#pragma once
// What a level file holds for the board: tile grids indexed [column][row]
// (row 0 at the bottom, -1 where the file has no tile), the colour weights
// of new pieces and the target lists of rockets and splitters.
#include <cstddef>
#include <vector>

constexpr int LEVEL_GRID_SIZE = 11;
constexpr int LEVEL_LOCK_LAYERS = 30;
constexpr int LEVEL_WEIGHT_COUNT = 100;
// Longest property value a level may hold (its lists are far shorter).
constexpr size_t LEVEL_MAX_PROPERTY_BYTES = 4096;

using LevelGrid = int[LEVEL_GRID_SIZE][LEVEL_GRID_SIZE];

struct LevelRecord {
  LevelGrid nBlocks;
  LevelGrid nConveyor;
  LevelGrid nConveyorInOut;
  LevelGrid nJewels;
  LevelGrid nWallRight;
  LevelGrid nWallTop;
  LevelGrid nCovers;
  LevelGrid nMasks;
  LevelGrid nChannels;
  LevelGrid nBottom;
  LevelGrid nLockBack[LEVEL_LOCK_LAYERS];
  int nLockBackCount = 0;
  LevelGrid nBees;
  int nColorWeights[LEVEL_WEIGHT_COUNT];  // entry i weighs type i + 1
  // 0: rocket main targets (piece types); 1, 2: splitter target rectangles
  // of types 95 and 96, four ints each (first col, first row, last col, last row).
  std::vector<int> arrTargets[3];

  LevelRecord();
};
