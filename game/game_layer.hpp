#pragma once
// GameLayer: the game screen of one played level. It holds the board, the
// goal panel, the score and moves, the booster bar and the pause button, and
// enforces the session rules (moves, goals, stars, win, failure, bonus phase).
// The board reaches it through GameScreenLink; dialogs through getInstance().
// Member functions are split by concern over game/*.cpp.

#include <array>
#include <string>
#include <vector>

#include "board/game_screen_link.hpp"
#include "app/game_constants.hpp"
#include "engine/layer.hpp"
#include "engine/ref.hpp"
#include "engine/types.hpp"
#include "game/game_level_info.hpp"
#include "level/candy_catalogue.hpp"

namespace eng {
class Label;
class LabelAtlas;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace eng
class GameBoard;
class CandyBlock;
class LessonOverlay;
struct Lesson;
struct LessonStep;

enum GAME_STATE {
    GAME_STATE_INIT = 0,
    GAME_STATE_PLAYING = 1,
    GAME_STATE_COMPLETE = 2,
    GAME_STATE_BONUS = 3,
    GAME_STATE_FAILED = 4,
};

enum GAME_MODE {
    GAME_MODE_NORMAL = 0,
};

constexpr int TAG_GAME = 10006;
constexpr int TAG_GAME_BOARD = 302;
constexpr int TAG_PAUSE_BUTTON = 305;
constexpr int TAG_BOOSTER_FIRST = 32001;
constexpr int TAG_BOOSTER_BADGE = 4;
constexpr int TAG_BOOSTER_COUNT = 5;
constexpr int BOOSTER_SLOTS = 5;
constexpr int CELL_MARK_COUNT = 10;
// Explosion passes of the bonus phase at most (see explodeRowColsWhenGettingBonus).
constexpr int MAX_BONUS_PASSES = 20;
// Seconds of the bonus phase after its first pass at most before the win shows.
constexpr float BONUS_TIME_LIMIT = 20.0f;

// Session globals (the board and the dialogs read them too).
extern int g_nScore;          // score of the level in progress
extern bool g_GameOver;       // the level is decided; the board stops asking
extern bool g_GamePause;      // paused, or the complete dialog is up
extern bool g_NewGame;        // the level being won was never won before
extern bool g_bSelect_boost;  // a booster is selected and waits for its tap
// Board time of the last goal-arrival effect per piece type.
extern float prevTime[CANDY_TYPE_COUNT];

class GameLayer : public eng::Layer, public GameScreenLink {
public:
    static eng::Ref<eng::Scene> scene(GAME_MODE mode, int level);
    // The scene for g_nLevelIndex.
    static eng::Ref<eng::Scene> scene();
    static eng::Ref<GameLayer> create(GAME_MODE mode, int level);
    static GameLayer* getInstance() { return g_this; }
    static GameLayer* g_this;

    bool init(GAME_MODE mode, int level);
    ~GameLayer() override;

    // --- session rules (game_session.cpp) ---
    // Reads moves, star scores and goals of g_nLevelIndex and builds the goal panel.
    bool getLevel_Info();
    void decreaseMoves() override;

    // --- lessons (game_lessons.cpp) ---
    // The lessons this level teaches that were not shown yet, over the screen.
    void startLessons();
    void startLessonsLater();
    // The overlay while it shows, else null.
    LessonOverlay* lessonOverlay() const;
    void add5Moves();
    bool isTargetCandy(int type) override;
    void targetCandyReached(CandyBlock* piece, eng::Vec2 position) override;
    void updateGameInfos() override;
    void startUpdate() override;
    bool detect_Win() override;
    bool detect_Failed() override;
    void noMoveCanBeMade() override;
    void failed(int state, float delay) override;
    void ShowFailed(int final);
    void ShowLevelComplete();
    void processGetBonus();
    void shootStar();
    void shootStarEnded(eng::Node* shot, CandyBlock* piece);
    void explodeRowColsWhenGettingBonus() override;
    void ShowWin();
    // A tap from the celebration to the complete dialog runs the rest of the
    // sequence SKIP_UPDATES_PER_FRAME times as fast: the same steps, so the
    // same score, stars and coins as watching it through.
    void skipCelebration();
    static constexpr int SKIP_UPDATES_PER_FRAME = 30;

    // --- interface (game_interface.cpp) ---
    static float getChangePositionY(float y);
    void loadUsingTextures();
    void initInterface();
    void playCharacterAnimation(const char* name, bool loop);
    void playCharacterAnimation(const char* name) override { playCharacterAnimation(name, false); }
    void armatureCallFunc(eng::Node* armature, int movementType, const std::string& movementId);

    // --- boosters (game_boosters.cpp) ---
    void boosterClick(eng::Node* button);
    void updateBooster(eng::Node* button);
    void hammerEnded(CandyBlock* piece);
    void bombEnded(CandyBlock* piece);
    void shovelEnded(eng::Vec2 cell);
    void remove_booster(eng::Node* node);
    // The candy-grid piece of a cell, else its block-grid piece, else null.
    CandyBlock* targetPieceAt(int col, int row) const;
    // The touched cell (column, row), rounded down (off the board: below 0 or past the last).
    eng::Vec2 cellOfTouch(eng::Vec2 location) const;
    eng::Vec2 cellCentre(int col, int row) const;

    // --- input, pause and back key (game_input.cpp) ---
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void touchBeganAt(eng::Vec2 location);
    void touchEndedAt(eng::Vec2 location);
    void OnPause(eng::Node* sender);
    void OnResumeClicked();
    void onKeyReleased(eng::KeyCode key) override;

    // --- GameScreenLink (game_layer.cpp) ---
    int gameState() const override { return m_nGameState; }
    bool hasMovesLeft() const override { return m_nMoves > 0; }
    bool isBonusPhase() const override { return m_bBonusPhase; }
    eng::Node* screenNode() override { return this; }
    int goalCount() const override { return m_nGoalCount; }
    int goalType(int goal) const override;
    int goalRequired(int goal) const override;
    int goalCollected(int goal) const override;
    eng::Node* goalIconFor(int type) override;
    void countDeliveredPiece(int type) override;
    // The snow boss on the mascot panel: it winds up and throws, and it
    // flinches red when a delivered piece hits it.
    void bossThrows() override;
    void bossIsHit();
    void showLevelCompleteLater() override;
    void showWinLater() override;

    GameBoard* board() const { return m_pBoard; }
    int levelType() const { return m_nLevelType; }
    // Why the set-up failed ("" when it did not).
    static const std::string& lastError();

    // Fields, in the order the session lists them. Node pointers are children
    // of this layer (or of the board), kept alive by the scene graph.
    int m_nStars = 0;
    std::array<eng::ui::Button*, BOOSTER_SLOTS> m_pBoosterButtons{};
    std::array<eng::Sprite*, CELL_MARK_COUNT> m_pCellMarks{};
    std::array<eng::Sprite*, 3> m_pStarMarks{};
    std::array<int, 3> m_nStarScores{3000, 5000, 8000};
    eng::Sprite* m_pBackground = nullptr;
    std::array<eng::Sprite*, BOOSTER_SLOTS> m_pBoosterIcons{};
    eng::Sprite* m_pFiveMovesTip = nullptr;
    eng::Label* m_pMovesLabel = nullptr;
    eng::Label* m_pScoreLabel = nullptr;
    std::array<eng::LabelAtlas*, MAX_GOALS> m_pGoalLabels{};
    int m_nMoves = 0;
    int m_nSelectedBooster = -1;
    eng::Node* m_pPauseLayer = nullptr;  // the pause dialog, when that dialog exists
    int m_nGoalCount = 0;
    std::array<int, MAX_GOALS> m_nGoalTypes{};  // CANDY_TYPE - 1
    std::array<int, MAX_GOALS> m_nGoalCollected{};
    std::array<int, MAX_GOALS> m_nGoalRequired{};
    GameBoard* m_pBoard = nullptr;
    bool m_bBonusPhase = false;
    int m_nGameState = GAME_STATE_INIT;
    eng::Sprite* m_pBoosterCursor = nullptr;
    eng::Vec2 m_ptCursorCell{0, 0};  // the cursor's cell record (column, row)
    std::array<float, 3> m_bStarReached{};
    std::vector<eng::Sprite*> m_arrGoalIcons;
    eng::Sprite* m_pBossBar = nullptr;
    eng::Sprite* m_pBossBarFill = nullptr;
    eng::Label* m_pBossLabel = nullptr;
    eng::Sprite* m_pBoss = nullptr;
    eng::SkeletonAnimation* m_pCharacter = nullptr;
    eng::Label* m_pBoosterHint = nullptr;

private:
    void buildScreen();
    // Scale and place the board so that its map fits the free area (board_fit.hpp).
    void placeBoard(GameBoard* board) const;
    void buildBoosterBar();
    void buildGoalPanel();
    void buildBossBar();
    void showGoalTick(int goal, int z);
    void playStarSparkle(eng::Vec2 position);
    void selectBooster(int booster);
    // Back to no booster waiting for its tap; `pulse` (a button or null) gets the count's pulse.
    void deselectBooster(eng::Node* pulse);
    // The short "tap ..." line above the booster bar while a booster waits for its tap.
    void showBoosterHint(int booster);
    void hideBoosterHint();
    void openBoosterShop(int booster);
    void applyBooster(eng::Vec2 location);
    void finishBooster(int booster);
    void hideCellMarks();
    void removeCursor();
    eng::Node* pauseButton() const;

    eng::Ref<LessonOverlay> m_pLessons;
    bool findLessonTarget(const Lesson& lesson, LessonStep& step);
    eng::Ref<eng::Node> m_pauseDialog;  // keeps m_pPauseLayer while it is off the screen
    int m_nLevelType = 0;
    int m_nBonusPasses = 0;
    bool m_bCompletePending = false;
    bool m_bWinPending = false;
    bool m_bFailPending = false;
    bool m_bLevelCompleteShown = false;
    bool m_bCelebrating = false;  // from the celebration until the complete dialog
    bool m_bSkipping = false;     // the director runs several updates a frame for us
};
