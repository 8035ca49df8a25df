/*
 * Describes the running game as one JSON object, so that a script in the page can follow it and
 * knows where to press. installTestHook keeps the director and adds a function to the page's
 * Module; each call of that function builds the text afresh and parses it. The running scene's
 * first child of a known layer type decides which state function fills in the screen's part. Those
 * functions append to an object that is already open: the "screen" field comes first without a
 * comma, and what follows brings its own.
 */
#include "web/test_hook.hpp"

#include "app/player_state.hpp"
#include "app/title_layer.hpp"
#include "board/board_types.hpp"
#include "board/game_board.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/dialog_tags.hpp"
#include "engine/audio.hpp"
#include "engine/backend.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "effects/grow_button.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/widget.hpp"
#include "game/game_layer.hpp"
#include "game/lesson_overlay.hpp"
#include "map/bg_segment.hpp"
#include "map/level_button.hpp"
#include "map/level_layer.hpp"
#include "pieces/candy_block.hpp"

#include <emscripten.h>

#include <sstream>
#include <string>

namespace {

// Not owned. Null until installTestHook has run; a state asked for earlier reports the screen as
// "other" with 0 frames.
eng::Director* g_director = nullptr;

void point(std::ostringstream& out, const char* name, const eng::Vec2& p) {
    out << ", \"" << name << "\": [" << p.x << ", " << p.y << "]";
}

// The world point of a node's anchor, and whether it and its ancestors show.
void target(std::ostringstream& out, const char* name, eng::Node* node) {
    // A missing or hidden node writes no field at all, so the reader can take an absent name as
    // nothing to press.
    if (!node) return;
    bool shown = true;
    for (eng::Node* n = node; n; n = n->getParent()) shown = shown && n->isVisible();
    if (!shown) return;
    point(out, name, node->convertToWorldSpaceAR(eng::Vec2(0, 0)));
}

void titleState(std::ostringstream& out, MenuLayer* title) {
    out << "\"screen\": \"title\"";
    // The button is left out while its scale is below 1, even if it is visible.
    if (title->m_pPlayButton && title->m_pPlayButton->getScale() >= 1.0f) target(out, "play", title->m_pPlayButton);
}

void mapState(std::ostringstream& out, LevelLayer* map) {
    out << "\"screen\": \"map\"";
    // While the daily reward is up, nothing below it can be pressed.
    for (const auto& child : map->getChildren()) {
        if (auto* daily = dynamic_cast<DailyLayer*>(child.get())) {
            out << ", \"daily_reward\": true";
            target(out, "daily_close", daily->m_pQuitButton);
            return;
        }
    }
    // Looks for the one button whose level is the newest unlocked: in a segment starting at level
    // 21, index 4 stands for level 25.
    for (int s = 0; s < map->m_arrSegments.count(); ++s) {
        BgSegment* segment = map->m_arrSegments.get(s);
        for (int i = 0; i < segment->buttonCount(); ++i)
            if (segment->m_nFirstLevel + i == g_nAvailableLevelIndex && segment->button(i)->m_pButton)
                target(out, "newest_level", segment->button(i)->m_pButton);
    }
    if (eng::Node* start = map->getChildByTag(TAG_LEVEL_START))
        target(out, "start_play", eng::ui::Widget::findByName(start, "buttonPlay"));
}

void boardState(std::ostringstream& out, GameLayer* game) {
    out << "\"screen\": \"game\", \"moves_left\": " << game->m_nMoves << ", \"score\": " << g_nScore
        << ", \"state\": " << game->gameState();
    if (LessonOverlay* lesson = game->lessonOverlay())
        point(out, "lesson_skip", lesson->convertToWorldSpace(lesson->skipPosition()));
    GameBoard* board = game->board();
    if (!board) return;
    // Asks for more than a settled board: play must be neither over nor paused, the board not
    // running and its touch delay used up.
    const bool ready = game->gameState() == GAME_STATE_PLAYING && !g_GameOver && !g_GamePause &&
                       board->isSettled() && !board->isRunning() && board->m_fTouchDelay <= 0;
    out << ", \"ready\": " << (ready ? "true" : "false") << ", \"candy\": {";
    bool first = true;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        CandyBlock* piece = board->getObject(KIND_CANDY, cell);
        if (!piece) continue;
        out << (first ? "" : ", ") << '"' << cell << "\": " << piece->m_nType;
        first = false;
    }
    out << '}';
    if (!ready) return;
    // The first swap the board would take, as a drag between two cell centres.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir) {
            const bool takes = board->canSwapCandy(cell, dir) > 0;
            // Emptied after each probe, before the early continue, so that whatever canSwapCandy
            // collected in this global list does not stay behind for the game.
            g_pDeletedCandys.clear();
            if (!takes) continue;
            const int to = board->getPos(cell, dir);
            const auto centre = [&](int c) {
                // The centre is half a cell past the cell's corner, so column 2 lies at 2.5 cell
                // sizes in the board's own space before the conversion.
                return board->convertToWorldSpace(
                    eng::Vec2(cellCol(c) * CELL_SIZE + CELL_SIZE / 2, cellRow(c) * CELL_SIZE + CELL_SIZE / 2));
            };
            point(out, "swap_from", centre(cell));
            point(out, "swap_to", centre(to));
            return;
        }
    }
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* glacey_test_state() {
    // Static so that the returned pointer stays valid after the return; the next call overwrites
    // the text.
    static std::string text;
    std::ostringstream out;
    out << "{";
    eng::Scene* scene = g_director ? g_director->getRunningScene() : nullptr;
    bool known = false;
    if (scene) {
        for (const auto& child : scene->getChildren()) {
            if (auto* title = dynamic_cast<MenuLayer*>(child.get())) {
                titleState(out, title);
            } else if (auto* map = dynamic_cast<LevelLayer*>(child.get())) {
                mapState(out, map);
            } else if (auto* game = dynamic_cast<GameLayer*>(child.get())) {
                boardState(out, game);
            } else {
                continue;
            }
            known = true;
            break;
        }
    }
    // Without this field the object would open with the comma of "music" and would not parse.
    if (!known) out << "\"screen\": \"other\"";
    const bool music = g_director && g_director->getBackend().audio().isBackgroundMusicPlaying();
    out << ", \"music\": " << (music ? "true" : "false")
        << ", \"frames\": " << (g_director ? g_director->getTotalFrames() : 0)
        << ", \"unlocked\": " << g_nAvailableLevelIndex << ", \"design\": [" << VIRT_WIDTH << ", " << VIRT_HEIGHT
        << "]}";
    text = out.str();
    return text.c_str();
}

void installTestHook(eng::Director& director) {
    g_director = &director;
    EM_ASM({ Module['glaceyState'] = function() { return JSON.parse(UTF8ToString(_glacey_test_state())); }; });
}
