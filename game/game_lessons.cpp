// GameLayer lessons: the lessons the level teaches that this save has not
// seen yet, each pointed at its thing on the board, shortly after the start.
#include <cstdio>

#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"
#include "engine/actions.hpp"
#include "engine/sprite.hpp"
#include "engine/tmx_map.hpp"
#include "engine/ui/button.hpp"
#include "game/game_layer.hpp"
#include "game/lesson_overlay.hpp"
#include "game/lessons.hpp"
#include "level/level_record.hpp"
#include "level/levels_data.hpp"
#include "pieces/candy_block.hpp"
#include "pieces/candy_fish.hpp"

using eng::Vec2;

namespace {

// Picks the lessons to show and finds a spot on the screen for each. startLessonsLater delays
// startLessons, which reads the level's map again, drops lessons already taught and has
// findLessonTarget fill in a position for each remaining one. The finished steps go to a single
// overlay, whose callback records a lesson as taught and saves it. Positions are in this layer's
// coordinates, so they hold only while the board keeps its place and scale.
constexpr float LESSON_DELAY = 1.2f;  // the board has dropped in by then
constexpr int LESSON_Z = 900;         // under the pause dialog

bool listed(const std::vector<int>& types, int t) {
    for (int x : types)
        if (x == t) return true;
    return false;
}

// Whether moving the plain piece at `from` to `to` (a neighbour) completes a
// square of four of its colour around `to`.
bool makesSquare(GameBoard* board, int from, int to) {
    // Tries the four squares that have `to` as a corner. For `to` at column 4, row 4 with dc -1
    // and dr 1, the cells (3,4), (4,5) and (3,5) must all hold the moved colour.
    const CandyBlock* moved = board->getObject(KIND_CANDY, from);
    if (!moved || moved->m_nType < CANDY_RED || moved->m_nType > CANDY_PURPLE) return false;
    const int c = cellCol(to), r = cellRow(to);
    for (int dc : {-1, 1})
        for (int dr : {-1, 1}) {
            bool square = true;
            for (auto [x, y] : {std::pair{c + dc, r}, std::pair{c, r + dr}, std::pair{c + dc, r + dr}}) {
                // cellExists comes first so that getObject is not asked for cells off the board.
                const CandyBlock* p = board->cellExists(x, y) ? board->getObject(KIND_CANDY, x, y) : nullptr;
                // The piece leaves `from`, so that cell cannot count; otherwise the piece would
                // serve as its own neighbour. This rules out the two squares on the side it comes
                // from.
                square = square && p && cellIndex(x, y) != from && p->m_nType == moved->m_nType;
            }
            if (square) return true;
        }
    return false;
}

}  // namespace

// Fills step.at, and step.to for a swap, with the first match found. False means there is nothing
// to point at; the lesson is still shown, without a pointer.
bool GameLayer::findLessonTarget(const Lesson& lesson, LessonStep& step) {
    GameBoard* board = m_pBoard;
    if (!board) return false;
    // The size as seen on the screen, after placeBoard has scaled the board.
    step.cellSize = board->getScaleX() * CELL_SIZE;
    auto pointAtCell = [&](int c, int r) {
        step.at = cellCentre(c, r);
        return true;
    };
    switch (lesson.target) {
    case LessonTarget::Swap:
        for (int i = 0; i < CELL_COUNT; ++i)
            for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir) {
                const int answer = board->canSwapCandy(i, dir);
                // Cleared after each trial, refused ones too, so that nothing a trial may leave in
                // this global list is taken for a real match.
                g_pDeletedCandys.clear();
                if (answer < SWAP_MATCH_AT_TARGET) continue;
                const int to = board->getPos(i, dir);
                step.at = cellCentre(cellCol(i), cellRow(i));
                step.to = cellCentre(cellCol(to), cellRow(to));
                return true;
            }
        return false;
    case LessonTarget::Goal:
        // A boss level is shown by its bar; other levels use the first goal icon.
        if (m_pBossBar) {
            step.at = m_pBossBar->getPosition();
            return true;
        }
        if (!m_arrGoalIcons.empty() && m_arrGoalIcons.front() && m_arrGoalIcons.front()->getParent()) {
            eng::Sprite* icon = m_arrGoalIcons.front();
            // The icon may sit under another parent than this layer, so its position goes through
            // world space.
            step.at = convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
            return true;
        }
        return false;
    case LessonTarget::Booster: {
        // For this target the first entry is a booster slot, not a piece type; an empty list gives
        // -1 and finds nothing.
        const int b = lesson.types.empty() ? -1 : lesson.types[0];
        if (b < 0 || b >= BOOSTER_SLOTS || !m_pBoosterButtons[b]) return false;
        step.at = m_pBoosterButtons[b]->getPosition();
        return true;
    }
    case LessonTarget::Piece:
        break;
    }
    // A rocket flies off as soon as it stands on the board: its lesson points
    // at a piece whose swap makes the square of four that makes one.
    if (listed(lesson.types, CANDY_ROCKET))
        for (int i = 0; i < CELL_COUNT; ++i)
            for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir) {
                const int to = board->getPos(i, dir);
                // getPos can give a negative index, which must not reach makesSquare. The square
                // is tested first, and canSwapCandy then confirms that the move is allowed.
                if (to < 0 || !makesSquare(board, i, to)) continue;
                const int answer = board->canSwapCandy(i, dir);
                g_pDeletedCandys.clear();
                if (answer >= SWAP_MATCH_AT_TARGET) return pointAtCell(cellCol(i), cellRow(i));
            }
    // Fish are kept by their number, not by a cell: point at the first cell one lies under.
    for (auto& [number, piece] : g_pObjects[KIND_FISH].entries()) {
        const auto* fish = dynamic_cast<const CandyFish*>(piece.get());
        if (fish && listed(lesson.types, fish->m_nType) && !fish->m_arrCells.empty())
            return pointAtCell(cellCol(fish->m_arrCells.front()), cellRow(fish->m_arrCells.front()));
    }
    // Belts and channels are read from the level record, where 0 or more marks one; other lessons
    // match by piece type. Rows are scanned from 0, and the first hit wins.
    const LevelRecord* level = board->level();
    const std::string key = lesson.key;
    for (int r = 0; r < BOARD_SIZE; ++r)
        for (int c = 0; c < BOARD_SIZE; ++c) {
            if (level && key == "belts" && level->nConveyor[c][r] >= 0) return pointAtCell(c, r);
            // A channel cell that also has a block entry is passed over.
            if (level && key == "channels" && level->nChannels[c][r] >= 0 && level->nBlocks[c][r] < 0)
                return pointAtCell(c, r);
            for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
                // Fish were searched above, and a cell index would be mistaken for a fish number
                // here.
                if (kind == KIND_FISH) continue;
                CandyBlock* p = board->getObject(kind, c, r);
                if (!p || !listed(lesson.types, p->m_nType)) continue;
                pointAtCell(c, r);
                // A wall stands on the cell's edge.
                if (kind == KIND_WALL_TOP) step.at.y += step.cellSize * 0.5f;
                // With a cell size of 60 the pointer moves 30 to the right of the centre.
                if (kind == KIND_WALL_RIGHT) step.at.x += step.cellSize * 0.5f;
                return true;
            }
        }
    return false;
}

void GameLayer::startLessons() {
    const std::string file = getResPath(LevelsData::levelFile(g_nLevelIndex));
    auto loaded = eng::TmxMap::loadFile(fullResPath(file));
    // A map that cannot be read only means no lessons; the level plays on.
    if (!loaded) return;
    std::vector<std::string> unknown;
    const auto keys = lessonsOfLevel(*loaded.map, &unknown);
    for (const auto& k : unknown) std::fprintf(stderr, "glacey: %s: \"teach\" names no lesson \"%s\"\n", file.c_str(), k.c_str());
    std::vector<LessonStep> steps;
    for (const auto& key : keys) {
        if (lessonTaught(key)) continue;
        LessonStep step;
        step.lesson = findLesson(key);
        // The lesson is used without a null check, so lessonsOfLevel must return only keys that
        // findLesson knows.
        step.pointed = findLessonTarget(*step.lesson, step);
        steps.push_back(step);
    }
    if (steps.empty()) return;
    auto overlay = LessonOverlay::create(std::move(steps), [](const Lesson& lesson) {
        // Marked and saved lesson by lesson, so those already reported stay taught if the player
        // leaves midway.
        markLessonTaught(lesson.key);
        if (g_App) g_App->saveSettingForLessons();
    });
    if (!overlay) return;
    addChild(overlay, LESSON_Z);
    m_pLessons = overlay;
}

void GameLayer::startLessonsLater() {
    // Runs as an action of this layer, so a screen that is replaced before the delay ends shows no
    // lessons.
    runAction(eng::sequence(eng::DelayTime::create(LESSON_DELAY), eng::CallFunc::create([this] { startLessons(); })));
}

LessonOverlay* GameLayer::lessonOverlay() const {
    // m_pLessons keeps the overlay alive after it leaves the screen, so having a parent is what
    // tells that it still shows.
    return m_pLessons && m_pLessons->getParent() ? m_pLessons.get() : nullptr;
}
