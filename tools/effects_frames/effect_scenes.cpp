// Stand-in board and the four recorded effect scenes. The steps and timings
// follow what the board does for each case; the board's rules (matching,
// refill) are left out so that only the effects move.
#include "effect_scenes.hpp"

#include <array>
#include <cmath>

#include "effects/animation_manager.hpp"
#include "effects/color_wipe_beam.hpp"
#include "engine/actions.hpp"
#include "engine/layer.hpp"
#include "engine/sprite.hpp"
#include "level/candy_catalogue.hpp"

using eng::Vec2;

namespace {

constexpr int kCols = 9;
constexpr int kRows = 9;
constexpr float kCell = 128.0f;

// Candy colours of the stand-in board, row 0 first; fixed so every run
// draws the same picture.
const std::array<const char*, kRows> kLayout = {
    "123456123", "456123451", "231564213", "514326451", "362145632",
    "145263514", "623451236", "351624153", "416235641",
};

class Board : public eng::RefCounted {
public:
    eng::Ref<eng::Node> node;
    AnimationManager* manager = nullptr;
    std::array<std::array<eng::Sprite*, kRows>, kCols> pieces{};
    std::array<std::array<int, kRows>, kCols> types{};

    static Vec2 centre(int col, int row) { return Vec2(col * kCell + kCell / 2, row * kCell + kCell / 2); }

    void put(int col, int row, int type) {
        if (pieces[col][row]) pieces[col][row]->removeFromParent();
        auto s = eng::Sprite::create(g_CandyInfos[type].strImage);
        if (!s) return;
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(Vec2(col * kCell, row * kCell));
        node->addChild(s, 10);
        pieces[col][row] = s.get();
        types[col][row] = type;
        if (type >= 7 && type <= 24) addStripes(s.get(), (type - 7) % 3);
        if (type == 30) addWipeRing(s.get());
    }
    void destroy(int col, int row) {
        if (col < 0 || row < 0 || col >= kCols || row >= kRows || !pieces[col][row]) return;
        manager->runCandyDestroyAnim(types[col][row], centre(col, row));
        pieces[col][row]->removeFromParent();
        pieces[col][row] = nullptr;
        types[col][row] = 0;
    }
    // Runs `fn` after `seconds` on the board node.
    void at(float seconds, std::function<void()> fn) {
        node->runAction(eng::sequence(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))));
    }

private:
    // Row and column candies carry the pieces' striped shimmer.
    static void addStripes(eng::Sprite* piece, int variant) {
        auto shine = eng::Sprite::create("Glacey_res/pic/effect/jewel_effect.png",
                                         eng::Rect(0, variant == 2 ? 64.0f : 0.0f, 64, 64));
        if (!shine) return;
        shine->setPosition(Vec2(64, 64));
        shine->setScale(2);
        if (variant != 0) shine->setRotation(90);
        piece->addChild(shine, 1);
    }
    static void addWipeRing(eng::Sprite* piece) {
        auto ring = eng::Sprite::create("Glacey_res/pic/effect/ring_colorwipe.png");
        if (!ring) return;
        ring->setPosition(Vec2(64, 64));
        piece->addChild(ring, 1);
    }
};

// A scene with a dark backdrop and the board where the game screen has it.
eng::Ref<eng::Scene> makeBoardScene(eng::Ref<Board>& out) {
    auto board = eng::makeRef<Board>();
    auto scene = eng::Scene::create();
    scene->setUserObject(board);
    scene->addChild(eng::LayerColor::create(eng::Color4B(28, 44, 86, 255)));
    board->node = eng::Node::create();
    board->node->setScale(648.0f / (kCols * kCell));
    board->node->setPosition(Vec2(0, 250));
    scene->addChild(board->node);
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) board->put(c, r, kLayout[r][c] - '0');
    auto manager = AnimationManager::create();
    board->manager = manager.get();
    board->node->addChild(manager, 100000);
    out = board;
    return scene;
}

// A row candy at (4, 4) goes off: the whole row breaks and the beams run out.
eng::Ref<eng::Scene> rowBlast() {
    eng::Ref<Board> board;
    auto scene = makeBoardScene(board);
    board->put(4, 4, CANDY_RED_ROW);
    Board* b = board.get();
    b->at(0.1f, [b] {
        for (int c = 0; c < kCols; ++c) b->destroy(c, 4);
        b->manager->runAnimRow(Board::centre(4, 4), Board::centre(0, 4), Board::centre(kCols - 1, 4));
    });
    return scene;
}

// The wipe at (4, 4), swapped with the candy at (5, 4), sends a beam to every
// candy of that candy's colour; `arrive` runs as each beam lands.
void fireWipe(Board* b, int colour, const std::function<void(int, int)>& arrive) {
    const Vec2 from = Board::centre(4, 4);
    for (int c = 0; c < kCols; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const int t = b->types[c][r];
            const int key = (t >= 7 && t <= 24) ? (t - 7) / 3 + 1 : t;
            if (key != colour) continue;
            runColorWipeBeam(b->node.get(), from, Board::centre(c, r), [b, c, r, arrive] {
                if (b->types[4][4] == CANDY_COLOR_WIPE) b->destroy(4, 4);  // the first beam removes the wipe
                arrive(c, r);
            });
        }
    }
}

eng::Ref<eng::Scene> wipeWithPlain() {
    eng::Ref<Board> board;
    auto scene = makeBoardScene(board);
    board->put(4, 4, CANDY_COLOR_WIPE);
    Board* b = board.get();
    const int colour = b->types[5][4];
    b->at(0.1f, [b, colour] { fireWipe(b, colour, [b](int c, int r) { b->destroy(c, r); }); });
    return scene;
}

eng::Ref<eng::Scene> wipeWithStriped() {
    eng::Ref<Board> board;
    auto scene = makeBoardScene(board);
    board->put(4, 4, CANDY_COLOR_WIPE);
    board->put(5, 4, CANDY_RED_ROW);
    Board* b = board.get();
    b->at(0.1f, [b] {
        // Each target turns into a striped candy of its colour, at random a row or a column one.
        fireWipe(b, 1, [b](int c, int r) { b->put(c, r, CANDY_RED_ROW + static_cast<int>(lrand48() & 1)); });
        // 1.5 s later the striped candies go off along their lines.
        b->at(1.5f, [b] {
            std::vector<std::pair<int, int>> striped;
            for (int c = 0; c < kCols; ++c)
                for (int r = 0; r < kRows; ++r)
                    if (b->types[c][r] == CANDY_RED_ROW || b->types[c][r] == CANDY_RED_COLUMN) striped.push_back({c, r});
            for (auto [c, r] : striped) {
                const bool row = b->types[c][r] == CANDY_RED_ROW;
                if (row) b->manager->runAnimRow(Board::centre(c, r), Board::centre(0, r), Board::centre(kCols - 1, r));
                else b->manager->runAnimRow(Board::centre(c, r), Board::centre(c, 0), Board::centre(c, kRows - 1));
            }
            for (auto [c, r] : striped) {
                const bool row = b->types[c][r] == CANDY_RED_ROW;
                for (int i = 0; i < (row ? kCols : kRows); ++i) row ? b->destroy(i, r) : b->destroy(c, i);
            }
        });
    });
    return scene;
}

// Two wipes swapped: they meet in the middle growing, five rings spread, and
// then every piece of the board breaks.
eng::Ref<eng::Scene> twoWipes() {
    eng::Ref<Board> board;
    auto scene = makeBoardScene(board);
    board->put(4, 4, CANDY_COLOR_WIPE);
    board->put(5, 4, CANDY_COLOR_WIPE);
    Board* b = board.get();
    b->at(0.5f, [b] {
        const Vec2 mid = (Board::centre(4, 4) + Board::centre(5, 4)) / 2;
        for (int c : {4, 5}) {
            eng::Sprite* w = b->pieces[c][4];
            w->setLocalZOrder(10000);
            w->setAnchorPoint(Vec2(0.5f, 0.5f));
            w->setPosition(Board::centre(c, 4));
            w->runAction(eng::MoveTo::create(0.8f, mid));
            w->runAction(eng::ScaleTo::create(0.8f, 2.0f));
        }
        for (int k = 0; k < 5; ++k) {
            auto ring = eng::Sprite::create("Glacey_res/pic/effect/ring_colorwipe.png");
            if (!ring) break;
            ring->setPosition(mid);
            ring->setScale(0);
            ring->setBlendFunc(eng::BlendFunc::ADDITIVE);
            ring->runAction(eng::sequence(eng::DelayTime::create(1.1f + 0.2f * k), eng::ScaleTo::create(0.5f, 3.0f),
                                          eng::RemoveSelf::create()));
            b->node->addChild(ring, 10000);
        }
        b->at(2.0f, [b] {
            for (int c = 0; c < kCols; ++c)
                for (int r = 0; r < kRows; ++r) b->destroy(c, r);
        });
    });
    return scene;
}

// The three cut-out animations: hammer, bomb and the weapon on the boss.
eng::Ref<eng::Scene> sheetAnimations() {
    eng::Ref<Board> board;
    auto scene = makeBoardScene(board);
    Board* b = board.get();
    b->at(0.1f, [b] {
        b->manager->runCustAnimation(ANIM_HAMMER, Board::centre(2, 6));
        b->manager->runCustAnimation(ANIM_BOMB, Board::centre(6, 6));
        b->manager->runCustAnimation(ANIM_WEAPON_ON_MONSTER, Board::centre(4, 2));
    });
    return scene;
}

// Obstacles breaking, one per cell of the middle rows, with a creation flash
// and a pinata burst.
eng::Ref<eng::Scene> obstacleBreaks() {
    eng::Ref<Board> board;
    auto scene = makeBoardScene(board);
    const int types[] = {38, 97, 52, 37, 44, 80, 31, 48, 98};
    for (int c = 0; c < kCols; ++c) board->put(c, 4, types[c]);
    board->put(2, 2, CANDY_PINATA_RED_3);
    Board* b = board.get();
    b->at(0.1f, [b] {
        for (int c = 0; c < kCols; ++c) b->destroy(c, 4);
        b->destroy(2, 2);
        b->manager->runCandyCreateAnim(Board::centre(6, 2));
    });
    return scene;
}

// The boss's action snowfall over the whole screen.
eng::Ref<eng::Scene> snowfall() {
    eng::Ref<Board> board;
    auto scene = makeBoardScene(board);
    Board* b = board.get();
    eng::Scene* screen = scene.get();
    b->at(0.1f, [b, screen] { b->manager->runAnimSnow(screen, 100, 1151, true, false, 400, 300, 1); });
    return scene;
}

}  // namespace

std::vector<EffectScene> effectScenes() {
    return {
        {"row_blast", 1.5f, rowBlast},
        {"wipe_plain", 2.0f, wipeWithPlain},
        {"wipe_striped", 3.5f, wipeWithStriped},
        {"two_wipes", 3.6f, twoWipes},
        {"sheet_animations", 1.2f, sheetAnimations},
        {"obstacle_breaks", 1.6f, obstacleBreaks},
        {"snowfall", 2.5f, snowfall},
    };
}
