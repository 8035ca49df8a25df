#pragma once
// CandyLockGroup: cells chained together by lock backs and the coloured locks
// that hold them. The group has no picture of its own; it is the parent of the
// chain sprites along its border. When its last lock is counted down the
// chains fly apart and the lock backs no other group holds disappear.

#include <vector>

#include "pieces/candy_block.hpp"

class CandyLockGroup : public CandyBlock {
public:
    static eng::Ref<CandyLockGroup> create();
    bool init() override;
    ~CandyLockGroup() override;

    // Adds a cell of the group (its lock back and lock); m_nType holds the
    // group's layer number, which tells the group's own cells from others.
    void addLockBack(int col, int row);
    // Counts a destroyed piece of `type`; true when no lock is left.
    bool checkLockBreak(int type);
    void lockBreak();
    void destroyMyLockBack(CandyBlock* lockBack);

    std::vector<eng::Ref<CandyBlock>> m_arrLocks;
    std::vector<eng::Ref<CandyBlock>> m_arrLockBacks;
    // Fragments of the break effect, ten per chained side (effect layer children).
    std::vector<eng::Ref<eng::Sprite>> m_arrChainPieces;
};
