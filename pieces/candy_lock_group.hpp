#pragma once
// CandyLockGroup: cells chained together by lock backs and the coloured locks
// that hold them. Minimal for now: it collects its lock backs and locks and
// breaks when its last lock is counted down; the chain pictures and the break
// effect belong to the obstacles work.

#include <vector>

#include "pieces/candy_block.hpp"

class CandyLockGroup : public CandyBlock {
public:
    static eng::Ref<CandyLockGroup> create();
    bool init() override;

    void addLockBack(int col, int row);
    // Counts a destroyed piece of `type`; true when no lock is left.
    bool checkLockBreak(int type);
    void lockBreak();
    void destroyMyLockBack(CandyBlock* lockBack);

    std::vector<eng::Ref<CandyBlock>> m_arrLocks;
    std::vector<eng::Ref<CandyBlock>> m_arrLockBacks;
};
