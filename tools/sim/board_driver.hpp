#pragma once
// BoardDriver: the real board on the headless backend with a manual clock,
// stepped in frames of 1/60 s as fast as the machine allows. It loads a level,
// lets it settle, makes swaps through the board's own touch handlers and
// reports the board as one JSON line. Shared by glacey-sim, the board tests
// and the benchmarks.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/types.hpp"

namespace eng {
class Director;
class Scene;
namespace headless {
class HeadlessBackend;
}
}  // namespace eng
class GameBoard;
struct LevelRecord;

struct SimSwap {
    int col = 0, row = 0;
    int dir = 0;  // DIR_UP .. DIR_RIGHT
};

// Parses "COL,ROW,DIR;…" with DIR one of up, down, left, right. False with
// `error` set on the first bad item.
bool parseSwaps(const std::string& text, std::vector<SimSwap>& out, std::string& error);

// The board's invariants (docs/sim.md) now; empty when they hold.
std::string checkBoardInvariants(const GameBoard* board);
// Touches the centre of (col, row) of `board`, drags 64 units in `dir` and
// releases, through the board's own handlers; what canSwapCandy answered
// (-1 when the board refused or there was nothing to drag).
int swapOnBoard(GameBoard* board, const SimSwap& s);

// The resource folder as an absolute path: a level names its tileset picture
// relative to the level file, and the loader would put a relative folder in
// front of that path a second time.
std::string absoluteResDir(const std::string& resDir);

class BoardDriver {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // `resDir`: the folder holding Glacey_res/.
    explicit BoardDriver(const std::string& resDir);
    ~BoardDriver();
    BoardDriver(const BoardDriver&) = delete;
    BoardDriver& operator=(const BoardDriver&) = delete;

    // Loads level N (a number) or a level file; false with `error` set.
    bool load(const std::string& levelOrFile, long seed, std::string& error);
    // Loads a record built in code (tests); `levelType` as for GameBoard::loadLevelRecord.
    bool loadRecord(std::unique_ptr<LevelRecord> record, int levelType, long seed);
    GameBoard* board() const { return m_board; }

    // One frame; then the invariants when checking is on. False once a check failed.
    bool step();
    // Frames until the board settles (or `maxBoardSeconds` pass); true when settled.
    bool settle(float maxBoardSeconds = 120.0f);
    // Frames until the board takes touches again (or the bound); true when it does.
    bool waitForTouches(float maxBoardSeconds = 120.0f);
    // Touches the centre of (col, row), drags 64 units in `dir` and releases,
    // then returns what canSwapCandy answered (-1 when the board refused or
    // there was nothing to drag).
    int swap(const SimSwap& s);
    // Whether the board would accept a touch now.
    bool takesTouches() const;

    // The board as one JSON line (without newline).
    std::string dumpJson(int after, int swapResult, int moves) const;

    // Invariant checking after every frame; the first violation is kept.
    void setChecking(bool on) { m_checking = on; }
    // Drawing every frame on the headless renderer, as a watched game does
    // (default off: nobody looks, so there is no draw pass and idle loops
    // rest). The results are the same either way.
    void setDrawing(bool on);
    const std::string& violation() const { return m_violation; }
    // The invariants now; empty when they hold.
    std::string checkInvariants() const;

    unsigned long frames() const { return m_frames; }
    // Called each time the board reaches its settled point (see GameBoard).
    void onSettled(std::function<void()> fn);

private:
    void attach(eng::Ref<eng::Scene> scene, GameBoard* board);

    std::unique_ptr<eng::headless::HeadlessBackend> m_backend;
    std::unique_ptr<eng::Director> m_director;
    eng::Ref<eng::Scene> m_scene;
    GameBoard* m_board = nullptr;  // child of m_scene
    bool m_checking = false;
    std::string m_violation;
    unsigned long m_frames = 0;
    float m_busySince = 0;  // board time at which the board last was settled
    bool m_settledFlag = false;
    std::function<void()> m_onSettled;
};
