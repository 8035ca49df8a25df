// The board-only scene: a background colour, the board fitted to the design
// width and centred, touches on.

#include "board/board_scene.hpp"

#include "app/game_constants.hpp"
#include "board/game_board.hpp"
#include "engine/layer.hpp"

namespace {
// Has to be the same in both functions below, since the tag is how the board is found again.
constexpr int TAG_BOARD = 302;
}

eng::Ref<eng::Scene> createBoardScene(int level) {
    auto scene = eng::Scene::create();
    auto board = GameBoard::create();
    if (!scene || !board) return nullptr;
    scene->addChild(eng::LayerColor::create(eng::Color4B(40, 60, 110, 255)), -1);
    // A false result alone is no failure: loadLevel passes on what delay returns, so the board is
    // given up only if it holds no level either.
    if (!board->loadLevel(level) && !board->level()) return nullptr;
    const float side = BOARD_SIZE * CELL_SIZE;
    const float scale = VIRT_WIDTH / side;
    board->setAnchorPoint(eng::Vec2(0, 0));
    board->setScale(scale);
    board->setCenterPos(eng::Vec2(VIRT_WIDTH * 0.5f, VIRT_HEIGHT * 0.5f));
    board->setTouchEnabled(true);
    scene->addChild(board, 3, TAG_BOARD);
    return scene;
}

GameBoard* boardOfScene(eng::Scene* scene) {
    // A scene without this child also gives null, as dynamic_cast passes a null pointer through.
    return scene ? dynamic_cast<GameBoard*>(scene->getChildByTag(TAG_BOARD)) : nullptr;
}
