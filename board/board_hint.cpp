// GameBoard hints: after five idle seconds the pieces of the best move pulse
// and sparkle until the player touches the board.

#include <cstdlib>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"

using eng::Vec2;

// Once the board has been idle long enough, each swap is tried through canSwapCandy, which leaves
// the candies concerned in g_pDeletedCandys; the swap with the longest list wins. showMsgHint
// animates the chosen pieces and remembers them in m_pHintNodes, and stopHint uses that list to
// put them back. stopHint also runs at the start of a touch and before a new search.
void GameBoard::HintManage() {
    GameScreenLink* screen = gameScreen();
    if (m_dDelay > 0 || m_fTouchDelay > 0 || m_fIdleTime <= 5.0f || !board_internal::hintsEnabled() || !screen ||
        screen->isBonusPhase() || screen->gameState() != 1 || board_internal::gamePaused() ||
        board_internal::gameOver())
        return;
    // This also resets the idle time, so a search that finds nothing is not repeated until another
    // five seconds have passed.
    stopHint();
    std::vector<int> hint;  // cells; the piece to move comes last
    for (int i = 0; i < CELL_COUNT; ++i) {
        for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir) {
            if (canSwapCandy(i, dir) <= 0) continue;
            // With a hint of three cells, a later list of three is passed over and one of four
            // replaces it.
            if (g_pDeletedCandys.size() <= hint.size()) continue;
            const int target = getPos(i, dir);
            CandyBlock* own = getObject(KIND_CANDY, i);
            bool ownListed = false;
            std::vector<int> cells;
            for (auto& p : g_pDeletedCandys) {
                // canSwapCandy exchanges types, not pieces. For a match at the target the list
                // holds the target's candy and, say, two others; the candy in cell i is not
                // listed, so it is the one to move. If it is listed, the candy at target moves
                // instead.
                if (p.get() == own) ownListed = true;
                if (p->m_nIndex != i && p->m_nIndex != target) cells.push_back(p->m_nIndex);
            }
            cells.push_back(ownListed ? target : i);
            hint = std::move(cells);
        }
    }
    // The trials used this list as scratch space; none of their candies may stay in it.
    g_pDeletedCandys.clear();
    if (hint.empty()) return;
    m_fIdleTime = 0;
    for (int cell : hint) showMsgHint(cell);
}

void GameBoard::showMsgHint(int index) {
    CandyBlock* piece = getObject(KIND_CANDY, index);
    if (!piece) return;
    m_pHintNodes.emplace_back(piece);
    // With a centred anchor the piece pulses about its middle. stopHint must restore both the
    // corner anchor and the cell position.
    piece->setAnchorPoint(Vec2(0.5f, 0.5f));
    piece->setPosition(piece->getRealPosition());
    piece->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.6f, 0.8f), eng::ScaleTo::create(0.7f, 1.2f))));
    auto flake = eng::Node::create();
    flake->setName("hintFlake");
    flake->setPosition(Vec2(64, 64));
    piece->addChild(flake, 10);
    for (int k = 0; k < 5; ++k) {
        auto spark = board_internal::spriteOrEmpty("Glacey_res/pic_particle/explode_effect.png");
        spark->setRotation(static_cast<float>(lrand48() % 360));
        spark->setPosition(Vec2(static_cast<float>(lrand48() % 100 - 50), static_cast<float>(lrand48() % 100 - 50)));
        spark->setScale(0);
        flake->addChild(spark);
        spark->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.3f, 10)));
        // The waits before and after add up to 0.8 seconds for each k, so all sparks share a 1.6
        // second cycle and stay 0.2 seconds apart.
        spark->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(0.2f * k), eng::ScaleTo::create(0.4f, 1.5f), eng::ScaleTo::create(0.4f, 0.0f),
            eng::DelayTime::create(0.2f * (4 - k)))));
    }
}

void GameBoard::stopHint() {
    m_fIdleTime = 0;
    for (auto& p : m_pHintNodes) {
        p->stopAllActions();
        p->setScale(1.0f);
        p->setAnchorPoint(Vec2(0, 0));
        p->setPosition(Vec2(cellCol(p->m_nIndex) * CELL_SIZE, cellRow(p->m_nIndex) * CELL_SIZE));
        p->removeChildByName("hintFlake");
    }
    m_pHintNodes.clear();
}
