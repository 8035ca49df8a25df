// GameLayer session rules: the level's moves, goals and star thresholds, the
// moves counter, goal deliveries and stars, win and failure, the win sequence
// with its bonus phase, and what is recorded and reported at the end.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/ads_control.hpp"
#include "app/game_app.hpp"
#include "app/gg_bridge.hpp"
#include "app/helpers.hpp"
#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"
#include "effects/animation_manager.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/label_atlas.hpp"
#include "engine/layer.hpp"
#include "engine/particle_system.hpp"
#include "engine/sprite.hpp"
#include "engine/tmx_map.hpp"
#include "game/game_dialogs.hpp"
#include "game/game_layer.hpp"
#include "game/game_ui.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"
#include "game/lesson_overlay.hpp"
#include "pieces/candy_block.hpp"

using eng::Vec2;

namespace {

// Carries one level from its file to its end dialog. Loading fills moves, goals and star scores;
// play then lowers the counter, and the win and failure checks compare required with collected. A
// win passes through a celebration and a timed bonus phase to ShowWin, a failure through a delay
// to the continue or failed dialog. These paths share the game state, g_GameOver and flags such as
// m_bFailPending and m_bLevelCompleteShown, which stop a dialog from being queued or opened twice.
constexpr int TAG_PULSE = 7001;

void playEff(_EFFECT_ID id, float time = -1) {
    if (g_App) g_App->playEff(id, time);
}

// The slot at the piece's own index must still hold this very object. The check reads the piece,
// so the caller has to keep it alive, as the Ref in shootStar does.
bool isRegisteredCandy(CandyBlock* piece) {
    return piece && g_pObjects[KIND_CANDY].get(piece->m_nIndex) == piece;
}

}  // namespace

// m_nLevelType must be set before this call, since it decides how goal counts are read. A map that
// fails to load returns false before moves, goals or panel are touched; repaired problems are only
// logged.
bool GameLayer::getLevel_Info() {
    const std::string file = getResPath(LevelsData::levelFile(g_nLevelIndex));
    auto result = eng::TmxMap::loadFile(fullResPath(file));
    if (!result.map) {
        std::fprintf(stderr, "glacey: %s\n", result.error.c_str());
        return false;
    }
    const GameLevelInfo info = readGameLevelInfo(*result.map, m_nLevelType == LEVEL_BOSS, file);
    for (const std::string& p : info.problems) std::fprintf(stderr, "glacey: %s\n", p.c_str());

    m_nMoves = info.moves;
    m_nStarScores = info.starScores;
    m_nGoalCount = info.goalCount;
    for (int g = 0; g < m_nGoalCount; ++g) {
        // Goals are stored one below the file's number, so file type 1 becomes 0; isTargetCandy
        // adds the 1 back before comparing.
        m_nGoalTypes[g] = info.goalTypes[g] - 1;
        m_nGoalCollected[g] = 0;
        m_nGoalRequired[g] = info.goalRequired[g];
    }
    buildGoalPanel();
    return true;
}

void GameLayer::decreaseMoves() {
    --m_nMoves;
    if (LessonOverlay* lessons = lessonOverlay()) lessons->moveMade();
    // Below zero the label keeps its last text. processGetBonus later takes its number of shots
    // from that text, not from m_nMoves.
    if (m_nMoves >= 0 && m_pMovesLabel) {
        m_pMovesLabel->setString(std::to_string(m_nMoves));
        // Quick moves can start a pulse while the last one runs. Stopping it by tag and resetting
        // the scale keeps two pulses from working on the same scale.
        m_pMovesLabel->stopActionByTag(TAG_PULSE);
        m_pMovesLabel->setScale(1.0f);
        auto pulse = eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.5f), eng::ScaleTo::create(0.1f, 1.0f));
        pulse->setTag(TAG_PULSE);
        m_pMovesLabel->runAction(pulse);
    }
    // The test is for exactly 5, so the tip plays once on the way down, and again when add5Moves
    // continues from zero.
    if (m_nMoves == 5 && m_pFiveMovesTip) {
        m_pFiveMovesTip->stopAllActions();
        m_pFiveMovesTip->setScale(0);
        m_pFiveMovesTip->runAction(eng::Sequence::create(eng::EaseBackInOut::create(eng::ScaleTo::create(1.0f, 1.0f)),
                                                         eng::DelayTime::create(1.0f),
                                                         eng::ScaleTo::create(1.0f, 0.0f)));
    }
}

// Takes back all three marks of a failure. If m_bFailPending stayed set, failed() would return
// early the next time the moves run out and no dialog would come.
void GameLayer::add5Moves() {
    m_nGameState = GAME_STATE_PLAYING;
    g_GameOver = false;
    m_bFailPending = false;
    // Negative moves are never shown; continuing starts from zero.
    if (m_nMoves < 0) m_nMoves = 0;
    // One more than the offer, because decreaseMoves takes one off while it refreshes the label: 0
    // becomes 6, then 5.
    m_nMoves += 6;
    decreaseMoves();
    playEff(EFF_STAR_ACHIVED);
    if (m_pMovesLabel) playStarSparkle(m_pMovesLabel->getPosition());
}

// A goal that is already filled no longer counts: with 10 required and 10 collected the type is
// not a target any more.
bool GameLayer::isTargetCandy(int type) {
    if (type < 1 || type > 6) return false;
    for (int g = 0; g < m_nGoalCount; ++g)
        if (m_nGoalTypes[g] + 1 == type && m_nGoalRequired[g] - m_nGoalCollected[g] > 0) return true;
    return false;
}

void GameLayer::targetCandyReached(CandyBlock* piece, Vec2 position) {
    if (!piece || !m_pBoard) return;
    const int t = piece->m_nType;
    if (t < 0 || t >= CANDY_TYPE_COUNT) return;
    const float now = m_pBoard->m_fTime;
    // Limits puff and sound per type, in board time. After one at 2.0 s an arrival at 2.2 s is
    // skipped and one at 2.4 s plays; skipped arrivals do not move prevTime, so a steady stream
    // still shows a puff now and then.
    if (now - prevTime[t] < 0.3f) return;
    prevTime[t] = now;

    // A small, see-through puff in the piece's colour: the goal's counter
    // beside it must stay readable while pieces keep arriving.
    eng::ParticleConfig c;
    c.texturePath = "Glacey_res/pic_particle/explode_effect.png";
    c.totalParticles = 40;
    c.duration = 0.1f;
    // 400 a second over the 0.1 s duration yields the 40 particles allowed above.
    c.emissionRate = 400;
    c.speed = 70;
    c.speedVar = 30;
    c.angle = 90;
    c.angleVar = 360;
    c.life = 0.4f;
    c.lifeVar = 0.1f;
    c.startSize = 28;
    c.startSizeVar = 8;
    c.endSize = 0;
    eng::Color4F colour = getCandyColor(t);
    colour.a = 0.55f;
    c.startColor = colour;
    colour.a = 0;
    c.endColor = colour;
    c.startColorVar = c.endColorVar = eng::Color4F(0, 0, 0, 0);
    if (auto burst = eng::ParticleSystem::createWithConfig(c)) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(position + Vec2(44.8f, 44.8f));
        m_pBoard->addChild(burst, 10);
    }
    playEff(EFF_ADD_TARGET, now);
}

void GameLayer::updateGameInfos() {
    for (int i = 0; i < 3; ++i) {
        // m_bStarReached makes each star a single event however often this runs. One jump in score
        // can earn several: 5200 against 3000, 5000 and 8000 gives two stars in the same call.
        if (g_nScore < m_nStarScores[i] || m_bStarReached[i] != 0) continue;
        m_bStarReached[i] = 1;
        ++m_nStars;
        if (eng::Sprite* star = m_pStarMarks[i]) {
            game_ui::setTexture(star, "Glacey_res/pic/ui/game/game_star.png");
            playStarSparkle(star->getPosition());
        }
        playEff(EFF_STAR_ACHIVED);
    }

    if (m_nLevelType == LEVEL_BOSS) {
        int collected = 0, required = 0;
        for (int g = 0; g < m_nGoalCount; ++g) {
            collected += m_nGoalCollected[g];
            required += m_nGoalRequired[g];
        }
        // The bar sums all goals, while the label below shows only the first. 30 of 60 gives 0.5,
        // a strip 105 of 210 wide. With nothing required the bar is full, which avoids a division
        // by zero, and the clamp holds it at full width when more arrives than was asked.
        float p = required > 0 ? static_cast<float>(collected) / required : 1.0f;
        p = std::clamp(p, 0.0f, 1.0f);
        if (m_pBossBarFill && m_pBossBarFill->getTexture())
            m_pBossBarFill->setTextureRect(eng::Rect(0, 0, p * 210, 24));
        if (m_pBossLabel && m_nGoalCount > 0) {
            char text[48];
            std::snprintf(text, sizeof text, "%d / %d", m_nGoalCollected[0], m_nGoalRequired[0]);
            m_pBossLabel->setString(text);
        }
        return;
    }
    for (int g = 0; g < m_nGoalCount; ++g) {
        eng::LabelAtlas* label = m_pGoalLabels[g];
        if (!label) continue;
        const int remaining = m_nGoalRequired[g] - m_nGoalCollected[g];
        if (remaining > 0)
            label->setString(std::to_string(remaining));
        else if (label->isVisible())
            showGoalTick(g, 2);
    }
}

void GameLayer::startUpdate() {
    if (m_pScoreLabel) m_pScoreLabel->setString(getCommaStr(g_nScore));
}

// Goes on after the first unmet goal because it also refreshes the labels. Surplus deliveries make
// `remaining` negative, which counts as met.
bool GameLayer::detect_Win() {
    bool allMet = true;
    for (int g = 0; g < m_nGoalCount; ++g) {
        const int remaining = m_nGoalRequired[g] - m_nGoalCollected[g];
        eng::LabelAtlas* label = m_pGoalLabels[g];
        if (remaining > 0) {
            allMet = false;
            if (label) label->setString(std::to_string(remaining));
        } else if (label && label->isVisible()) {
            showGoalTick(g, 1);
        }
    }
    if (!allMet) return false;
    m_nGameState = GAME_STATE_COMPLETE;
    if (m_pBoard) m_pBoard->m_nMoveState = 3;
    return true;
}

bool GameLayer::detect_Failed() {
    // Pieces still flying to a goal may complete it, so no failure is declared until they land.
    // Goals are not looked at here: with no moves left and nothing in flight this reports failure
    // even if they are met, so detect_Win has to be asked first.
    if ((m_pBoard && m_pBoard->isExitsFlyingCandyToTarget()) || m_nMoves > 0) return false;
    m_nGameState = GAME_STATE_FAILED;
    if (m_pBoard) m_pBoard->m_nMoveState = 3;
    return true;
}

void GameLayer::noMoveCanBeMade() {
    if (m_nGameState != GAME_STATE_PLAYING || g_GameOver || m_bFailPending) return;
    // Straight to the failed dialog: five more moves cannot help a board
    // that has no move, so the continue offer would only take the coins.
    m_nGameState = GAME_STATE_FAILED;
    g_GameOver = true;
    // Makes a failed() call during the one-second wait return without queuing a second dialog.
    m_bFailPending = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { ShowFailed(1); })));
}

void GameLayer::failed(int, float delay) {
    g_GameOver = true;
    if (m_bFailPending) return;
    m_bFailPending = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] {
                                        // The state is read when the delay ends, not when it
                                        // starts, so a game put back into play meanwhile gets no
                                        // dialog.
                                        if (m_nGameState >= GAME_STATE_FAILED) ShowFailed(0);
                                    })));
}

// 0 offers the continue dialog first, any other value opens the failed one. The call to itself
// passes 1, so it goes no deeper than one level.
void GameLayer::ShowFailed(int final) {
    if (final == 0) {
        // Without the continue dialog the player goes straight to the failed one.
        if (!game_dialogs::openContinueDialog(this)) ShowFailed(1);
        return;
    }
    game_dialogs::openFailedDialog(this);
    if (g_App) g_App->stopBGM();
    playEff(EFF_BOOSTER_GAIN);
    GGBridge::sendUMEvent(g_nLevelIndex, 2);
}

void GameLayer::ShowLevelComplete() {
    if (g_GamePause || g_GameOver) return;
    // Set right after the check above, so a second call returns and the bonus phase is queued
    // once.
    g_GameOver = true;
    m_bCelebrating = true;

    auto veil = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    addChild(veil, 10000);
    const Vec2 at(VIRT_WIDTH / 2.0f, 700);
    auto shine1 = game_ui::sprite("Glacey_res/pic/ui/game/shine1.png");
    shine1->setPosition(at);
    shine1->setOpacity(0);
    shine1->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::DelayTime::create(1.5f),
                                            eng::FadeOut::create(0.5f)));
    shine1->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.1f, 20)));
    veil->addChild(shine1);
    auto shine2 = game_ui::sprite("Glacey_res/pic/ui/game/shine2.png");
    shine2->setPosition(at);
    shine2->setOpacity(0);
    shine2->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::DelayTime::create(2.0f),
                                            eng::FadeOut::create(1.0f)));
    shine2->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.1f, -20)));
    veil->addChild(shine2);
    auto text = game_ui::sprite("Glacey_res/pic/ui/dialog/text_win.png");
    text->setPosition(at);
    text->setScale(0);
    // These steps add up to 3.5 s (0.3 + 0.2 + 0.5 + 0.5 + 0.5 + 0.5 + 1.0), the moment the veil
    // is removed; a longer sequence would be cut off.
    text->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::ScaleTo::create(0.2f, 2.0f),
                                          eng::ScaleTo::create(0.5f, 1.5f, 0.7f), eng::ScaleTo::create(0.5f, 0.7f, 1.5f),
                                          eng::ScaleTo::create(0.5f, 1.0f), eng::DelayTime::create(0.5f),
                                          eng::FadeOut::create(1.0f)));
    veil->addChild(text);
    // The celebration is over before the complete dialog; drop it then.
    veil->runAction(eng::Sequence::create(eng::DelayTime::create(3.5f), eng::RemoveSelf::create()));

    runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([this] { processGetBonus(); })));
    playCharacterAnimation("fastjump", true);
}

void GameLayer::processGetBonus() {
    m_bBonusPhase = true;
    if (eng::Node* pause = pauseButton()) pause->setVisible(false);
    if (m_pBoard)
        while (eng::Node* ring = m_pBoard->getChildByName("spCircleInSnow")) ring->removeFromParent(true);
    // The first levels have no bonus phase and go straight to the win.
    if (g_nLevelIndex <= 2) {
        ShowWin();
        return;
    }
    if (g_App) g_App->playBGM(BGM_BONUS, true);
    // Read once before any shot is queued, since each shootStar lowers the same text.
    const int n = m_pMovesLabel ? std::max(0, std::atoi(m_pMovesLabel->getString().c_str())) : 0;
    for (int i = 0; i < n; ++i)
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5f + 0.2f * i),
                                        eng::CallFunc::create([this] { shootStar(); })));
    // The first wipe starts 0.8 s after the last shot. With n = 5 the shots leave at 0.5, 0.7,
    // 0.9, 1.1 and 1.3 s and the wipe comes at 2.1 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.2f * n + 0.6f + 0.5f),
                                    eng::CallFunc::create([this] { explodeRowColsWhenGettingBonus(); })));
    // Obstacles can keep a cleared board cascading for a long time (pinata
    // bursts feed new matches); the win is shown in any case.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.2f * n + 1.1f + BONUS_TIME_LIMIT),
                                    eng::CallFunc::create([this] { ShowWin(); })));
}

void GameLayer::shootStar() {
    if (!m_pMovesLabel || !m_pBoard) return;
    const int shown = std::atoi(m_pMovesLabel->getString().c_str());
    m_pMovesLabel->setString(std::to_string(shown - 1));

    auto shot = CandyBlock::create();
    if (!shot) return;
    shot->m_nType = -1;
    const Vec2 start = m_pMovesLabel->getPosition();
    shot->setPosition(start);
    addChild(shot, m_pMovesLabel->getLocalZOrder() + 1);
    CandyBlock* s = shot.get();
    shot->schedule([s](float dt) { s->createPath(dt); }, "createPath");

    std::vector<CandyBlock*> plain;
    for (int i = 0; i < CELL_COUNT; ++i) {
        CandyBlock* p = g_pObjects[KIND_CANDY].get(i);
        if (p && p->m_nType >= 1 && p->m_nType <= 6) plain.push_back(p);
    }
    if (plain.empty()) return;
    // The Ref keeps the chosen piece in memory during the flight, even if the board clears it, so
    // shootStarEnded can still examine it.
    eng::Ref<CandyBlock> piece(plain[lrand48() % static_cast<long>(plain.size())]);
    // The piece's position is local to the board; scaling it and adding the board's position gives
    // the layer coordinates in which the shot moves.
    const Vec2 target = m_pBoard->getPosition() + piece->getRealPosition() * m_pBoard->getScaleX();
    const Vec2 d = target - start;
    const float k = d.length();
    const float sign = (lrand48() & 1) ? 1.0f : -1.0f;
    // The curve bends by an eighth of the distance, to a random side: 800 units give a bulge of
    // 100 and, at 1420 units a second, a flight of about 0.56 s.
    const float bulge = k * 0.125f * sign;
    const float a = -watchAngle(start, target) * 3.14159265f / 180.0f;
    const Vec2 offset(bulge * std::cos(a), bulge * std::sin(a));
    eng::BezierConfig curve{start + d / 3.0f + offset, start + d * (2.0f / 3.0f) + offset, target};
    shot->runAction(eng::Sequence::create(eng::BezierTo::create(k / 1420.0f, curve), eng::CallFunc::create([this, s, piece] {
                                              shootStarEnded(s, piece.get());
                                          })));
}

void GameLayer::shootStarEnded(eng::Node* shot, CandyBlock* piece) {
    if (shot) shot->removeFromParent(true);
    // The piece may have been cleared while the shot flew: re-typing it would
    // put a dead piece back on the board.
    if (!isRegisteredCandy(piece)) return;
    const int c = piece->m_nType;
    // Maps plain types 1..6 to 8, 10, 14, 16, 20 and 22, all within the range 7..24 that the bonus
    // wipe collects. Type 1 becomes 8 and shows ring_1; type 2 becomes 10 and shows ring_3.
    const int type = 3 * c + 4 + (c % 2);
    if (c < 1 || c > 6 || type < 7 || type > 24) return;
    piece->initWithIndex(type, piece->m_nIndex, 0);
    if (g_AnimManager) g_AnimManager->runCandyCreateAnim(piece->getRealPosition());
    char path[64];
    std::snprintf(path, sizeof path, "Glacey_res/pic/effect/ring_%d.png", (type - 1) % 6);
    auto ring = game_ui::sprite(path);
    ring->setPosition(Vec2(64, 64));
    ring->setScale(0);
    ring->runAction(eng::ScaleTo::create(1.0f, 5.0f));
    // Invisible after 0.4 s, but removed only at 1.0 s, when the scaling ends.
    ring->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeOut::create(0.2f),
                                          eng::DelayTime::create(0.6f), eng::RemoveSelf::create()));
    piece->addChild(ring);
}

void GameLayer::explodeRowColsWhenGettingBonus() {
    if (!m_pBoard) return;
    // Cascades of a pass can make new line specials that the next pass sets
    // off again; on a board with few colours that never ends. After the last
    // allowed pass the specials left stay and the board only settles.
    if (m_nBonusPasses >= MAX_BONUS_PASSES) {
        m_nGameState = GAME_STATE_BONUS;
        return;
    }
    ++m_nBonusPasses;
    // This is the board's own list, held by reference. It must be emptied and refilled before
    // explodeRowColCandies runs, or targets of the previous pass would remain in it.
    auto& list = m_pBoard->wipeTargets();
    list.clear();
    for (int n = CELL_COUNT - 1; n >= 0; --n) {
        CandyBlock* p = g_pObjects[KIND_CANDY].get(n);
        if (p && p->m_nType >= 7 && p->m_nType <= 24) list.emplace_back(p);
    }
    m_pBoard->explodeRowColCandies();
    if (!list.empty()) m_pBoard->delay(0.8f);
    m_nGameState = GAME_STATE_BONUS;
    m_pBoard->m_nMoveState = 3;
}

void GameLayer::ShowWin() {
    // A rocket landing after the last bonus pass can hand the loop back once more.
    if (m_bLevelCompleteShown) return;
    // The time limit from processGetBonus can also fire after the win was shown; this flag makes
    // that call do nothing.
    m_bLevelCompleteShown = true;
    m_bCelebrating = false;
    if (m_bSkipping) {
        // Back to normal speed, or the dialog would run at the skipping pace.
        if (auto* director = eng::Director::current()) director->setUpdatesPerStep(1);
        m_bSkipping = false;
    }
    g_GamePause = true;
    if (m_pBoard) {
        m_pBoard->stop();
        // Held under the dialog: the result it records is final.
        m_pBoard->pause();
        m_pBoard->setTouchEnabled(false);
    }
    if (eng::Node* pause = pauseButton()) pause->setVisible(false);
    const int level = g_nLevelIndex;
    // Must be read before the complete dialog opens, because that dialog records the result and
    // the level might then already have stars.
    g_NewGame = level >= 0 && level < LEVEL_SLOTS && g_nLevelStars[level] <= 0;
    // The map has MAX_LEVEL levels: winning the last one unlocks nothing more.
    if (level == g_nAvailableLevelIndex && level < MAX_LEVEL) g_nAvailableLevelIndex = level + 1;
    if (level <= 20) AdsControl::delayFullAds(0, 0);
    game_dialogs::openCompleteDialog(this);
    GGBridge::sendUMEvent(level, 1);
}

void GameLayer::skipCelebration() {
    if (!m_bCelebrating || m_bSkipping) return;
    auto* director = eng::Director::current();
    if (!director) return;
    // Runs more updates per frame instead of jumping ahead, so the queued shots, wipes and timers
    // still happen in their order. ShowWin sets the rate back.
    director->setUpdatesPerStep(SKIP_UPDATES_PER_FRAME);
    m_bSkipping = true;
}
