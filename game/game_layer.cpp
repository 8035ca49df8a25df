// GameLayer lifecycle: creation and set-up of the screen, the destructor, and
// the answers the board gets through GameScreenLink.

#include "game/game_layer.hpp"
#include "game/lesson_overlay.hpp"

#include <cstdio>

#include "app/game_app.hpp"
#include "app/gg_bridge.hpp"
#include "app/node_helpers.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "game/game_dialogs.hpp"
#include "engine/tmx_map.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"

// Turns the level in g_nLevelIndex into a running screen. init halts any earlier screen,
// classifies the level from its file, then builds the dialogs, the panels and the board, and
// starts the update and the music last. The board learns of the screen before it loads its level,
// and later reads goals and reports deliveries through it. g_this and the board's screen pointer
// are process-wide while two screens can overlap during a change, so the destructor clears them
// only where they still point to itself.
int g_nScore = 0;
bool g_GameOver = false;
bool g_GamePause = false;
bool g_NewGame = false;
bool g_bSelect_boost = false;
float prevTime[CANDY_TYPE_COUNT] = {};

GameLayer* GameLayer::g_this = nullptr;

namespace {
// Lives outside the layer, so the reason can still be read after a failed init has left the caller
// with no layer.
std::string s_lastError;
}

const std::string& GameLayer::lastError() { return s_lastError; }

eng::Ref<eng::Scene> GameLayer::scene(GAME_MODE mode, int level) {
    auto layer = create(mode, level);
    if (!layer) return nullptr;
    auto scene = eng::Scene::create();
    setSceneBackdrop(scene.get(), "Glacey_res/pic_bg_1/level_bg_common.png");
    scene->addChild(layer);
    return scene;
}

eng::Ref<eng::Scene> GameLayer::scene() { return scene(GAME_MODE_NORMAL, g_nLevelIndex); }

eng::Ref<GameLayer> GameLayer::create(GAME_MODE mode, int level) {
    s_lastError.clear();
    return eng::createInit<GameLayer>(mode, level);
}

// Neither argument is read: g_nLevelIndex selects the level and must be set before the call. On a
// false return g_this may already point here, and the destructor takes it back.
bool GameLayer::init(GAME_MODE, int) {
    if (!eng::Layer::init()) return false;
    setTag(TAG_GAME);
    // A screen still fading out shares the board's process-wide grids with
    // this one: hold its board and timers so it changes nothing any more.
    if (g_this && g_this != this) {
        g_this->stopAllActions();
        if (g_this->m_pBoard) {
            g_this->m_pBoard->pause();
            g_this->m_pBoard->setTouchEnabled(false);
        }
        g_this->setTouchEnabled(false);
        g_this->setKeyboardEnabled(false);
    }
    // Comes after the block above, which needs the old pointer to reach the previous screen.
    g_this = this;
    setAnchorPoint(eng::Vec2(0, 0));
    {
        // The mode from the file itself: the classification of all levels may not have run.
        const std::string file = getResPath(LevelsData::levelFile(g_nLevelIndex));
        auto result = eng::TmxMap::loadFile(fullResPath(file));
        if (!result.map) {
            s_lastError = result.error;
            std::fprintf(stderr, "glacey: %s\n", result.error.c_str());
            return false;
        }
        m_nLevelType = classifyLevel(*result.map);
    }
    loadUsingTextures();

    game_dialogs::connectHosts(this);
    if (auto pause = game_dialogs::createPauseDialog()) {
        m_pPauseLayer = pause.get();
        m_pauseDialog = pause;
        // 1000 puts the dialog over the board (3) and the lessons (900).
        addChild(pause, 1000);
        game_dialogs::hidePauseDialog(m_pPauseLayer);
    }
    setTouchEnabled(true);
    setKeyboardEnabled(true);

    g_GamePause = false;
    g_NewGame = false;
    m_bBonusPhase = false;
    g_bSelect_boost = false;

    buildScreen();
    g_nScore = 0;
    buildBoosterBar();

    auto board = GameBoard::create();
    if (!board) {
        s_lastError = "the board could not be created";
        return false;
    }
    GameBoard::setGameScreen(this);
    // Fails only if loading reports false and the board holds no level either; a false result with
    // a level present still goes on.
    if (!board->loadLevel(g_nLevelIndex) && !board->level()) {
        GameBoard::setGameScreen(nullptr);
        s_lastError = "level " + std::to_string(g_nLevelIndex) + " cannot be read";
        return false;
    }
    board->setAnchorPoint(eng::Vec2(0, 0));
    placeBoard(board.get());
    board->setTouchEnabled(true);
    addChild(board, 3, TAG_GAME_BOARD);
    // A plain pointer: the addChild above is what keeps the board alive.
    m_pBoard = board.get();

    if (!getLevel_Info()) return false;
    initInterface();
    updateGameInfos();
    startUpdate();
    startLessonsLater();

    // The track follows the level type, shifted by one: type 0 plays id 1.
    if (g_App) g_App->playBGM(static_cast<_BGM_ID>(m_nLevelType + 1), true);
    GGBridge::sendUMEvent(g_nLevelIndex, 0);
    return true;
}

// The order matters: g_this is cleared first, so a null there afterwards means no newer screen has
// taken over and the dialog hosts may be disconnected.
GameLayer::~GameLayer() {
    // The director outlives this layer, so the next screen would otherwise keep running at the
    // skipping speed.
    if (m_bSkipping)
        if (auto* director = eng::Director::current()) director->setUpdatesPerStep(1);
    if (g_this == this) g_this = nullptr;
    if (GameBoard::gameScreen() == this) GameBoard::setGameScreen(nullptr);
    if (g_this == nullptr) game_dialogs::disconnectHosts();
    g_bSelect_boost = false;
    unscheduleAllCallbacks();
    stopAllActions();
    removeAllChildren(true);
    m_pBoard = nullptr;
    // The dialog may be off the screen and thus not among the children removed above.
    if (m_pauseDialog) m_pauseDialog->cleanup();
    if (auto* d = eng::Director::current()) d->getTextureCache().removeUnused();
}

// Types are stored one lower than the board's numbering: a stored 4 is answered as 5, and 0 means
// there is no such goal.
int GameLayer::goalType(int goal) const {
    return goal >= 0 && goal < m_nGoalCount ? m_nGoalTypes[goal] + 1 : 0;
}

int GameLayer::goalRequired(int goal) const {
    return goal >= 0 && goal < m_nGoalCount ? m_nGoalRequired[goal] : 0;
}

int GameLayer::goalCollected(int goal) const {
    return goal >= 0 && goal < m_nGoalCount ? m_nGoalCollected[goal] : 0;
}

// Icon tags use the same lowered numbering, hence the + 1.
eng::Node* GameLayer::goalIconFor(int type) {
    for (eng::Sprite* icon : m_arrGoalIcons)
        if (icon && icon->getTag() + 1 == type) return icon;
    return nullptr;
}

// Only the first goal of this type counts. On a boss level one matching piece raises all goals
// together, so counts of 3 and 3 become 4 and 4, and the boss is hit once. Counts are not capped
// at the required number.
void GameLayer::countDeliveredPiece(int type) {
    for (int g = 0; g < m_nGoalCount; ++g) {
        if (m_nGoalTypes[g] + 1 != type) continue;
        if (m_nLevelType == LEVEL_BOSS) {
            for (int k = 0; k < m_nGoalCount; ++k) ++m_nGoalCollected[k];
            bossIsHit();
        } else {
            ++m_nGoalCollected[g];
        }
        return;
    }
}

// The board asks on every settled tick while the level is complete; one
// pending call is enough (the call itself acts only once).
void GameLayer::showLevelCompleteLater() {
    if (m_bCompletePending) return;
    m_bCompletePending = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::CallFunc::create([this] {
                                        m_bCompletePending = false;
                                        ShowLevelComplete();
                                    })));
}

void GameLayer::showWinLater() {
    if (m_bWinPending) return;
    m_bWinPending = true;
    // Capturing this is sound because the destructor stops the layer's actions. The flag drops
    // before ShowWin, so a later request can be queued again.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] {
                                        m_bWinPending = false;
                                        ShowWin();
                                    })));
}
