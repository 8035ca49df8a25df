// SessionDriver: the game screen on the headless backend, frame stepping, the
// swap hand-over and how the session ended.

#include "tools/sim/session_driver.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/player_state.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/touch.hpp"
#include "engine/ui/button.hpp"
#include "game/game_layer.hpp"
#include "game/lesson_overlay.hpp"
#include "level/booster_catalogue.hpp"
#include "level/candy_catalogue.hpp"
#include "pieces/candy_block.hpp"

namespace {

// What keeps the board from settling, for the message.
std::string unsettledReason(const GameBoard* b) {
    int moving = 0;
    for (auto& [key, p] : g_pObjects[KIND_CANDY].entries()) moving += p->m_bMoving ? 1 : 0;
    char text[200];
    std::snprintf(text, sizeof text, "score %d, busy %d, delay %.2f s, %d pieces moving, move state %d, %zu flying",
                  g_nScore, b->m_bBusy ? 1 : 0, b->m_dDelay, moving, b->m_nMoveState, b->m_arrFlyingToTarget.size());
    return text;
}

}  // namespace

SessionDriver::SessionDriver(const std::string& givenResDir) {
    const std::string resDir = absoluteResDir(givenResDir);
    m_backend = std::make_unique<eng::headless::HeadlessBackend>();
    m_backend->setResourceRoot(resDir);
    setResourceRoot(resDir);
    m_director = eng::Director::create(*m_backend);
    if (m_director) {
        m_director->setDesignResolution(eng::Size(648, 1151));
        m_director->setAnimationInterval(FRAME);
        m_director->setDrawing(false);
    }
}

void SessionDriver::setDrawing(bool on) {
    if (m_director) m_director->setDrawing(on);
}

SessionDriver::~SessionDriver() {
    m_scene = nullptr;
    m_director.reset();
    GameBoard::setGameScreen(nullptr);
}

bool SessionDriver::open(int level, long seed, std::string& error) {
    if (!m_director) {
        error = "another director is running";
        return false;
    }
    if (level < 1 || level >= LEVEL_SLOTS) {
        error = "level " + std::to_string(level) + " is outside 1.." + std::to_string(LEVEL_SLOTS - 1);
        return false;
    }
    // Every run starts as a new player would: the session globals of the
    // last run (game over, pause, score) must not leak into this one.
    resetPlayerState();
    g_GameOver = false;
    g_GamePause = false;
    g_nScore = 0;
    std::fill(std::begin(prevTime), std::end(prevTime), 0.0f);
    setRandomSeedOverride(seed);
    g_nLevelIndex = level;
    m_scene = GameLayer::scene(GAME_MODE_NORMAL, level);
    if (!m_scene) {
        error = GameLayer::lastError().empty() ? "level " + std::to_string(level) + ": the game screen cannot be set up"
                                               : GameLayer::lastError();
        return false;
    }
    m_director->runWithScene(m_scene);
    m_frames = 0;
    m_settledAt = 0;
    m_playEnd = -1;
    m_violation.clear();
    return true;
}

GameLayer* SessionDriver::screen() const { return m_scene ? GameLayer::getInstance() : nullptr; }

GameBoard* SessionDriver::board() const {
    GameLayer* s = screen();
    return s ? s->board() : nullptr;
}

float SessionDriver::boardTime() const {
    GameBoard* b = board();
    return b ? b->m_fTime : 0.0f;
}

bool SessionDriver::step() {
    if (!m_director) return false;
    m_director->mainLoopStep(FRAME);
    ++m_frames;
    GameBoard* b = board();
    GameLayer* s = screen();
    if (b && b->isSettled()) m_settledAt = b->m_fTime;
    const bool playing = s && s->gameState() <= GAME_STATE_PLAYING;
    if (b && !playing && m_playEnd < 0) m_playEnd = b->m_fTime;
    if (m_checking && m_violation.empty() && b) {
        m_violation = checkBoardInvariants(b);
        // The win sequence keeps the board busy from pass to pass of its
        // bonus explosions; the run's own bound covers it.
        if (m_violation.empty() && playing && b->m_fTime - m_settledAt > 120.0f)
            m_violation = "the board has not settled for 120 s of board time (" + unsettledReason(b) + ")";
    }
    return m_violation.empty();
}

float SessionDriver::playTime() const { return m_playEnd >= 0 ? m_playEnd : boardTime(); }

bool SessionDriver::readyForSwap() const {
    GameLayer* s = screen();
    GameBoard* b = board();
    return s && b && s->gameState() == GAME_STATE_PLAYING && !g_GameOver && !g_GamePause && b->isSettled();
}

int SessionDriver::swap(const SimSwap& s) { return swapOnBoard(board(), s); }

void SessionDriver::tap(eng::Vec2 world) {
    m_backend->queueTouch(eng::TouchPhase::Began, 1, world);
    step();
    m_backend->queueTouch(eng::TouchPhase::Ended, 1, world);
    step();
}

bool SessionDriver::waitUntilReady(float boardSeconds) {
    const float until = boardTime() + boardSeconds;
    while (!readyForSwap() && boardTime() < until)
        if (!step()) return false;
    return readyForSwap();
}

bool SessionDriver::useBooster(int booster, int col, int row) {
    GameLayer* s = screen();
    if (!s || booster < 0 || booster >= BOOSTER_SLOTS || !s->m_pBoosterButtons[booster]) return false;
    // The overlay would take the taps; a player closes it first.
    if (LessonOverlay* lesson = s->lessonOverlay()) tap(lesson->convertToWorldSpace(lesson->skipPosition()));
    const int stock = g_BoosterInfos[booster].nCount;
    eng::ui::Button* button = s->m_pBoosterButtons[booster];
    // The board may start moving again within the taps' frames (it can look
    // settled for a frame before it makes one more match): a player taps
    // again once it is still, and the game keeps an armed booster meanwhile.
    constexpr int BUTTON_TRIES = 3;
    constexpr float STILL_WITHIN = 30.0f;  // board seconds
    auto armed = [&] { return g_bSelect_boost && s->m_nSelectedBooster == booster; };
    for (int t = 0; t < BUTTON_TRIES && !armed(); ++t) {
        if (!waitUntilReady(STILL_WITHIN)) return false;
        tap(s->convertToWorldSpace(button->getPosition()));
    }
    if (!armed() || !waitUntilReady(STILL_WITHIN)) return false;
    tap(s->convertToWorldSpace(s->cellCentre(col, row)));
    return g_BoosterInfos[booster].nCount < stock;
}

SessionEnd SessionDriver::end() const {
    GameLayer* s = screen();
    if (!s) return SessionEnd::Playing;
    const int state = s->gameState();
    // The win sequence ends with the complete dialog, which holds the game.
    if ((state == GAME_STATE_COMPLETE || state == GAME_STATE_BONUS) && g_GamePause) return SessionEnd::Won;
    if (state >= GAME_STATE_FAILED && g_GameOver) return SessionEnd::Failed;
    return SessionEnd::Playing;
}
