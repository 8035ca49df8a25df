// The checked game state, read from the running screens.
#include "replay/game_state_digest.hpp"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <cstdio>

#include "app/loading_layer.hpp"
#include "app/player_state.hpp"
#include "app/title_layer.hpp"
#include "board/game_board.hpp"
#include "dialogs/back_key.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "game/game_layer.hpp"
#include "level/booster_catalogue.hpp"
#include "map/level_layer.hpp"

namespace {

std::string screenName() {
    eng::Director* director = eng::Director::current();
    eng::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return "other";
    // The first child that matches decides, in the scene's child order. Game and map are known by
    // their tags, the other two by class.
    for (const auto& child : scene->getChildren()) {
        if (child->getTag() == TAG_GAME) return "game";
        if (child->getTag() == TAG_MAP) return "map";
        if (dynamic_cast<MenuLayer*>(child.get())) return "title";
        if (dynamic_cast<LoadScene*>(child.get())) return "loading";
    }
    return "other";
}

// FNV-1a over the numbers that say where every piece is and what it is.
class Fnv64 {
public:
    void add(int value) {
        // The unsigned cast makes shifting negative numbers well defined: -1 feeds in four 0xff
        // bytes. Taking the bytes by shifts, lowest first, gives the same hash whatever the
        // machine's byte order.
        auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            m_hash ^= (v >> (8 * i)) & 0xffu;
            m_hash *= 0x100000001b3ull;
        }
    }
    std::string hex() const {
        // Sixteen digits and the terminator. Zero padding keeps the width fixed, so hashes can be
        // compared as text.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    uint64_t m_hash = 0xcbf29ce484222325ull;
};

std::string boardHash(const GameBoard& board) {
    Fnv64 hash;
    // Empty cells add nothing, so kind and cell go in with the type; without them a moved piece
    // could leave the hash unchanged. Changing this order or the fields makes earlier hashes
    // useless for comparison.
    for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind)
        for (int cell = 0; cell < CELL_COUNT; ++cell)
            if (const CandyBlock* piece = board.getObject(kind, cell)) {
                hash.add(kind);
                hash.add(cell);
                hash.add(piece->m_nType);
            }
    return hash.hex();
}

// The topmost open dialog by its class name ("PauseLayer"), "-" for none.
std::string dialogName() {
    eng::Director* director = eng::Director::current();
    eng::Node* dialog = director ? topmostDialog(director->getRunningScene()) : nullptr;
    if (!dialog) return "-";
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. If demangling fails
    // the result is "?", which stays distinct from "-" for no dialog.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*dialog).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string("?");
}

std::string boosterCounts() {
    std::string text;
    // Counts of 3, 0 and 1 give "3,0,1".
    for (int i = 0; i < BOOSTER_COUNT; ++i) text += (i ? "," : "") + std::to_string(g_BoosterInfos[i].nCount);
    return text;
}

}  // namespace

StateCheck currentGameState() {
    const std::string screen = screenName();
    // The game layer is asked for only while its screen is showing; elsewhere score, moves, paused
    // and board read "-".
    const GameLayer* game = screen == "game" ? GameLayer::getInstance() : nullptr;
    const GameBoard* board = game ? game->board() : nullptr;
    return {
        {"screen", screen},
        {"level", std::to_string(g_nLevelIndex)},
        {"score", game ? std::to_string(g_nScore) : "-"},
        {"moves", game ? std::to_string(game->m_nMoves) : "-"},
        {"paused", game ? (g_GamePause ? "yes" : "no") : "-"},
        {"dialog", dialogName()},
        {"coins", std::to_string(g_nCoin)},
        {"boosters", boosterCounts()},
        {"board", board ? boardHash(*board) : "-"},
    };
}

std::vector<std::string> differencesFrom(const StateCheck& expected, const StateCheck& actual) {
    std::vector<std::string> out;
    // Only expected names are compared, so extra values in the actual state pass unnoticed. A
    // missing one counts as "?" and is reported, for example "moves is ?, expected 12".
    for (const auto& [name, want] : expected) {
        std::string have = "?";
        for (const auto& [n, v] : actual)
            if (n == name) have = v;
        if (have != want) out.push_back(name + " is " + have + ", expected " + want);
    }
    return out;
}
