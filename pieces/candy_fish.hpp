#pragma once
// CandyFish: a picture over a rectangle of cells under ice covers. Once no
// cover is left over its cells it leaves grid 0 and swims to its goal icon,
// where it counts for the goal.

#include <vector>

#include "pieces/candy_block.hpp"

class CandyFish : public CandyBlock {
public:
    static eng::Ref<CandyFish> create();
    bool init() override;

    // area: x = first column, y = first row, width/height = last minus first.
    void initWithIndex(int fishNumber, int quarterTurns, eng::Rect area, int key);
    // A faint copy of the fish over the candies on its cells (it lies under
    // them), added to `board` at `z`; it goes when the fish swims up.
    void showThrough(eng::Node* board, int z);
    void checkFishUp();
    void fishUp();

    eng::Vec2 m_ptCenter;
    eng::Rect m_rcArea;
    std::vector<int> m_arrCells;
    int m_nFishKey = 0;
    eng::Ref<eng::Sprite> m_pGlimpse;
    static constexpr uint8_t kGlimpseOpacity = 130;
};
