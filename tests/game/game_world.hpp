#pragma once
// Test fixture: the real game screen on the headless backend with a manual
// clock, over small level files written for the test. The resource root is a
// temporary folder that links every data folder of res/ except the levels,
// which the test writes itself.
//
// A board is given top row first; each token is one cell, from column 0:
//   "."  an empty cell (filled by the refill)   "#"  no cell
//   N    a cell holding piece type N
// New pieces are dead weights (type 98), which never match.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/host_services.hpp"
#include "app/gg_bridge.hpp"
#include "app/player_state.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/game_layer.hpp"
#include "level/booster_catalogue.hpp"
#include "tests/support/level_sandbox.hpp"

namespace game_test {

namespace fs = std::filesystem;

struct TestLevel {
    std::vector<std::string> rows;
    std::map<std::string, std::string> properties;  // moves, scores, target_index, target_count, ...
    std::vector<std::string> covers = {};           // like rows: an ice type or "."; none when empty
};

inline std::string tmxText(const TestLevel& def) {
    const int h = static_cast<int>(def.rows.size());
    std::vector<std::vector<std::string>> cells;
    for (const auto& r : def.rows) {
        std::istringstream in(r);
        std::vector<std::string> line;
        for (std::string tok; in >> tok;) line.push_back(tok);
        cells.push_back(line);
    }
    const int w = static_cast<int>(cells.front().size());
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
        << "renderorder=\"right-down\" width=\"" << w << "\" height=\"" << h
        << "\" tilewidth=\"128\" tileheight=\"128\" infinite=\"0\">\n <properties>\n";
    auto props = def.properties;
    props.emplace("ColorProbability", "0");
    props.emplace("Color_Special", "98,1");
    for (const auto& [k, v] : props) out << "  <property name=\"" << k << "\" value=\"" << v << "\"/>\n";
    out << " </properties>\n <tileset firstgid=\"1\" source=\"tilesets/pieces.tsx\"/>\n"
        << " <tileset firstgid=\"105\" source=\"tilesets/cells.tsx\"/>\n";
    auto layer = [&](const char* name, int id, auto gidOf) {
        out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << w << "\" height=\"" << h
            << "\">\n  <data encoding=\"csv\">\n";
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                out << gidOf(cells[y][x]);
                if (y < h - 1 || x < w - 1) out << ",";
            }
            out << "\n";
        }
        out << "</data>\n </layer>\n";
    };
    layer("blocks", 1, [](const std::string& t) { return t == "#" ? 0 : 105; });
    layer("jewels", 2, [](const std::string& t) { return t == "#" || t == "." ? 0 : std::stoi(t); });
    if (!def.covers.empty()) {
        for (int y = 0; y < h; ++y) {
            std::istringstream in(def.covers[y]);
            for (int x = 0; x < w; ++x) in >> cells[y][x];
        }
        layer("covers", 3, [](const std::string& t) { return t == "." ? 0 : std::stoi(t); });
    }
    out << "</map>\n";
    return out.str();
}

// Analytics events and interstitial requests, as the host sees them.
class RecordingHost : public HostServices {
public:
    std::vector<std::pair<int, int>> events;  // (level, kind)
    int interstitials = 0;
    void showToast(const std::string&) override {}
    void sendLevelLog(int level, int kind) override { events.emplace_back(level, kind); }
    bool hasInterstitial() override { return false; }
    bool hasRewardVideoAds() override { return false; }
    void showRewardVideoAds() override {}
    void delayShowInterstitial(float, int) override { ++interstitials; }
    void rateApp() override {}
    void exitAlert() override {}
    void showPopWindow() override {}
};

class GameWorld {
    // First, so that it outlives the director and backend reading from it.
    test_support::LevelSandbox sandbox{"glacey-game-test"};

public:
    static constexpr float FRAME = 1.0f / 60.0f;

    GameWorld() {
        root = sandbox.root();
        backend = std::make_unique<eng::headless::HeadlessBackend>();
        backend->setResourceRoot(root.string());
        setResourceRoot(root.string());
        director = eng::Director::create(*backend);
        director->setDesignResolution(eng::Size(648, 1151));
        director->setAnimationInterval(FRAME);
        resetPlayerState();
        for (auto& b : g_BoosterInfos) b.nCount = 1;
        GGBridge::setHost(&host);
    }
    ~GameWorld() {
        scene = nullptr;
        director.reset();
        GGBridge::setHost(nullptr);
    }

    // Writes the level as number `level` and opens the game screen on it.
    bool open(const TestLevel& def, int level = 30, long seed = 7) {
        sandbox.writeLevel(level, tmxText(def));
        setRandomSeedOverride(seed);
        g_nLevelIndex = level;
        scene = GameLayer::scene();
        if (!scene) return false;
        director->runWithScene(scene);
        step(1);
        return true;
    }
    GameLayer* screen() const { return GameLayer::getInstance(); }
    GameBoard* board() const { return screen() ? screen()->board() : nullptr; }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) director->mainLoopStep(FRAME);
    }
    void seconds(float s) { step(static_cast<int>(s * 60.0f + 0.5f)); }
    // Frames until the board would take a swap (or `limit` seconds pass).
    bool waitForTouches(float limit = 30) {
        for (int i = 0; i < limit * 60; ++i) {
            GameBoard* b = board();
            if (b && !b->isRunning() && b->m_fTouchDelay <= 0 && b->isSettled()) return true;
            step(1);
        }
        return false;
    }
    // A drag of the board's own touch path from the centre of (col, row).
    void swap(int col, int row, int dir) {
        GameBoard* b = board();
        const eng::Vec2 from((col + 0.5f) * 128, (row + 0.5f) * 128);
        const eng::Vec2 d = dir == DIR_UP ? eng::Vec2(0, 64) : dir == DIR_DOWN ? eng::Vec2(0, -64)
                            : dir == DIR_LEFT ? eng::Vec2(-64, 0) : eng::Vec2(64, 0);
        b->touchBeganAt(from);
        b->touchMovedAt(from + d);
        b->touchEndedAt();
    }
    // A tap through the engine's touch dispatch, at a point of the screen.
    void tap(eng::Vec2 at) {
        backend->queueTouch(eng::TouchPhase::Began, 1, at);
        step(1);
        backend->queueTouch(eng::TouchPhase::Ended, 1, at);
        step(1);
    }
    void tapCell(int col, int row) { tap(screen()->cellCentre(col, row)); }
    void tapBooster(int b) { tap(screen()->m_pBoosterButtons[b]->getPosition()); }
    void back() {
        backend->queueKeyRelease(eng::KeyCode::Back);
        step(1);
    }
    int type(int col, int row) const {
        CandyBlock* p = board()->getObject(KIND_CANDY, col, row);
        if (!p) p = board()->getObject(KIND_BLOCK, col, row);
        return p ? p->m_nType : 0;
    }

    fs::path root;
    RecordingHost host;
    std::unique_ptr<eng::headless::HeadlessBackend> backend;
    std::unique_ptr<eng::Director> director;
    eng::Ref<eng::Scene> scene;
};

}  // namespace game_test
