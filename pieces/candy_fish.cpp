// CandyFish: a fish under covers; frees itself from grid 0 when its last
// cover is gone and swims to its goal icon.

#include "pieces/candy_fish.hpp"

#include <algorithm>

#include "board/game_board.hpp"
#include "board/game_screen_link.hpp"
#include "engine/actions.hpp"
#include "pieces/piece_support.hpp"

eng::Ref<CandyFish> CandyFish::create() { return pieces::makeNode<CandyFish>(); }

bool CandyFish::init() {
    m_arrCells.clear();
    if (!CandyBlock::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

void CandyFish::initWithIndex(int fishNumber, int quarterTurns, eng::Rect area, int key) {
    // Fish 1 becomes type 46. The same type selects the picture here and the goal icon in fishUp.
    m_nType = fishNumber + 45;
    m_nFishKey = key;
    m_rcArea = area;
    auto texture = pieces::loadTexture(pieces::imageOf(m_nType));
    if (texture) setTexture(texture);
    // Both ends are inclusive: origin 2 with width 1 covers columns 2 and 3, and width -1 gives 2
    // to 1, which the swap turns into 1 to 2.
    int x1 = static_cast<int>(area.origin.x), y1 = static_cast<int>(area.origin.y);
    int x2 = x1 + static_cast<int>(area.size.width), y2 = y1 + static_cast<int>(area.size.height);
    // A level's area may be given backwards or reach past the board: the fish
    // covers only real cells, so it can still be freed.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // An area wholly off the board collapses onto its edge cells, so the cell list is never empty.
    // With an empty list checkFishUp would release the fish at once.
    x1 = std::clamp(x1, 0, BOARD_SIZE - 1), x2 = std::clamp(x2, 0, BOARD_SIZE - 1);
    y1 = std::clamp(y1, 0, BOARD_SIZE - 1), y2 = std::clamp(y2, 0, BOARD_SIZE - 1);
    m_ptCenter = eng::Vec2((x1 + x2) / 2.0f * CELL_SIZE + 64, (y1 + y2) / 2.0f * CELL_SIZE + 64);
    float width = (x2 - x1 + 1) * CELL_SIZE, height = (y2 - y1 + 1) * CELL_SIZE;
    // Scaling acts along the picture's own axes, before rotation. For an area 3 wide and 1 high
    // turned once, the picture is sized 1 by 3 and the turn lays it over the 3 by 1 cells.
    if (quarterTurns % 2 != 0) std::swap(width, height);
    m_arrCells.clear();
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) m_arrCells.push_back(x + y * BOARD_SIZE);
    setRotation(quarterTurns * 90.0f);
    const eng::Size size = getContentSize();
    // An empty sprite has no size, and dividing by it must be avoided.
    if (size.width > 0 && size.height > 0) setScale(width / size.width, height / size.height);
    setPosition(m_ptCenter);
}

void CandyFish::showThrough(eng::Node* board, int z) {
    auto texture = pieces::loadTexture(pieces::imageOf(m_nType));
    if (!board || !texture) return;
    // Copies the rotation, scale and position the fish has now, so initWithIndex must have run
    // first. The handle is kept for fishUp to remove the copy.
    m_pGlimpse = eng::Sprite::createWithTexture(texture);
    if (!m_pGlimpse) return;
    m_pGlimpse->setRotation(getRotation());
    m_pGlimpse->setScale(getScaleX(), getScaleY());
    m_pGlimpse->setPosition(getPosition());
    // Faint enough that the candies stay readable through it.
    m_pGlimpse->setOpacity(kGlimpseOpacity);
    board->addChild(m_pGlimpse, z);
}

void CandyFish::checkFishUp() {
    GameBoard* board = GameBoard::g_this;
    if (!board) return;
    for (int cell : m_arrCells)
        if (board->getObject(KIND_COVER, cell)) return;
    // The grid may hold the last handle to the fish, and fishUp still needs the object after the
    // removal.
    eng::Ref<CandyFish> keep(this);
    g_pObjects[KIND_FISH].removeIf(m_nFishKey, this);
    fishUp();
}

void CandyFish::fishUp() {
    if (m_pGlimpse) {
        m_pGlimpse->removeFromParent();
        m_pGlimpse = nullptr;
    }
    setLocalZOrder(13);
    GameBoard* board = GameBoard::g_this;
    GameScreenLink* screen = GameBoard::gameScreen();
    eng::Node* icon = screen ? screen->goalIconFor(m_nType) : nullptr;
    if (!icon || !board) return;  // no goal for it: it stays, out of grid 0
    board->addInFlyingCandyToTarget(this);
    setRotation(0);
    // The icon's position is relative to its own parent, while the fish moves in the board's
    // space, so it is converted by way of world coordinates.
    const eng::Vec2 iconWorld =
        icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()) : icon->getPosition();
    const eng::Vec2 target = board->convertToNodeSpace(iconWorld);
    const eng::Vec2 start = getPosition();

    stopAllActions();
    // Each pulse multiplies the scale by 1.15 and 0.85, about 0.98, so after six pulses, 1.2 s in
    // all, the fish is at roughly 87 percent of its size.
    runAction(eng::Repeat::create(eng::sequence(eng::ScaleBy::create(0.1f, 1.15f), eng::ScaleBy::create(0.1f, 0.85f)), 6));
    eng::BezierConfig curve{eng::Vec2(start.x - 500, start.y), eng::Vec2(target.x + 500, start.y + 700), target};
    // The wiggle takes 1.2 s and the pause 0.3 s, so the swim runs from 1.5 s to 3.0 s. The
    // shrinking and turning below run in parallel and begin 0.2 s into it.
    runAction(eng::sequence(
        eng::RotateTo::create(0.2f, 10), eng::RotateTo::create(0.2f, -10), eng::RotateTo::create(0.2f, 10),
        eng::RotateTo::create(0.2f, -10), eng::RotateTo::create(0.2f, 10), eng::RotateTo::create(0.2f, 0),
        eng::DelayTime::create(0.3f), eng::BezierTo::create(1.5f, curve), eng::CallFunc::create([this, target] {
            // The goal is told first, while the fish still exists.
            if (GameScreenLink* s = GameBoard::gameScreen()) s->targetCandyReached(this, target);
            destroySelf();
        })));
    runAction(eng::sequence(eng::DelayTime::create(1.7f), eng::ScaleTo::create(1.5f, 0.2f)));
    runAction(eng::sequence(eng::DelayTime::create(1.7f), eng::RotateTo::create(0.3f, 30), eng::RotateTo::create(0.3f, 90),
                            eng::RotateTo::create(0.9f, 360)));
}
