#pragma once
// GameBoard: one level's board layer. It owns every piece, the per-kind object
// grids, the refill, matching and special logic, and runs its own tick loop.
// The member functions are split by concern over board/*.cpp.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/board_types.hpp"
#include "board/object_grid.hpp"
#include "engine/layer.hpp"
#include "engine/ref.hpp"
#include "engine/types.hpp"
#include "pieces/candy_block.hpp"
#include "pieces/candy_lock_group.hpp"

namespace eng {
class Node;
class Sprite;
class Touch;
class TmxMap;
}  // namespace eng
struct LevelRecord;

class CandyFish;
class GameScreenLink;

constexpr int OBJECT_KIND_COUNT = 12;

// The per-kind object grids (one per CANDY_KIND), kept for the whole process.
extern std::array<ObjectGrid, OBJECT_KIND_COUNT> g_pObjects;
// Pieces of the match being processed (or the two of a special swap).
extern std::vector<eng::Ref<CandyBlock>> g_pDeletedCandys;
// Specials created by the current clearing pass (not matched again at once).
extern std::vector<eng::Ref<CandyBlock>> g_pCreatedCandys;
// Set while the level is built: the refill places pieces without falling.
extern bool g_bInit;

class GameBoard : public eng::Layer {
public:
    static eng::Ref<GameBoard> create();
    bool init() override;
    ~GameBoard() override;
    void onEnter() override;

    static GameBoard* g_this;

    // The game screen, when one exists (not owned).
    static void setGameScreen(GameScreenLink* screen);
    static GameScreenLink* gameScreen();

    // --- lifecycle and grids (board.cpp) ---
    CandyBlock* getObject(int kind, int index) const;
    CandyBlock* getObject(int kind, int col, int row) const;
    bool isExistsObject(int kind, CandyBlock* piece) const;
    int getPos(int index, int dir) const;
    void setCenterPos(eng::Vec2 p);
    void selfRemove(eng::Node* node);
    CandyBlock* createObject(int kind, int type, int index);
    // Level layer values at a cell index (-1 outside the board or absent).
    int cellBlocks(int index) const;
    int cellJewels(int index) const;
    int cellChannels(int index) const;
    int cellBottom(int index) const;
    int cellConveyor(int index) const;
    int cellConveyorInOut(int index) const;
    bool cellExists(int col, int row) const;
    const LevelRecord* level() const { return m_pLevel.get(); }
    bool isReserved(int index) const { return m_dicReserved.count(index) != 0; }
    void reserve(int index) { m_dicReserved[index] = "1"; }
    void unreserve(int index) { m_dicReserved.erase(index); }
    bool hasMask(int index) const { return getObject(5, index) != nullptr; }
    bool hasLockBack(int index) const { return getObject(9, index) != nullptr; }

    // --- level setup (board_setup.cpp) ---
    // Builds level `level` from "Glacey_res/levels/<level>.tmx"; returns the
    // result of the final delay (false when the level cannot be read).
    bool loadLevel(int level);
    // The same from a level file anywhere; `level` is the number its rules use
    // (level type). False with `error` set when the file cannot be read.
    bool loadLevelFile(const std::string& path, int level, std::string* error = nullptr);
    // The same from a record already read; `map` (may be null) gives the
    // background, the map properties and the level type (else `levelType`,
    // and without that the classification of `level`).
    bool loadLevelRecord(std::unique_ptr<LevelRecord> record, const eng::TmxMap* map, int level,
                         int levelType = -1);
    void createBackground(const eng::TmxMap* map);
    CandyFish* createFish(int a, int b, eng::Rect area);
    void createLocks();

    // --- swap input (board_input.cpp) ---
    // The multi-touch handlers take only the first touch of the list.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The same, with the location in board coordinates.
    void touchBeganAt(eng::Vec2 location);
    void touchMovedAt(eng::Vec2 location);
    void touchEndedAt();
    int canSwapCandy(int index, int dir);
    // Swaps m_pSelected with its neighbour in `dir` as a drag would; a refused
    // swap nudges the piece towards the obstacle and back (once per touch and direction).
    void swapSelectedTowards(int dir);
    bool delayTouching(float seconds);

    // --- matching and clearing (board_match.cpp) ---
    // Whether the piece may be part of a match at all (colour aside).
    bool canMatch(const CandyBlock* p) const;
    int getCanBeBrokenCandys(CandyBlock* piece);
    CandyBlock* getEqualCenterCandy();
    bool deleteEquals();
    bool isBreakable(CandyBlock* neighbour, CandyBlock* matched) const;
    bool deleteCandy(CandyBlock* piece, float delay, bool withSpecial);
    bool checkCakeSuccess(CandyBlock* cake);
    void addInFlyingCandyToTarget(CandyBlock* piece);
    void removeInFlyingCandyToTarget(CandyBlock* piece);
    bool isFlyingCandyToTarget(CandyBlock* piece) const;
    bool isExitsFlyingCandyToTarget() const { return !m_arrFlyingToTarget.empty(); }

    // --- specials and combinations (board_specials.cpp) ---
    void processColCandy(int index, int type, float delay);
    void processRowCandy(int index, int type, float delay);
    // The walk both line blasts share (board_specials.cpp).
    void blastLine(int index, int type, float delay, bool alongRow);
    void processFiveCandy(CandyBlock* wipe, int colourType, int special, int cell, bool unused = false);
    void processCandiesByFiveCandy(CandyBlock* target, CandyBlock* wipe, int special);
    void explodeRowColCandies();
    void processSpecialCandy(CandyBlock* moved, CandyBlock* other);
    void processSwapColorWipeAndColorWipe(CandyBlock* a, CandyBlock* b);
    void processFiveCandyWhenGettingBonus();
    // The colour wipe's working list (lives here until the game screen lends its own).
    std::vector<eng::Ref<CandyBlock>>& wipeTargets() { return m_arrWipeTargets; }

    // --- refill and conveyors (board_refill.cpp, board_conveyor.cpp) ---
    int fillBoard(bool initial);
    bool isFallable(int index) const;
    CandyBlock* getCanFillCandy(int index, std::vector<int>& path, bool& isNew);
    int getCandyIndex();
    int getCreateAvailCakeIndex();
    void createConveyorPath();
    void processConveyor();
    bool isExistsConveyor() const;

    // --- obstacles and after-move processes (board_obstacles.cpp) ---
    bool deleteWall(CandyBlock* wall, int cell, float delay, bool direct);
    bool deleteWallAll(int cell, float delay);
    void processLocks(int type);
    void processCandles();
    bool createCandyBySpreadableChocolate();
    void replaceCandy(eng::Node* sprite, int cell, int type);
    void processBeeMakeMaskSurround();
    void processWhenDestroyPinata(CandyBlock* piece);
    void createReplaceCandyWithPinata(eng::Node* sprite, int cell, int type);
    void processWhenDestroySplitter(CandyBlock* piece);
    int getTargetPosBySplitter(const std::vector<int>* cells, CandyBlock* splitter);
    void processThreeRocketCandies();
    void processRocketCandies();
    void processAfterOneMove();

    // --- boss and fish (board_boss.cpp) ---
    void processSnowBoss();
    void cameFlyCandyInSnowBoss(int cell, int type);
    void processFishes();

    // --- loop, hints, messages and reshuffle (board_loop.cpp, board_hint.cpp) ---
    void onTick(float dt);
    bool delay(float seconds);
    void stop();
    void resume();
    bool isRunning() const;
    // Nothing moves, no busy or touch delay is left, no after-move step is
    // pending, no timer of the board is waiting and nothing flies to the panel.
    bool isSettled() const;
    void HintManage();
    void showMsgHint(int index);
    void stopHint();
    void showMsg(int type, eng::Vec2 position, int unused = 0);
    void onEndMsg(eng::Node* sender, eng::Node* node);
    void detect_Msg();
    bool isNoMatch();
    void processNoMatch();
    void replaceCandiesInNoMatch();

    // Fields, in the order the board model lists them.
    eng::Node* m_pMap = nullptr;              // child of the board
    std::unique_ptr<LevelRecord> m_pLevel;    // owned
    std::unordered_map<int, std::string> m_dicReserved;
    eng::Sprite* m_pHintRect = nullptr;       // child of the board
    float m_fIdleTime = 0;
    double m_dDelay = 0;
    bool m_bBusy = false;
    float m_fTouchDelay = 0;
    float m_fTime = 0;
    int m_nCombo = 0;
    eng::Ref<CandyBlock> m_pSelected;
    eng::Ref<CandyBlock> m_pTarget;
    // A candy chosen by a tap: the next tap on a neighbour swaps the two,
    // any other tap lets it go. Valid while the selection highlight shows.
    eng::Ref<CandyBlock> m_pTapSelected;
    bool m_bDragged = false;       // this touch moved 30 units or more
    bool m_bTapDeselected = false; // this touch let a tapped candy go
    int m_nNudgedDir = 0;          // direction already nudged during this touch
    eng::Vec2 m_ptTouchStart{0, 0};
    std::vector<int> m_arrConveyor;
    std::vector<eng::Ref<CandyLockGroup>> m_arrLockGroups;
    int m_nCakeLimit = 0;
    int m_nBossPeriod = -1;
    int m_nBossCountdown = 0;
    int m_nBossTargetCount = 0;
    std::vector<int> m_arrBossCells;
    std::vector<std::string> m_arrBossTypes;
    std::vector<int> m_arrClearedCells;
    std::vector<eng::Ref<CandyBlock>> m_pHintNodes;
    int m_nMoveState = 0;
    bool m_bChocolateHit = false;
    std::vector<eng::Ref<CandyBlock>> m_arrFlyingToTarget;
    std::vector<eng::Ref<CandyBlock>> m_arrWipeTargets;
    // Rocket main targets (list 0) and splitter rectangles (lists 1, 2).
    std::array<std::vector<int>, 3> m_arrTargets;
    int m_nLevel = 0;
    int m_nLevelType = 0;  // LEVEL_COLLECT ... of the loaded level
    // Called by the tick each time it finds the board settled, before it looks
    // for a missing move (the simulator observes the board here).
    std::function<void()> m_fnOnSettled;
    // What canSwapCandy answered for the last drag that reached it (-2: none yet).
    int m_nLastSwapResult = -2;
    // Reshuffles since the player's last swap; bounded, see processNoMatch.
    int m_nFutileReshuffles = 0;
    static constexpr int MAX_FUTILE_RESHUFFLES = 3;

private:
    void runAfter(float seconds, std::function<void()> fn);
    int m_nTimerSerial = 0;
    int m_nPendingTimers = 0;
};

// Inline: the match scans ask for pieces thousands of times a frame.
inline CandyBlock* GameBoard::getObject(int kind, int index) const {
    if (kind < 0 || kind >= OBJECT_KIND_COUNT) return nullptr;
    return g_pObjects[kind].get(index);
}

inline CandyBlock* GameBoard::getObject(int kind, int col, int row) const {
    if (!onBoard(col, row)) return nullptr;
    return getObject(kind, cellIndex(col, row));
}
