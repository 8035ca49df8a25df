// GameLayer boosters: the booster bar, selecting a booster, aiming it with a
// tap on the board, and the delayed blows of hammer, bomb and shovel.

#include <cmath>
#include <cstdio>

#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "board/game_board.hpp"
#include "effects/animation_manager.hpp"
#include "effects/grow_button.hpp"
#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/label_atlas.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/button.hpp"
#include "game/game_dialogs.hpp"
#include "game/game_layer.hpp"
#include "game/game_ui.hpp"
#include "level/booster_catalogue.hpp"
#include "pieces/candy_block.hpp"

using eng::Vec2;

namespace {

const char* const BOOSTER_DISABLE = "Glacey_res/pic/ui/level/booster_disable.png";
const char* const BOOSTER_ENABLE = "Glacey_res/pic/ui/level/booster_enable.png";
const char* const BOOSTER_GRAY = "Glacey_res/pic/ui/level/booster_gray.png";

void playEff(_EFFECT_ID id) {
    if (g_App) g_App->playEff(id, -1);
}

// The wait is an action on `node` itself, so `fn` is called from that node's action run and not
// from a separate timer.
void runAfter(eng::Node* node, float seconds, std::function<void()> fn) {
    node->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))));
}

}  // namespace

// The tag TAG_BOOSTER_FIRST + i is what boosterClick turns back into a slot number, so tags must
// stay consecutive. The icon is a child of the layer, not of the button, and so does not take on
// the button's 1.1 scale; badge and count are children of the button and do.
void GameLayer::buildBoosterBar() {
    const float y = getChangePositionY(63);
    for (int i = 0; i < BOOSTER_SLOTS; ++i) {
        auto button = eng::ui::Button::create(BOOSTER_DISABLE);
        // Without its picture the slot still gets a plain button, so its tag, listener, badge and
        // count work as usual.
        if (!button) button = eng::ui::Button::create();
        // Slots are 100 units apart: slot 0 at x 160, slot 2 at x 360.
        button->setPosition(Vec2(160.0f + 100.0f * i, y));
        button->setScale(1.1f);
        button->setTag(TAG_BOOSTER_FIRST + i);
        button->addClickEventListener([this](eng::ui::Widget* sender) { boosterClick(sender); });
        addChild(button);
        m_pBoosterButtons[i] = button.get();

        auto icon = game_ui::sprite(g_BoosterInfos[i].strImage);
        icon->setPosition(button->getPosition());
        icon->setScale(0.7f);
        addChild(icon);
        m_pBoosterIcons[i] = icon.get();

        auto badge = game_ui::sprite("Glacey_res/pic/ui/level/booster_count_bg.png");
        badge->setPosition(Vec2(20, 80));
        button->addChild(badge, 0, TAG_BOOSTER_BADGE);
        // The count label may be missing; updateBooster looks it up by tag and skips it when it is
        // not there.
        if (auto count = game_ui::digitLabel("0")) {
            count->setScale(0.8f);
            count->setPosition(Vec2(20, 80));
            button->addChild(count, 1, TAG_BOOSTER_COUNT);
        }
    }
    // Brings the new badges and counts in line with the owned numbers; null means no button
    // pulses.
    updateBooster(nullptr);

    auto pause = GrowButton::buttonWithSpriteFileName("Glacey_res/pic/ui/game/button_pause.png",
                                                      "Glacey_res/pic/ui/game/button_pause_down.png", this,
                                                      [this](eng::Ref<eng::Node> sender) { OnPause(sender.get()); });
    if (pause) {
        pause->setPosition(Vec2(50, getChangePositionY(50)));
        addChild(pause, 2, TAG_PAUSE_BUTTON);
    }
}

eng::Node* GameLayer::pauseButton() const { return getChildByTag(TAG_PAUSE_BUTTON); }

// Redraws every slot from g_BoosterInfos, which also undoes the highlighting and dimming done by
// selectBooster. `button` names the one slot whose count should pulse, or is null for none. A
// negative count is written back as 0, not just shown so.
void GameLayer::updateBooster(eng::Node* button) {
    for (int i = 0; i < BOOSTER_SLOTS; ++i) {
        BoosterInfo& info = g_BoosterInfos[i];
        if (info.nCount < 0) info.nCount = 0;
        if (m_pBoosterIcons[i]) m_pBoosterIcons[i]->setColor(eng::Color3B(255, 255, 255));
        eng::ui::Button* b = m_pBoosterButtons[i];
        if (!b) continue;
        eng::Node* badge = b->getChildByTag(TAG_BOOSTER_BADGE);
        auto* count = dynamic_cast<eng::LabelAtlas*>(b->getChildByTag(TAG_BOOSTER_COUNT));
        const bool owned = info.nCount >= 1;
        if (badge) badge->setVisible(owned);
        if (count) {
            count->setVisible(owned);
            if (owned) count->setString(std::to_string(info.nCount));
        }
        // This is the resting picture of every slot, owned or not; only selectBooster puts another
        // one on.
        b->loadTextureNormal(BOOSTER_DISABLE);
        // ScaleBy is relative, so a pulse cut short would leave the label at an odd size. Stopping
        // it and setting 0.8 first makes each pulse go 0.8 to 0.96 and back to 0.8.
        if (button == b && count) {
            count->stopAllActions();
            count->setScale(0.8f);
            count->runAction(eng::Sequence::create(eng::ScaleBy::create(0.1f, 1.2f), eng::ScaleBy::create(0.1f, 0.833333f)));
        }
    }
}

// Listener of the bar's buttons. It turns the tag into a slot, refuses while the game is held or
// the board is busy, and then opens the shop, deselects or selects.
void GameLayer::boosterClick(eng::Node* button) {
    if (!button) return;
    const int tag = button->getTag();
    if (tag < TAG_BOOSTER_FIRST || tag >= TAG_BOOSTER_FIRST + BOOSTER_SLOTS) return;
    if (g_GameOver || g_GamePause || m_bBonusPhase || !m_pBoard || m_pBoard->isRunning() ||
        m_pBoard->m_fTouchDelay > 0)
        return;
    m_pBoard->stopHint();
    const int b = tag - TAG_BOOSTER_FIRST;
    // Set before the branches because selectBooster does not set it; the shop and deselect paths
    // put it back to -1.
    m_nSelectedBooster = b;
    if (g_BoosterInfos[b].nCount < 1) {
        openBoosterShop(b);
        return;
    }
    if (g_bSelect_boost) {
        // Any booster button pressed while one is selected only deselects.
        deselectBooster(m_pBoosterButtons[b]);
        return;
    }
    selectBooster(b);
}

// Puts the booster down without spending it. `pulse` goes on to updateBooster, and null, as the
// back key passes, means no count pulses.
void GameLayer::deselectBooster(eng::Node* pulse) {
    updateBooster(pulse);
    g_bSelect_boost = false;
    m_nSelectedBooster = -1;
    removeCursor();
    hideBoosterHint();
}

// The label is built on first use and then kept, so later calls only change its text and restart
// its fade.
void GameLayer::showBoosterHint(int b) {
    // Indexed by slot number, so the texts must stay in the order of the booster slots.
    static const char* const kHints[BOOSTER_SLOTS] = {
        "Tap a piece to break it", "Tap a piece to blast around it", "Tap a row to sweep it",
        "Tap a candy to clear its colour", "Tap the board for 5 more moves"};
    if (b < 0 || b >= BOOSTER_SLOTS) return;
    if (!m_pBoosterHint) {
        auto hint = game_ui::outlinedLabel(kHints[b], 26, 3);
        // On the booster bar under its buttons: clear of the board.
        hint->setPosition(Vec2(362, 80));
        addChild(hint, 6);
        m_pBoosterHint = hint.get();
    }
    m_pBoosterHint->setString(kHints[b]);
    m_pBoosterHint->setVisible(true);
    // The fade repeats for ever; without the stop, each new selection would add another one on top
    // of it. Full opacity then gives the new fade a known start.
    m_pBoosterHint->stopAllActions();
    m_pBoosterHint->setOpacity(255);
    m_pBoosterHint->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.6f, 150), eng::FadeTo::create(0.6f, 255))));
}

// Stops the endless fade as well as hiding the label, which stays on the layer for the next
// selection.
void GameLayer::hideBoosterHint() {
    if (!m_pBoosterHint) return;
    m_pBoosterHint->stopAllActions();
    m_pBoosterHint->setVisible(false);
}

// Arms slot b. applyBooster needs both g_bSelect_boost and m_nSelectedBooster, and only the first
// is set here, so the caller must have set the second.
void GameLayer::selectBooster(int b) {
    g_bSelect_boost = true;
    showBoosterHint(b);
    for (int i = 0; i < BOOSTER_SLOTS; ++i) {
        if (!m_pBoosterButtons[i]) continue;
        m_pBoosterButtons[i]->loadTextureNormal(i == b ? BOOSTER_ENABLE : BOOSTER_GRAY);
        // The grey tint stays until updateBooster sets the icons back to white.
        if (i != b && m_pBoosterIcons[i]) m_pBoosterIcons[i]->setColor(eng::Color3B(130, 130, 130));
    }
}

// Button positions are measured from the layer's origin, while the dialog wants an offset from the
// screen centre, so half the screen size is taken off.
void GameLayer::openBoosterShop(int b) {
    Vec2 at = m_pBoosterButtons[b] ? m_pBoosterButtons[b]->getPosition() : Vec2();
    at = at - Vec2(VIRT_WIDTH / 2.0f, VIRT_HEIGHT / 2.0f);
    if (b == BOOSTER_MOVES) at.x -= 30;
    game_dialogs::openBuyBoosterDialog(this, b, at);
    // Opening the shop arms nothing; with -1 here, lifting the finger does not reach applyBooster.
    m_nSelectedBooster = -1;
}

// `location` is in the layer's space, like the board's position. With the board at x 20 and a
// scaled cell 40 wide, a tap at x 110 gives 90 / 40 = 2.25, so column 2.
Vec2 GameLayer::cellOfTouch(Vec2 location) const {
    if (!m_pBoard) return Vec2(-1, -1);
    const Vec2 p = m_pBoard->getPosition();
    const float col = (location.x - p.x) / (m_pBoard->getScaleX() * CELL_SIZE);
    const float row = (location.y - p.y) / (m_pBoard->getScaleY() * CELL_SIZE);
    // Rounded down: a tap just left of or below the board is column or row
    // -1 (off the board), not 0.
    return Vec2(std::floor(col), std::floor(row));
}

// The reverse of cellOfTouch, with half a cell added to reach the middle. The cell need not be on
// the board: column -1 gives a point half a cell left of its edge, which the shovel uses as a
// start.
Vec2 GameLayer::cellCentre(int col, int row) const {
    if (!m_pBoard) return Vec2();
    const Vec2 p = m_pBoard->getPosition();
    return Vec2(p.x + (col + 0.5f) * CELL_SIZE * m_pBoard->getScaleX(),
                p.y + (row + 0.5f) * CELL_SIZE * m_pBoard->getScaleY());
}

// A candy wins over a block in the same cell. Cells off the board give null, so callers can ask
// for neighbours without checking the edges first.
CandyBlock* GameLayer::targetPieceAt(int col, int row) const {
    if (!m_pBoard || !onBoard(col, row)) return nullptr;
    if (CandyBlock* p = m_pBoard->getObject(KIND_CANDY, col, row)) return p;
    return m_pBoard->getObject(KIND_BLOCK, col, row);
}

// The pointer is cleared along with the removal because applyBooster makes a new cursor only when
// it is null.
void GameLayer::removeCursor() {
    if (m_pBoosterCursor) m_pBoosterCursor->removeFromParent(true);
    m_pBoosterCursor = nullptr;
}

void GameLayer::hideCellMarks() {
    for (eng::Sprite* mark : m_pCellMarks)
        if (mark) mark->setVisible(false);
}

// Checks the target, starts the booster's effect and then spends it through finishBooster. Every
// miss returns before that last call, so nothing is used up and the booster stays armed.
void GameLayer::applyBooster(Vec2 location) {
    const int b = m_nSelectedBooster;
    if (b < 0 || b >= BOOSTER_SLOTS || !g_bSelect_boost || !m_pBoard) return;
    // Created hidden, so a tap that turns out to be a miss never shows it.
    if (!m_pBoosterCursor) {
        auto cursor = game_ui::sprite(g_BoosterInfos[b].strImage);
        cursor->setVisible(false);
        addChild(cursor, 100);
        m_pBoosterCursor = cursor.get();
    }
    m_pBoosterCursor->setPosition(location);
    m_ptCursorCell = cellOfTouch(location);
    const int col = static_cast<int>(m_ptCursorCell.x), row = static_cast<int>(m_ptCursorCell.y);

    // A tap that misses keeps the booster selected for the next one.
    if (b == BOOSTER_HAMMER) {
        // The hammer needs a breakable piece under the tap. The bomb takes any piece as its
        // centre, since bombEnded tests each cell by itself.
        CandyBlock* p = targetPieceAt(col, row);
        if (!p || !p->isAvailableBrokenByTool()) return removeCursor();
    } else if (b == BOOSTER_RAINBOW) {
        CandyBlock* p = m_pBoard->getObject(KIND_CANDY, col, row);
        // Only candies of types 1 to 24 are accepted; a tap on type 25 leaves the booster armed.
        if (!p || p->m_nType < 1 || p->m_nType > 24) return removeCursor();
    }

    m_pBoard->stopHint();
    m_pBoosterCursor->setVisible(true);
    switch (b) {
        case BOOSTER_HAMMER: {
            // The counted reference keeps the piece alive through the 0.8 second wait, even if the
            // board lets go of it; hammerEnded then checks that it is still in place.
            eng::Ref<CandyBlock> piece(targetPieceAt(col, row));
            if (!piece) return removeCursor();
            if (g_AnimManager) g_AnimManager->runCustAnimation(ANIM_HAMMER, piece->getRealPosition());
            // The board holds still until the blow lands, so no swap moves the piece away.
            m_pBoard->delay(0.8f);
            runAfter(this, 0.8f, [this, piece] { hammerEnded(piece.get()); });
            removeCursor();
            break;
        }
        case BOOSTER_BOMB: {
            // Held by reference for the same reason as with the hammer: bombEnded still reads the
            // piece's index after the wait.
            eng::Ref<CandyBlock> piece(targetPieceAt(col, row));
            if (!piece) return removeCursor();
            if (g_AnimManager) g_AnimManager->runCustAnimation(ANIM_BOMB, piece->getRealPosition());
            m_pBoard->delay(0.33f);
            // The blow lands when the cursor has finished growing, and the cursor removes itself
            // last. The board's delay above has the same 0.33 seconds.
            m_pBoosterCursor->runAction(eng::Sequence::create(
                eng::ScaleTo::create(0.33f, 1.35f), eng::CallFunc::create([this, piece] { bombEnded(piece.get()); }),
                eng::RemoveSelf::create()));
            break;
        }
        case BOOSTER_SHOVEL: {
            // The sweep starts at the leftmost piece of the tapped row. A row that is empty or off
            // the board leaves `first` at -1 and counts as a miss.
            int first = -1;
            for (int c = 0; c < BOARD_SIZE && first < 0; ++c)
                if (targetPieceAt(c, row)) first = c;
            if (first < 0) return removeCursor();
            m_ptCursorCell = Vec2(static_cast<float>(first), static_cast<float>(row));
            // The step gets its own copy, because a later tap overwrites m_ptCursorCell.
            const Vec2 cell = m_ptCursorCell;
            runAfter(this, 0.1f, [this, cell] { shovelEnded(cell); });
            m_pBoard->delay(1.0f);
            eng::Sprite* shovel = m_pBoosterCursor;
            eng::Animation anim;
            anim.delayPerUnit = 0.1f;
            for (int k = 1; k <= 10; ++k) {
                // The number is not padded: the names run from a_001 to a_009 and then a_0010.
                auto frame = game_ui::sprite("Glacey_res/pic/effect/shovel/a_00" + std::to_string(k) + ".png");
                // A picture that did not load is left out, which shortens the animation instead of
                // putting a blank frame in it.
                if (frame->getTexture())
                    anim.frames.push_back(eng::SpriteFrame::create(eng::Ref<eng::Texture>(frame->getTexture()),
                                                                   eng::Rect(0, 0, 143, 135)));
            }
            if (!anim.frames.empty()) {
                shovel->setSpriteFrame(anim.frames.front());
                shovel->runAction(eng::RepeatForever::create(eng::Animate::create(anim)));
            }
            // A negative scale mirrors the picture left to right.
            shovel->setScaleX(-1);
            const Vec2 from = cellCentre(first - 1, row);
            shovel->setPosition(from);
            // The distance shrinks with the board: at scale 0.5 the shovel ends 672 units right of
            // the board's left edge.
            const float endX = m_pBoard->getPositionX() + 1344 * m_pBoard->getScaleX();
            shovel->runAction(eng::Sequence::create(eng::MoveTo::create(1.0f, Vec2(endX, from.y)),
                                                    eng::RemoveSelf::create()));
            playEff(EFF_PLASMA_CANNON_FIRE);
            break;
        }
        case BOOSTER_RAINBOW: {
            CandyBlock* piece = m_pBoard->getObject(KIND_CANDY, col, row);
            if (!piece) return removeCursor();
            m_pBoard->processFiveCandy(piece, piece->m_nType, 0, piece->m_nIndex, false);
            removeCursor();
            break;
        }
        // Needs no target, so a tap anywhere will do, even off the board.
        case BOOSTER_MOVES:
            add5Moves();
            removeCursor();
            break;
    }
    // Reached only by the cases that found their target; the others have already returned.
    finishBooster(b);
}

// Spends one booster and clears the armed state. The count is lowered and saved before the redraw,
// so using the last one goes from 1 to 0 and updateBooster hides its badge.
void GameLayer::finishBooster(int b) {
    --g_BoosterInfos[b].nCount;
    if (g_App) g_App->saveSettingForBooster();
    updateBooster(m_pBoosterButtons[b]);
    m_pBoosterCursor = nullptr;  // a bomb or shovel cursor removes itself when done
    m_nSelectedBooster = -1;
    g_bSelect_boost = false;
    hideBoosterHint();
    if (m_pBoard && m_pBoard->m_pHintRect) m_pBoard->m_pHintRect->setVisible(false);
    hideCellMarks();
}

// Runs 0.8 seconds after the tap. Comparing the piece with what the board now holds at its index
// shows whether it is still there; m_nMoveState is set either way.
void GameLayer::hammerEnded(CandyBlock* piece) {
    if (!m_pBoard || !piece) return;
    const int kind = CandyBlock::kindOf(piece->m_nType) == KIND_CANDY ? KIND_CANDY : KIND_BLOCK;
    // The piece may have gone in between (a goal flight, a rocket); hit only what is still there.
    if (m_pBoard->getObject(KIND_CANDY, piece->m_nIndex) == piece || m_pBoard->getObject(kind, piece->m_nIndex) == piece)
        m_pBoard->deleteCandy(piece, 0, true);
    m_pBoard->m_nMoveState = 1;
}

// Breaks the 3 by 3 cells around the piece, its own included, going by its index when the blow
// lands. In a corner only 4 of the 9 cells are on the board; targetPieceAt gives null for the
// rest.
void GameLayer::bombEnded(CandyBlock* piece) {
    if (!m_pBoard || !piece) return;
    const int col = cellCol(piece->m_nIndex), row = cellRow(piece->m_nIndex);
    for (int c = col - 1; c <= col + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r) {
            CandyBlock* p = targetPieceAt(c, r);
            if (p && p->isAvailableBrokenByTool()) m_pBoard->deleteCandy(p, 0, true);
        }
    m_pBoard->m_nMoveState = 1;
    m_pBoard->delay(0.5f);
}

// One step of the sweep: hits the piece in this column, nudges its neighbours above and below, and
// schedules the next column 0.1 seconds later. Starting at column 2 it handles 2, 3 and so on.
void GameLayer::shovelEnded(Vec2 cell) {
    if (!m_pBoard) return;
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
    // Ends the chain: the step past the last column returns before it schedules another or holds
    // the board again.
    if (col >= BOARD_SIZE) return;
    if (CandyBlock* p = targetPieceAt(col, row); p && p->isAvailableBrokenByTool()) m_pBoard->deleteCandy(p, 0, true);
    // The two moves cancel out, so the neighbour ends where it began.
    if (CandyBlock* up = targetPieceAt(col, row + 1))
        up->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, Vec2(0, 30)), eng::MoveBy::create(0.1f, Vec2(0, -30))));
    if (CandyBlock* down = targetPieceAt(col, row - 1))
        down->runAction(
            eng::Sequence::create(eng::MoveBy::create(0.1f, Vec2(0, -30)), eng::MoveBy::create(0.1f, Vec2(0, 30))));
    // Keep the board still until the sweep has passed the last column.
    m_pBoard->delay(0.2f);
    const Vec2 next(cell.x + 1, cell.y);
    runAfter(this, 0.1f, [this, next] { shovelEnded(next); });
    m_pBoard->m_nMoveState = 1;
}

void GameLayer::remove_booster(eng::Node* node) {
    if (node) node->removeFromParent(true);
}
