// Real-board versions of the effect cases. The layout repeats the six
// colours so that nothing matches before the swap: colour((c + 2r) mod 6).
#include "board_scenes.hpp"

#include <memory>

#include "app/game_constants.hpp"
#include "app/random.hpp"
#include "board/board_types.hpp"
#include "board/endless_game_screen.hpp"
#include "board/game_board.hpp"
#include "board/game_screen_link.hpp"
#include "engine/director.hpp"
#include "engine/layer.hpp"
#include "engine/scene.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_record.hpp"

using eng::Vec2;

namespace {

constexpr int kSide = 9;


struct Setup {
    std::vector<std::pair<int, int>> cells;  // (cell index, type) replacing the pattern
    int col, row, dir;                       // the swap
};

// Chooses the pattern overrides and the swap for a case. The final return takes any name not
// tested above it, which is how board_two_wipes gets its setup, so keep these strings in step with
// boardCases().
Setup setupOf(const std::string& name) {
    // Cell (4, 4) needs its own override: the pattern gives (4 + 8) % 6 + 1 = 1 there, which would
    // line up three reds before the swap.
    if (name == "board_row_blast")  // the red row candy drops between two reds on its left
        return {{{cellIndex(2, 4), 1}, {cellIndex(3, 4), 1}, {cellIndex(4, 4), 2}, {cellIndex(4, 5), CANDY_RED_ROW}},
                4, 5, DIR_DOWN};
    if (name == "board_wipe_plain") return {{{cellIndex(4, 4), CANDY_COLOR_WIPE}}, 4, 4, DIR_RIGHT};
    if (name == "board_wipe_striped")
        return {{{cellIndex(4, 4), CANDY_COLOR_WIPE}, {cellIndex(5, 4), CANDY_RED_ROW}}, 4, 4, DIR_RIGHT};
    return {{{cellIndex(4, 4), CANDY_COLOR_WIPE}, {cellIndex(5, 4), CANDY_COLOR_WIPE}}, 4, 4, DIR_RIGHT};
}

std::unique_ptr<LevelRecord> makeRecord(const Setup& setup) {
    auto rec = std::make_unique<LevelRecord>();
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            rec->nBlocks[c][r] = 0;
            // Types run from 1 to 6. One column right adds 1 and one row up adds 2, modulo 6, so
            // no two neighbours are equal: row 0 starts 1, 2, 3 and row 1 starts 3, 4, 5.
            rec->nJewels[c][r] = (c + 2 * r) % 6 + 1;
        }
    }
    for (auto [cell, type] : setup.cells) rec->nJewels[cellCol(cell)][cellRow(cell)] = type;
    for (int& w : rec->nColorWeights) w = 0;
    for (int t = 0; t < 6; ++t) rec->nColorWeights[t] = 1;
    return rec;
}

// Phase 0 begins the touch, 1 moves it and anything else ends it. The point is in board units and
// goes through the board's own transform, so its scale and position must be set first.
void touch(GameBoard* board, int phase, Vec2 boardPoint) {
    eng::Touch t(0, board->convertToWorldSpace(boardPoint));
    std::vector<eng::Touch*> list{&t};
    if (phase == 0) board->onTouchesBegan(list);
    else if (phase == 1) board->onTouchesMoved(list);
    else board->onTouchesEnded(list);
}

}  // namespace

const std::vector<BoardCase>& boardCases() {
    static const std::vector<BoardCase> cases = {
        {"board_row_blast", 1.8f},
        {"board_wipe_plain", 2.6f},
        {"board_wipe_striped", 4.2f},
        {"board_two_wipes", 4.8f},
    };
    return cases;
}

bool playBoardCase(eng::Director& director, const std::string& name, const std::function<void(int)>& onFrame,
                   std::string& error) {
    float seconds = 0;
    for (const auto& c : boardCases())
        if (c.name == name) seconds = c.seconds;
    const Setup setup = setupOf(name);

    // Must come before the board loads, because loading seeds the random numbers that fill it.
    setRandomSeedOverride(1);
    auto scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(40, 60, 110, 255)), -1);
    EndlessGameScreen screen;
    screen.node = scene.get();
    GameBoard::setGameScreen(&screen);
    auto board = GameBoard::create();
    board->loadLevelRecord(makeRecord(setup), nullptr, 0, 0);
    const float scale = VIRT_WIDTH / (kSide * CELL_SIZE);
    board->setAnchorPoint(Vec2(0, 0));
    board->setScale(scale);
    board->setPosition(Vec2(0, (VIRT_HEIGHT - VIRT_WIDTH) / 2));
    scene->addChild(board, 3);
    director.replaceScene(scene);

    // Let the board come in and settle.
    for (int f = 0; f < 240 || (board->isRunning() && f < 1200); ++f) director.mainLoopStep(1.0f / 60.0f);

    const Vec2 centre(setup.col * CELL_SIZE + 64, setup.row * CELL_SIZE + 64);
    static const Vec2 offsets[5] = {Vec2(0, 0), Vec2(0, 64), Vec2(0, -64), Vec2(-64, 0), Vec2(64, 0)};
    // A marker set before the gesture, so a result left from earlier cannot pass for this one.
    // Only a value above 0 counts as an accepted swap.
    board->m_nLastSwapResult = -2;
    touch(board.get(), 0, centre);
    touch(board.get(), 1, centre + offsets[setup.dir]);
    touch(board.get(), 2, centre + offsets[setup.dir]);
    const bool swapped = board->m_nLastSwapResult > 0;
    if (!swapped) error = name + ": the board refused the swap (" + std::to_string(board->m_nLastSwapResult) + ")";
    // Adding 0.5 rounds where the cast alone would truncate: 1.8 s gives 108, and frames 0 to 108
    // are reported, 109 in all.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int f = 0; swapped && f <= frames; ++f) {
        director.mainLoopStep(1.0f / 60.0f);
        onFrame(f);
    }
    // Leave the scene before the screen link goes away.
    director.replaceScene(eng::Scene::create());
    // Runs for a refused swap too. The step lets the director move to the empty scene while the
    // local screen still exists; the link to it must be nulled before returning.
    director.mainLoopStep(1.0f / 60.0f);
    GameBoard::setGameScreen(nullptr);
    clearRandomSeedOverride();
    return swapped;
}
