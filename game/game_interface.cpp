// GameLayer interface: the background, the goal panel (goals, moves, score
// and stars, mascot), the boss bar, the level number, the cell highlights,
// the five-moves banner, the textures preloaded for the level.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/game_constants.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "board/board_fit.hpp"
#include "board/game_board.hpp"
#include "engine/actions.hpp"
#include "engine/armature_data.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/label_atlas.hpp"
#include "engine/skeleton_animation.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "game/game_layer.hpp"
#include "game/game_ui.hpp"
#include "level/level_classification.hpp"

using eng::Vec2;

namespace {

// The parent holds the new sprite; the returned plain pointer is for further settings and is good
// only while the sprite lives.
eng::Sprite* addPicture(eng::Node* parent, const std::string& path, Vec2 at, float sx, float sy, int z) {
    auto s = game_ui::sprite(path);
    s->setPosition(at);
    s->setScaleX(sx);
    s->setScaleY(sy);
    parent->addChild(s, z);
    return s.get();
}

// "x.png" -> "x_s.png": the small variant of a catalogue picture.
std::string smallVariant(const std::string& path) {
    if (path.size() < 4) return path;
    return path.substr(0, path.size() - 4) + "_s" + path.substr(path.size() - 4);
}

}  // namespace

// Sizes the board from its map, or as a full BOARD_SIZE square when there is none, and lets
// fitBoard choose scale and corner. Boss levels ask for their own area, and cake levels pass
// CAKE_EXIT_ROWS as extra room.
void GameLayer::placeBoard(GameBoard* board) const {
    const eng::Node* map = board->m_pMap;
    const eng::Size size = map ? map->getContentSize() : eng::Size(BOARD_SIZE * CELL_SIZE, BOARD_SIZE * CELL_SIZE);
    // Rounded to the nearest cell, since a quotient such as 7.9999 cut down to an int would lose a
    // column.
    const int columns = static_cast<int>(std::lround(size.width / CELL_SIZE));
    const int rows = static_cast<int>(std::lround(size.height / CELL_SIZE));
    const BoardFit fit = fitBoard(columns, rows, boardAreaFor(m_nLevelType == LEVEL_BOSS),
                                  m_nLevelType == LEVEL_CAKE ? CAKE_EXIT_ROWS : 0.0f);
    // cellOfTouch and cellCentre read this scale and position back from the board, so taps follow
    // whatever is set here.
    board->setScale(fit.scale);
    board->setPosition(Vec2(fit.left, fit.bottom));
}

// Lifts a design height by 100 at the bottom of the screen, by 50 at half height and by nothing at
// the top. Distances between heights shrink a little, so an offset added before the call is not
// the same as one added after it.
float GameLayer::getChangePositionY(float y) { return y + (VIRT_HEIGHT - y) / VIRT_HEIGHT * 100.0f; }

// Builds the parts of the panel that do not depend on the goals, and keeps pointers to those that
// change later: mascot, star marks, score and five-moves banner. m_nLevelType must be set by now,
// as it picks the board picture.
void GameLayer::buildScreen() {
    auto Y = getChangePositionY;
    eng::Director* d = eng::Director::current();
    const Vec2 origin = d ? d->getVisibleOrigin() : Vec2();
    m_pBackground = addPicture(this, "Glacey_res/pic_bg_1/level_bg_common.png",
                               Vec2(VIRT_WIDTH / 2.0f, VIRT_HEIGHT / 2.0f) + origin, 1, 1, 0);
    // A picture 512 units high comes out exactly VIRT_HEIGHT high.
    m_pBackground->setScale(VIRT_HEIGHT / 512.0f);

    const std::string ui = "Glacey_res/pic/ui/game/";
    const std::string dlg = "Glacey_res/pic/ui/dialog/";
    addPicture(this, ui + "goal_back.png", Vec2(89, Y(995)), 1, 1, 0);
    addPicture(this, ui + "moves_back.png", Vec2(559.5f, Y(955.5f)), 0.942857f, 0.778235f, 0);
    addPicture(this, ui + "moves_back.png", Vec2(555.5f, Y(1045.5f)), 0.942857f, 0.407647f, 0);
    addPicture(this, ui + "booster_back.png", Vec2(362.5f, Y(30.5f)), 1.01828f, 1, 0);
    addPicture(this, dlg + "title_center.png", Vec2(92.5f, Y(1079)), 1.64227f, 0.286052f, 0);
    // The picture numbers start at 1, so level type 0 uses board1.png.
    addPicture(this, ui + "board" + std::to_string(m_nLevelType + 1) + ".png", Vec2(319, Y(918.5f)), 1, 1, 0);

    // The level can do without the mascot: if its files do not load, the panel is built without
    // it, and playCharacterAnimation tests the pointer.
    if (auto mascot = eng::SkeletonAnimation::createWithFile("ani/skeleton.json", "ani/skeleton.atlas", 1.0f)) {
        mascot->setPosition(Vec2(319, Y(910.5f)));
        mascot->setAnimation(0, "normal", true);
        // The listener is stored in the mascot itself, so it takes a plain pointer; an owning
        // reference there would make the mascot hold itself.
        eng::SkeletonAnimation* m = mascot.get();
        mascot->setCompleteListener([m](int track, const std::string& name, int) {
            // Only "jump" falls back to the looping "normal" by itself. After any other animation
            // the next change is up to the caller.
            if (name == "jump") m->setAnimation(track, "normal", true);
        });
        addChild(mascot, 0);
        m_pCharacter = m;
    }

    auto goals = game_ui::outlinedLabel("Goals", 27, 2);
    goals->setScaleX(0.8f);
    goals->setPosition(Vec2(92.5f, Y(1080)));
    addChild(goals, 0);
    addPicture(this, dlg + "title_right.png", Vec2(150, Y(1079)), 0.382878f, 0.286052f, 0);
    addPicture(this, dlg + "title_left.png", Vec2(32, Y(1079)), 0.382878f, 0.286052f, 0);
    addPicture(this, dlg + "title_left.png", Vec2(498, Y(994)), 0.382878f, 0.286052f, 0);
    addPicture(this, dlg + "title_right.png", Vec2(616, Y(994)), 0.382878f, 0.286052f, 0);
    addPicture(this, dlg + "title_center.png", Vec2(558.5f, Y(994)), 1.64227f, 0.286052f, 0);
    auto moves = game_ui::outlinedLabel("Moves", 27, 2);
    moves->setScaleX(0.8f);
    moves->setPosition(Vec2(558.5f, Y(995)));
    addChild(moves, 0);

    const Vec2 stars[3] = {Vec2(501, Y(1080.5f)), Vec2(557, Y(1086.5f)), Vec2(613, Y(1080.5f))};
    const float turns[3] = {-10, 0, 10};
    for (int i = 0; i < 3; ++i) {
        m_pStarMarks[i] = addPicture(this, ui + "game_star_back.png", stars[i], 1, 1, 0);
        m_pStarMarks[i]->setRotation(turns[i]);
    }

    auto score = game_ui::outlinedLabel("0", 30, 3);
    score->setScaleX(0.8f);
    score->setPosition(Vec2(555.5f, Y(1045.5f)));
    addChild(score, 2);
    m_pScoreLabel = score.get();

    // Scaled to 0, it is on the layer but cannot be seen until something scales it up.
    m_pFiveMovesTip = addPicture(this, dlg + "5_moves_left.png", Vec2(VIRT_WIDTH / 2.0f, 700), 1, 1, 100);
    m_pFiveMovesTip->setScale(0);
}

// Needs the moves, goal count, goal types and required amounts to be set. Icons are appended to
// m_arrGoalIcons, so this is meant to run once per screen.
void GameLayer::buildGoalPanel() {
    auto Y = getChangePositionY;
    auto movesLabel = game_ui::outlinedLabel(std::to_string(m_nMoves), 45, 5);
    movesLabel->setPosition(Vec2(559.5f, Y(950.5f)));
    addChild(movesLabel, 3);
    m_pMovesLabel = movesLabel.get();

    const int n = m_nGoalCount;
    // Half the span of n icons spaced 65 apart: 97.5 for four goals, 0 for one.
    const float m = (n - 1) * 65 * 0.5f;
    for (int g = 0; g < n; ++g) {
        // Goal types are stored one lower than their catalogue index: stored 0 is entry 1. A type
        // outside the catalogue gets an empty path.
        const int type = m_nGoalTypes[g] + 1;
        const std::string image = isCandyType(type) ? g_CandyInfos[type].strImage : "";
        // The small picture is preferred; the full-size one is used when there is none.
        auto icon = eng::Sprite::create(getResPath(smallVariant(image)));
        if (!icon) icon = game_ui::sprite(image);
        // Two goals to a row. With four, m is 97.5, so the columns fall at 56.5 and 121.5, evenly
        // about x 89, and the rows at 1022.5 and 957.5 before Y, evenly about 990.
        float x = 89 - m + ((g % 2) + 1) * 65;
        float y = Y(m + 990 - ((g / 2) + 1) * 65);
        // The formula centres only a full grid of four, so smaller counts are shifted. One goal
        // lands at x 89; two and three use the columns 56.5 and 121.5, with the third goal at the
        // left of the second row.
        if (n == 1) {
            x -= 65;
            y += 65;
        } else if (n == 2) {
            x -= 65;
            y += 32.5f;
        } else if (n == 3) {
            x -= 32.5f;
            y += 32.5f;
        }
        icon->setScale(0.45f);
        icon->setPosition(Vec2(x, y));
        // The tag is the stored goal type, without the 1 added for the catalogue.
        addChild(icon, 2, m_nGoalTypes[g]);
        m_arrGoalIcons.push_back(icon.get());

        if (auto label = game_ui::digitLabel(std::to_string(m_nGoalRequired[g]))) {
            label->setPosition(Vec2(x, y - 20));
            label->setScaleX(0.6f);
            label->setScaleY(0.75f);
            // Boss levels hide the number but still create the label, because showGoalTick takes
            // its position from it.
            label->setVisible(m_nLevelType != LEVEL_BOSS);
            addChild(label, 2);
            m_pGoalLabels[g] = label.get();
        }
    }
}

// Swaps the goal's number for a tick in the same place. `goal` indexes the labels unchecked, so it
// must be a valid goal number; a goal without a label gets no tick.
void GameLayer::showGoalTick(int goal, int z) {
    eng::LabelAtlas* label = m_pGoalLabels[goal];
    if (!label) return;
    label->setVisible(false);
    auto tick = game_ui::sprite("Glacey_res/pic/ui/dialog/flag_yes.png");
    tick->setScale(0.5f);
    tick->setPosition(label->getPosition());
    tick->setName("goalTick");
    addChild(tick, z);
}

namespace {
constexpr int TAG_BOSS_REACTION = 7301;
// Both where buildBossBar puts the boss and where each reaction starts, so the two cannot drift
// apart.
const Vec2 BOSS_HOME(414, 862);

// A new reaction replaces one still running and starts from the boss's rest pose.
template <class Action>
void startBossReaction(eng::Sprite* boss, const Action& reaction) {
    // The reactions move and turn by relative amounts, so one stopped halfway would leave the boss
    // displaced; the two resets below undo that.
    boss->stopActionByTag(TAG_BOSS_REACTION);
    boss->setPosition(BOSS_HOME);
    boss->setRotation(0);
    // The tag must be on the action before it runs, as the next reaction finds it only by that.
    reaction->setTag(TAG_BOSS_REACTION);
    boss->runAction(reaction);
}
}  // namespace

void GameLayer::buildBossBar() {
    // In its own strip under the mascot panel, clear of the mascot and the board.
    const float y = GAME_BOARD_AREA.top - BOSS_BAR_STRIP / 2;
    auto bar = game_ui::sprite("Glacey_res/pic/snowman/blood_bar_0.png");
    bar->setPosition(Vec2(VIRT_WIDTH / 2.0f - 5, y));
    addChild(bar, 2);
    m_pBossBar = bar.get();
    auto fill = game_ui::sprite("Glacey_res/pic/snowman/blood_bar_1.png");
    // Anchored at its left middle, the fill keeps its left end in place when its width changes.
    fill->setAnchorPoint(Vec2(0, 0.5f));
    fill->setPosition(Vec2(10, 21));
    bar->addChild(fill, 2);
    m_pBossBarFill = fill.get();
    auto label = game_ui::outlinedLabel(" ", 25, 2, eng::Color4B(0, 0, 0, 255));
    label->setScaleX(0.8f);
    label->setPosition(Vec2(VIRT_WIDTH / 2.0f, y + 2));
    addChild(label, 2);
    m_pBossLabel = label.get();

    // The boss itself stands on the right of the mascot panel, clear of the mascot.
    auto boss = game_ui::sprite("Glacey_res/pic/snowman/snow_boss.png");
    // The anchor is the bottom centre, so BOSS_HOME is the point the boss stands on.
    boss->setAnchorPoint(Vec2(0.5f, 0));
    boss->setScale(0.62f);
    boss->setPosition(BOSS_HOME);
    addChild(boss, 1);
    m_pBoss = boss.get();
}

// The parts add up to nothing, so the boss ends as it began: turns of -14, 28 and -14, and moves
// of 22 up and 22 down, in 0.85 seconds.
void GameLayer::bossThrows() {
    if (!m_pBoss) return;
    auto windUp = eng::Sequence::create(
        eng::RotateBy::create(0.2f, -14.0f), eng::EaseOut::create(eng::MoveBy::create(0.15f, Vec2(0, 22)), 2.0f),
        eng::RotateBy::create(0.15f, 28.0f), eng::EaseIn::create(eng::MoveBy::create(0.15f, Vec2(0, -22)), 2.0f),
        eng::RotateBy::create(0.2f, -14.0f));
    startBossReaction(m_pBoss, windUp);
}

void GameLayer::bossIsHit() {
    if (!m_pBoss) return;
    // Fade and shake are one action, so a single tag stops both. The shake of -7, 14, -14 and 7
    // returns to the start after 0.3 seconds, just before the fade ends at 0.35.
    auto flinch = eng::Spawn::create(
        eng::TintTo::create(0.35f, 255, 255, 255),
        eng::Sequence::create(eng::MoveBy::create(0.05f, Vec2(-7, 0)), eng::MoveBy::create(0.1f, Vec2(14, 0)),
                              eng::MoveBy::create(0.1f, Vec2(-14, 0)), eng::MoveBy::create(0.05f, Vec2(7, 0))));
    // Flushed red, fading back to its own colours while it shakes.
    m_pBoss->setColor(eng::Color3B(255, 110, 110));
    startBossReaction(m_pBoss, flinch);
}

// Resets the state of a new level and adds the parts that depend on it. m_nLevelType and
// g_nLevelIndex must be set first. Clearing g_GameOver matters for input too, since boosterClick
// and the touch handlers refuse while it is set.
void GameLayer::initInterface() {
    for (float& t : prevTime) t = 0;
    if (m_nLevelType == LEVEL_BOSS) buildBossBar();

    // Room to spare: "LEVEL " takes 6 characters, a 32-bit number at most 11 and the end mark 1,
    // which makes 18.
    char text[32];
    std::snprintf(text, sizeof text, "LEVEL %d", g_nLevelIndex);
    // Outlined, in the gap under the goal panel beside the mascot: never over the board or its exits.
    auto level = game_ui::outlinedLabel(text, 30, 3);
    level->setPosition(Vec2(92, 882));
    addChild(level, 4);

    m_bStarReached = {0, 0, 0};
    g_GameOver = false;
    m_nStars = 0;
    m_nSelectedBooster = -1;
    // Only forgets the pointer; unlike removeCursor it takes no sprite off the layer.
    m_pBoosterCursor = nullptr;
    m_nGameState = GAME_STATE_PLAYING;

    for (auto& mark : m_pCellMarks) {
        auto s = game_ui::sprite("Glacey_res/pic/jewels_common/blocks_rect_light_2.png");
        // Just a starting place, x 0 to 511 and y 0 to 910, while the mark is hidden.
        s->setPosition(Vec2(static_cast<float>(lrand48() % 512), static_cast<float>(lrand48() % 911)));
        // The blinking starts here and never stops, one second a cycle, so a mark is shown or
        // hidden by its visible flag alone.
        s->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f))));
        s->setVisible(false);
        addChild(s, 100);
        mark = s.get();
    }
}

// Does nothing without a mascot or a name. It uses track 0, the same one buildScreen starts
// "normal" on.
void GameLayer::playCharacterAnimation(const char* name, bool loop) {
    if (m_pCharacter && name) m_pCharacter->setAnimation(0, name, loop);
}

void GameLayer::armatureCallFunc(eng::Node*, int, const std::string&) {}

void GameLayer::playStarSparkle(Vec2 position) {
    auto sparkle = game_ui::sprite("Glacey_res/pic/effect/star_achieve.png");
    eng::Animation anim = game_ui::sheetAnimation("Glacey_res/pic/effect/star_achieve.png", 80, 80, 5, 10, 0.1f);
    // The sprite was made from the whole sheet, so the first frame is set at once to keep the full
    // sheet from showing.
    if (!anim.frames.empty()) sparkle->setSpriteFrame(anim.frames.front());
    sparkle->setScale(2.5f);
    sparkle->setPosition(position);
    addChild(sparkle, 1000);
    sparkle->runAction(eng::Animate::create(anim));
    // Runs beside the animation and sets the sprite's lifetime: half a second at full strength,
    // half a second fading, then removal.
    sparkle->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f),
                                             eng::RemoveSelf::create()));
}

// Loads the level's pictures ahead of time, so their first use finds them in the cache. Without a
// director there is no cache, and nothing is loaded, the armatures included.
void GameLayer::loadUsingTextures() {
    eng::Director* d = eng::Director::current();
    if (!d) return;
    eng::TextureCache& cache = d->getTextureCache();
    // The result is dropped on purpose: the call is made for what it leaves in the cache, and a
    // picture that fails to load does not stop the rest.
    auto add = [&cache](const std::string& path) { (void)cache.getOrLoad(getResPath(path)); };
    // Starts at 1, so catalogue entry 0 is left out.
    for (int t = 1; t < CANDY_TYPE_COUNT; ++t) add(g_CandyInfos[t].strImage);
    const char* effects[] = {"explo_eff_circle", "choco_sandwich_pieces", "deadweight_fragments", "explo_eff_piece",
                             "ice_fragments",    "jewel_block_fragments", "jewel_effect",        "lock_pieces",
                             "sandwich_pieces",  "row_col_effect1",       "row_col_effect2",     "splitter_fragments",
                             "wall_fragments",   "snowflake",             "getcoin_path",        "guanghuan",
                             "star_achieve",     "snow_piece",            "snow_effect"};
    for (const char* e : effects) add(std::string("Glacey_res/pic/effect/") + e + ".png");
    add("Glacey_res/pic_particle/explode_effect.png");
    for (int i = 0; i <= 3; ++i) add("Glacey_res/pic/ui/level/score_text_" + std::to_string(i) + ".png");
    add("Glacey_res/pic/ui/game/game_star.png");
    add("Glacey_res/pic/ui/dialog/flag_yes.png");
    add("Glacey_res/pic/ui/game/shine1.png");
    add("Glacey_res/pic/ui/game/shine2.png");
    add("Glacey_res/pic/ui/dialog/text_win.png");
    for (int i = 0; i <= 5; ++i) add("Glacey_res/pic/effect/ring_" + std::to_string(i) + ".png");
    for (const char* p : {"button_replay", "button_replay_down", "star12", "star10", "star11", "star00", "star01",
                          "star02"})
        add(std::string("Glacey_res/pic/ui/dialog/") + p + ".png");
    add("Glacey_res/pic/effect/ring_colorwipe.png");
    add("Glacey_res/pic/effect/colorwipe_ani.png");
    add("Glacey_res/pic/effect/color_wipe_effect.png");
    add("Glacey_res/pic/ui/dialog/continue_back.png");
    add("Glacey_res/pic/ui/dialog/button_close_down.png");
    add("Glacey_res/pic/ui/widgets/coins.png");
    add("Glacey_res/pic/ui/dialog/text_no_match.png");
    add("Glacey_res/pic/effect/row_col_effect_piece.png");
    auto& armatures = eng::ArmatureDataManager::getInstance();
    armatures.addArmatureFileInfo(getResPath("Glacey_res/pic/armature/penguin/penguin.ExportJson"));
    armatures.addArmatureFileInfo(getResPath("Glacey_res/pic/armature/penguin_failed/penguin_failed.ExportJson"));
}
