#pragma once
// CandyBlock: one piece on the board (candy, special, cake, obstacle). The
// board owns it as a child node and its object grid holds a second handle;
// the piece reaches the board through GameBoard::g_this.

#include <vector>

#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/types.hpp"

namespace eng {
class Label;
}
class CandyLockGroup;

class CandyBlock : public eng::Sprite {
public:
    static eng::Ref<CandyBlock> create();
    bool init() override;
    ~CandyBlock() override;

    // --- model (piece set-up and predicates) ---
    // Makes this a piece of `type` at cell `index`; `duration` is always 0.
    int initWithIndex(int type, int index, float duration);
    void initTextureOfCandy();
    // Centre of the piece's cell in board units.
    eng::Vec2 getRealPosition() const;
    void runCandyAction(int special);
    void setLockInfo(int count);
    int getLockRemainedCount() const;
    bool isAvailableBrokenByRowCol() const;
    bool isAvailableBrokenByTool() const;
    bool isAvailableBrokenByRocket(bool onlyTrapped) const;

    // --- movement ---
    // Sends the piece to cell `index`. With `path` and no cells the piece is only
    // claimed (registered and marked moving); with cells it travels them.
    void go(int index, float duration, bool path, const std::vector<int>* cells = nullptr);
    // Seconds a path travel of go() takes to reach its second cell: for a new
    // piece, the moment it leaves the spawn cell above the board and enters it.
    static float pathEntryTime(float duration);
    void goResult();
    // While a new piece enters the board it is drawn only below `edge` (board
    // units, the top edge of the first cell it enters), so it slides in from
    // the board's own outline; its arrival ends the clip.
    void setEntryEdge(float edge);
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld,
               const eng::Color4B& inherited) override;
    void swap(CandyBlock* other);
    void swapAndSwap(CandyBlock* other);
    void goFromOutToInOfConveyor(float duration, int fromIndex, int toIndex);
    bool goNewHoneyComb(CandyBlock* from);
    void goNewHoneyCombEnd(CandyBlock* honeycomb);
    void createPath(float dt);

    // --- destruction and decorations ---
    int destroy(float delay);
    void destroySelf();
    int initAnimationOfCandy();
    void addAnimationRowCol(int variant);
    void runCandyRocketAct();
    void destroyByRocket(CandyBlock* target);
    void runCandyRocketActInRocketPad();

    bool m_bMoving = false;
    eng::Label* m_pLockLabel = nullptr;  // child of the piece
    eng::Sprite* m_pMaskMark = nullptr;  // child of the board; removed by destroy
    bool m_bCanFall = true;
    bool m_bBeeReady = true;
    int m_nType = 0;
    int m_nIndex = 0;
    int m_nSpecial = 0;
    int m_nBurstCount = 4;
    std::vector<int> m_arrWallCells;
    std::vector<CandyLockGroup*> m_arrOwnerGroups;

    // Board z-order a piece of `type` is drawn at (its catalogue kind).
    static int kindOf(int type);

protected:
    int m_nLockCount = -1;  // what the lock label shows
    bool m_bEntryClip = false;
    float m_fEntryEdge = 0;
    // Position of the lower-left corner of cell `index`.
    static eng::Vec2 cellCorner(int index);
    void placeMaskMark();
};
