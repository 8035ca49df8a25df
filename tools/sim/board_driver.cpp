// BoardDriver: level loading, frame stepping, scripted swaps, the JSON dump
// and the invariant checks of the simulator.

#include "tools/sim/board_driver.hpp"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "app/text_list.hpp"
#include "board/board_internal.hpp"
#include "board/board_scene.hpp"
#include "board/game_board.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "pieces/candy_fish.hpp"
#include "pieces/candy_lock_group.hpp"

using eng::Vec2;

// Clears `out` first, then appends one swap per item, so after a failure `out` still holds the
// swaps before the bad item. For example, "3,4,up;5,5,LEFT" gives (3, 4, DIR_UP) and (5, 5,
// DIR_LEFT).
bool parseSwaps(const std::string& text, std::vector<SimSwap>& out, std::string& error) {
    out.clear();
    for (const std::string& item : componentsSeparatedByString(text, ";")) {
        auto parts = componentsSeparatedByString(item, ",");
        if (parts.size() != 3 || !isInteger(parts[0]) || !isInteger(parts[1])) {
            error = "bad swap \"" + item + "\" (expected COL,ROW,DIR)";
            return false;
        }
        SimSwap s;
        s.col = toInt(parts[0]);
        s.row = toInt(parts[1]);
        std::string dir = parts[2];
        // The direction matches in upper or lower case. The cast matters because std::tolower is
        // undefined for negative char values, and parts[2] stays untouched so the error can quote
        // the text as it was typed.
        for (char& c : dir) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (dir == "up") s.dir = DIR_UP;
        else if (dir == "down") s.dir = DIR_DOWN;
        else if (dir == "left") s.dir = DIR_LEFT;
        else if (dir == "right") s.dir = DIR_RIGHT;
        else {
            error = "bad direction \"" + parts[2] + "\" in swap \"" + item + "\" (up, down, left or right)";
            return false;
        }
        // Cells are range-checked here because swapOnBoard turns col and row into a cell index
        // without checking them again.
        if (!onBoard(s.col, s.row)) {
            error = "swap \"" + item + "\" names a cell outside the 11 x 11 board";
            return false;
        }
        out.push_back(s);
    }
    return true;
}

// Works on the path text alone, so the folder need not exist: "." and ".." are folded without
// following links. An empty input stays empty, and if the working directory cannot be read the
// path comes back as given.
std::string absoluteResDir(const std::string& resDir) {
    if (resDir.empty()) return resDir;
    std::error_code ignored;  // a folder that cannot be made absolute is reported where it is opened
    const std::filesystem::path path = std::filesystem::absolute(resDir, ignored);
    return path.empty() ? resDir : path.lexically_normal().string();
}

// The path is resolved once, so the backend and the app's own resource lookup share one root. When
// no director can be created the driver stays inert: load, loadRecord and step then return false.
BoardDriver::BoardDriver(const std::string& givenResDir) {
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

void BoardDriver::setDrawing(bool on) {
    if (m_director) m_director->setDrawing(on);
}

// The order matters. The settled callback captures this driver, so it is cleared while the board
// still exists. The raw board pointer goes before the scene that owns the board, and the scene
// before the director. The backend goes last, as a member declared ahead of the director that was
// created on it.
BoardDriver::~BoardDriver() {
    if (m_board) m_board->m_fnOnSettled = nullptr;
    m_board = nullptr;
    m_scene = nullptr;
    m_director.reset();
    GameBoard::setGameScreen(nullptr);
}

void BoardDriver::onSettled(std::function<void()> fn) { m_onSettled = std::move(fn); }

bool BoardDriver::load(const std::string& levelOrFile, long seed, std::string& error) {
    if (!m_director) {
        error = "another director is running";
        return false;
    }
    // Seed and score live outside the board, so both are set before the new board is created;
    // otherwise loading would draw from the previous seed. They stay changed even if the load then
    // fails, while the old scene and board remain attached.
    setRandomSeedOverride(seed);
    board_internal::resetScore();
    auto scene = eng::Scene::create();
    auto board = GameBoard::create();
    // An integer picks a bundled level: "12" loads Glacey_res/levels/12.tmx as level 12. Other
    // text is used as a file path and loaded as level 0.
    const bool isNumber = isInteger(levelOrFile);
    bool ok;
    if (isNumber) {
        const int level = toInt(levelOrFile);
        ok = board->loadLevelFile(fullResPath("Glacey_res/levels/" + std::to_string(level) + ".tmx"), level, &error);
    } else {
        ok = board->loadLevelFile(levelOrFile, 0, &error);
    }
    // A false result is fatal only if the board also has no level; a board that did get one is
    // attached and played.
    if (!ok && !board->level()) {
        if (error.empty()) error = levelOrFile + ": cannot be loaded";
        return false;
    }
    scene->addChild(board, 3);
    attach(scene, board.get());
    return true;
}

// Takes ownership of the record and plays it as level 0. A null record is refused before the seed
// or score is touched.
bool BoardDriver::loadRecord(std::unique_ptr<LevelRecord> record, int levelType, long seed) {
    if (!m_director || !record) return false;
    setRandomSeedOverride(seed);
    board_internal::resetScore();
    auto scene = eng::Scene::create();
    auto board = GameBoard::create();
    board->loadLevelRecord(std::move(record), nullptr, 0, levelType);
    scene->addChild(board, 3);
    attach(scene, board.get());
    return true;
}

// Makes the new scene the running one. The old board loses its callback first, because replacing
// m_scene may free it. `board` must already be a child of `scene`, since only that keeps the raw
// pointer valid.
void BoardDriver::attach(eng::Ref<eng::Scene> scene, GameBoard* board) {
    if (m_board) m_board->m_fnOnSettled = nullptr;
    m_scene = scene;
    m_board = board;
    // Runs while the board is being stepped. It ends a waiting settle() and restarts the 120 s
    // watch. m_onSettled is looked up at call time, so it may be set before or after loading.
    m_board->m_fnOnSettled = [this] {
        m_settledFlag = true;
        m_busySince = m_board->m_fTime;
        if (m_onSettled) m_onSettled();
    };
    m_busySince = 0;
    m_director->runWithScene(scene);
}

// Once a violation is stored, later calls still run a frame but skip the checks and return false.
bool BoardDriver::step() {
    if (!m_director) return false;
    m_director->mainLoopStep(FRAME);
    ++m_frames;
    if (m_checking && m_violation.empty()) {
        m_violation = checkInvariants();
        // Catches a board that keeps running without settling, and only when the other checks
        // passed. If it last settled at 30 s, the violation comes once board time is past 150 s.
        if (m_violation.empty() && m_board && m_board->m_fTime - m_busySince > 120.0f)
            m_violation = "the board has not settled for 120 s of board time";
    }
    return m_violation.empty();
}

// The flag is cleared first, so an earlier settling does not count and a fresh one must arrive.
// False means no board, a failed check or the time limit, which is measured in board time and not
// in frames.
bool BoardDriver::settle(float maxBoardSeconds) {
    if (!m_board) return false;
    m_settledFlag = false;
    const float until = m_board->m_fTime + maxBoardSeconds;
    while (!m_settledFlag && m_board->m_fTime < until)
        if (!step()) return false;
    return m_settledFlag;
}

bool BoardDriver::takesTouches() const {
    return m_board && !m_board->isRunning() && m_board->m_fTouchDelay <= 0 && !board_internal::gameOver();
}

// Unlike settle(), this runs no frame when the board already takes touches.
bool BoardDriver::waitForTouches(float maxBoardSeconds) {
    if (!m_board) return false;
    const float until = m_board->m_fTime + maxBoardSeconds;
    while (!takesTouches() && m_board->m_fTime < until)
        if (!step()) return false;
    return takesTouches();
}

namespace {

// Phase 0 begins a touch, 1 moves it and other values end it. The handlers expect world
// coordinates, hence the conversion. The touch lives on the stack, so its pointer is valid only
// during the call.
void sendTouch(GameBoard* board, int phase, Vec2 boardPoint) {
    eng::Touch touch(0, board->convertToWorldSpace(boardPoint));
    std::vector<eng::Touch*> list{&touch};
    if (phase == 0) board->onTouchesBegan(list);
    else if (phase == 1) board->onTouchesMoved(list);
    else board->onTouchesEnded(list);
}

}  // namespace

int swapOnBoard(GameBoard* board, const SimSwap& s) {
    if (!board) return SWAP_REFUSED;
    const int cell = cellIndex(s.col, s.row);
    const Vec2 centre(s.col * CELL_SIZE + 64, s.row * CELL_SIZE + 64);
    // Indexed by SimSwap::dir, so the order must follow the DIR_ constants: none, up, down, left,
    // right. Up is positive y. A default dir of 0 gives no offset and so no drag.
    static const Vec2 offsets[5] = {Vec2(0, 0), Vec2(0, 64), Vec2(0, -64), Vec2(-64, 0), Vec2(64, 0)};
    // -2 marks "no answer yet". If it is still there after the release, no swap was tried and the
    // result becomes SWAP_REFUSED.
    board->m_nLastSwapResult = -2;
    sendTouch(board, 0, centre);
    // The drag is sent only if the touch picked up the piece of this very cell; an older selection
    // elsewhere must not be dragged instead. The release is sent either way, so the touch that
    // began is also ended.
    const bool selected = board->m_pSelected && board->m_pSelected->m_nIndex == cell;
    if (selected) sendTouch(board, 1, centre + offsets[s.dir]);
    sendTouch(board, 2, centre + offsets[s.dir]);
    const int r = board->m_nLastSwapResult;
    return r == -2 ? SWAP_REFUSED : r;
}

int BoardDriver::swap(const SimSwap& s) { return swapOnBoard(m_board, s); }

namespace {

struct GridName {
    const char* name;
    int kind;
};
// The names become JSON keys, written in this order. Fish are left out because dumpJson lists them
// with their cells.
const GridName kDumpGrids[] = {{"candy", KIND_CANDY},       {"block", KIND_BLOCK},         {"cover", KIND_COVER},
                               {"mask", KIND_MASK},         {"wall_right", KIND_WALL_RIGHT}, {"wall_top", KIND_WALL_TOP},
                               {"lock_back", KIND_LOCK_BACK}, {"lock", KIND_LOCK},           {"bee", KIND_BEE}};

}  // namespace

std::string BoardDriver::dumpJson(int after, int swapResult, int moves) const {
    std::ostringstream out;
    out << "{\"after\": " << after << ", \"swap\": " << swapResult << ", \"cells\": {";
    bool firstGrid = true;
    for (const auto& g : kDumpGrids) {
        out << (firstGrid ? "" : ", ") << '"' << g.name << "\": {";
        firstGrid = false;
        bool first = true;
        for (auto& [key, piece] : g_pObjects[g.kind].entries()) {
            // Pieces can be registered under keys outside the board, such as launcher rockets with
            // negative keys; the dump leaves them out.
            if (key < 0 || key >= CELL_COUNT) continue;
            out << (first ? "" : ", ") << '"' << key << "\": " << piece->m_nType;
            first = false;
        }
        out << '}';
    }
    out << "}, \"special\": {";
    bool first = true;
    for (auto& [key, piece] : g_pObjects[KIND_CANDY].entries()) {
        if (key < 0 || key >= CELL_COUNT || piece->m_nSpecial == 0) continue;
        out << (first ? "" : ", ") << '"' << key << "\": " << piece->m_nSpecial;
        first = false;
    }
    // The boss's marked cells and countdown, and the cells of each fish still in grid 0.
    out << "}, \"boss_cells\": [";
    // Testing m_board in the loop condition gives an empty list when no level is loaded.
    for (size_t i = 0; m_board && i < m_board->m_arrBossCells.size(); ++i)
        out << (i ? ", " : "") << m_board->m_arrBossCells[i];
    out << "], \"boss_countdown\": " << (m_board ? m_board->m_nBossCountdown : 0) << ", \"fish\": {";
    first = true;
    for (auto& [key, piece] : g_pObjects[KIND_FISH].entries()) {
        auto* fish = dynamic_cast<CandyFish*>(piece.get());
        if (!fish) continue;
        out << (first ? "" : ", ") << '"' << key << "\": [";
        for (size_t i = 0; i < fish->m_arrCells.size(); ++i) out << (i ? ", " : "") << fish->m_arrCells[i];
        out << ']';
        first = false;
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", m_board ? m_board->m_fTime : 0.0f);
    out << "}, \"score\": " << board_internal::score() << ", \"moves\": " << moves << ", \"board_time\": " << time
        << '}';
    return out.str();
}

std::string BoardDriver::checkInvariants() const { return checkBoardInvariants(m_board); }

// Goes through the grids in order and returns the first broken rule as text. A null board has
// nothing to break and gives an empty string.
std::string checkBoardInvariants(const GameBoard* board) {
    if (!board) return {};
    char msg[200];
    std::set<const CandyBlock*> seen;
    for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
        for (auto& [key, piece] : g_pObjects[kind].entries()) {
            const CandyBlock* p = piece.get();
            // One set serves all the kinds, so a piece found in two different grids is caught as
            // well as one under two keys of the same grid.
            if (!seen.insert(p).second) {
                std::snprintf(msg, sizeof msg, "piece of type %d is registered twice (kind %d, key %d)", p->m_nType,
                              kind, key);
                return msg;
            }
            if (p->getParent() != board) {
                std::snprintf(msg, sizeof msg, "piece of type %d at key %d (kind %d) is not on the board", p->m_nType,
                              key, kind);
                return msg;
            }
            // A fish covers several cells, so it has no single cell to compare with its key; only
            // the two checks above apply to it.
            if (kind == KIND_FISH) continue;
            if (p->m_nIndex != key) {
                std::snprintf(msg, sizeof msg, "piece of type %d registered at %d (kind %d) thinks it is at %d",
                              p->m_nType, key, kind, p->m_nIndex);
                return msg;
            }
            // Type 29 candies under negative keys are exempt from the cell and position checks,
            // but their index must still match their key.
            const bool launcherRocket = kind == KIND_CANDY && key < 0 && p->m_nType == 29;
            if (launcherRocket) continue;
            const bool wall = kind == KIND_WALL_RIGHT || kind == KIND_WALL_TOP;
            // The range is tested first, so cellBlocks only gets valid cells. Walls may also stand
            // on cells where cellBlocks is negative.
            if (key < 0 || key >= CELL_COUNT || (!wall && board->cellBlocks(key) < 0)) {
                std::snprintf(msg, sizeof msg, "piece of type %d (kind %d) at key %d is outside the board", p->m_nType,
                              kind, key);
                return msg;
            }
            // Only a piece at rest has to sit on its cell. One that is moving, runs an action or
            // is drawn at another z-order than its kind may be anywhere for now.
            if (!p->m_bMoving && p->getNumberOfRunningActions() == 0 && p->getLocalZOrder() == kind) {
                const Vec2 corner(cellCol(key) * CELL_SIZE, cellRow(key) * CELL_SIZE);
                const Vec2 at = p->getPosition();
                const bool centred = p->getAnchorPoint() == Vec2(0.5f, 0.5f);
                // A piece anchored at its middle rests 64 units in from the cell's corner on both
                // axes, any other at the corner itself. Half a unit of difference is tolerated
                // below.
                const Vec2 expect = centred ? corner + Vec2(64, 64) : corner;
                if ((at - expect).length() > 0.5f) {
                    std::snprintf(msg, sizeof msg, "piece of type %d at cell %d rests at (%.1f, %.1f), not at its cell",
                                  p->m_nType, key, at.x, at.y);
                    return msg;
                }
            }
        }
    }
    return {};
}
