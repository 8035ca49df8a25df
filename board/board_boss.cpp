// GameBoard boss and fish steps: the snow boss marks cells one move ahead and
// then throws pieces onto the marked cells that are still free plain candies;
// fish are asked to check themselves after every deletion.

#include <algorithm>
#include <cstdlib>

#include "app/game_constants.hpp"
#include "app/text_list.hpp"
#include "board/board_internal.hpp"
#include "board/game_board.hpp"
#include "board/obstacles_internal.hpp"
#include "effects/animation_manager.hpp"
#include "pieces/candy_fish.hpp"

using eng::Vec2;

namespace {

constexpr int TAG_BOSS_RING = 500000;
const char* const RING_NAME = "spCircleInSnow";

Vec2 cellCentre(int cell) { return Vec2(cellCol(cell) * CELL_SIZE + 64, cellRow(cell) * CELL_SIZE + 64); }

// What the boss may throw: the level's list read as catalogue types. Entries
// that are no piece, or of a kind a candy cannot turn into, are dropped.
std::vector<int> throwableTypes(const std::vector<std::string>& list) {
    std::vector<int> out;
    for (const auto& text : list) {
        const int type = toInt(text);
        if (type <= 0 || !isCandyType(type)) continue;
        const int kind = CandyBlock::kindOf(type);
        if (kind == KIND_CANDY || kind == KIND_BLOCK || kind == KIND_MASK) out.push_back(type);
    }
    return out;
}

}  // namespace

void GameBoard::processSnowBoss() {
    if (m_nBossPeriod < 1) return;
    --m_nBossCountdown;
    // The snowfall belongs over the game screen; a board shown alone draws it
    // on its own parent.
    GameScreenLink* screen = gameScreen();
    eng::Node* snowParent = screen && screen->screenNode() ? screen->screenNode() : getParent();

    if (m_nBossCountdown == 1) {
        if (g_AnimManager && snowParent)
            g_AnimManager->runAnimSnow(snowParent, VIRT_HEIGHT - 300, VIRT_HEIGHT, false, false, 100, 0, 2);
        delayTouching(0);
        const int n = std::min(m_nBossTargetCount, static_cast<int>(m_arrBossCells.size()) + 1);
        std::vector<int> candidates;
        for (int cell = 0; cell < CELL_COUNT; ++cell)
            if (obstacles::isFreePlainCandy(this, cell)) candidates.push_back(cell);
        m_arrBossCells.clear();
        for (int i = 0; i < n && !candidates.empty(); ++i) {
            const int cell = candidates[static_cast<size_t>(lrand48()) % candidates.size()];
            auto ring = board_internal::spriteOrEmpty("Glacey_res/pic/effect/ring_2.png");
            ring->setPosition(cellCentre(cell));
            ring->setVisible(false);
            ring->setName(RING_NAME);
            addChild(ring, 2, TAG_BOSS_RING + cell);
            ring->runAction(eng::sequence(eng::DelayTime::create(0.5f), eng::Show::create(),
                                          eng::CallFuncN::create([](eng::Node* node) {
                                              node->runAction(eng::RepeatForever::create(eng::sequence(
                                                  eng::ScaleTo::create(0.3f, 2.5f), eng::ScaleTo::create(0.3f, 1.2f))));
                                          })));
            m_arrBossCells.push_back(cell);
        }
        return;
    }
    if (m_nBossCountdown != 0) return;

    m_nBossCountdown = m_nBossPeriod;
    std::vector<eng::Ref<eng::Node>> rings;
    for (auto& child : getChildren())
        if (child->getName() == RING_NAME) rings.push_back(child);
    for (auto& ring : rings) ring->removeFromParent(true);
    std::vector<int> kept;
    for (int cell : m_arrBossCells) {
        const bool cleared = std::find(m_arrClearedCells.begin(), m_arrClearedCells.end(), cell) != m_arrClearedCells.end();
        if (!cleared && obstacles::isFreePlainCandy(this, cell)) kept.push_back(cell);
    }
    m_arrBossCells = kept;
    // A level without a usable list of thrown types has nothing to throw
    // (and no choice to make: that would be a draw out of nothing).
    const std::vector<int> types = throwableTypes(m_arrBossTypes);
    if (kept.empty() || types.empty()) return;

    if (g_AnimManager && snowParent)
        g_AnimManager->runAnimSnow(snowParent, 100, VIRT_HEIGHT, true, false, 400, 300, 1);
    if (screen) screen->bossThrows();
    delayTouching(4);
    for (int cell : kept) {
        const int type = types[static_cast<size_t>(lrand48()) % types.size()];
        auto sprite = obstacles::thrownPieceSprite(type);
        const Vec2 at = cellCentre(cell);
        sprite->setPosition(at + Vec2(3.0f * VIRT_WIDTH, 0));
        addChild(sprite, 1000);
        // Counted as a pending timer so that the board is not settled while
        // the piece is still in the air.
        auto landing = obstacles::startLanding(m_nPendingTimers);
        sprite->runAction(eng::sequence(eng::DelayTime::create(0.5f), eng::MoveTo::create(1.6f, at),
                                        eng::CallFunc::create([this, landing, cell, type] {
                                            landing->land();
                                            cameFlyCandyInSnowBoss(cell, type);
                                        }),
                                        eng::RemoveSelf::create()));
        sprite->runAction(eng::sequence(eng::DelayTime::create(0.5f), eng::RotateBy::create(0.8f, -180.0f),
                                        eng::RotateBy::create(0.8f, -360.0f)));
    }
}

void GameBoard::cameFlyCandyInSnowBoss(int cell, int type) {
    if (!obstacles::isFreePlainCandy(this, cell) || !isCandyType(type)) return;
    CandyBlock* piece = getObject(KIND_CANDY, cell);
    const int kind = CandyBlock::kindOf(type);
    if (kind == KIND_MASK) {
        createObject(KIND_MASK, type, cell);
        return;
    }
    if (kind != KIND_CANDY && kind != KIND_BLOCK) return;
    eng::Ref<CandyBlock> keep(piece);
    if (kind != KIND_CANDY) {
        if (getObject(kind, cell)) return;
        g_pObjects[KIND_CANDY].removeIf(cell, piece);
        g_pObjects[kind].set(cell, piece);
        piece->setLocalZOrder(kind);
    }
    piece->initWithIndex(type, cell, 0);
}

void GameBoard::processFishes() {
    // A fish that frees itself leaves grid 0 during the walk; the snapshot keeps
    // the walk valid.
    for (auto& [key, piece] : g_pObjects[KIND_FISH].entries()) {
        if (auto* fish = dynamic_cast<CandyFish*>(piece.get())) fish->checkFishUp();
    }
}
