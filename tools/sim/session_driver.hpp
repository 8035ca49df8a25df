#pragma once
// SessionDriver: the real game screen (GameLayer, with its board and session
// rules) on the headless backend with a manual clock, stepped in frames of
// 1/60 s as fast as the machine allows. The bot plays through it; it knows
// when the level is decided and how it ended.

#include <memory>
#include <string>

#include "engine/ref.hpp"
#include "tools/sim/board_driver.hpp"

class GameLayer;

enum class SessionEnd {
    Playing,  // not decided yet
    Won,      // the win sequence (bonus phase included) is over
    Failed,   // out of moves (or another failure) and the level is decided
};

class SessionDriver {
public:
    static constexpr float FRAME = BoardDriver::FRAME;

    // `resDir`: the folder holding Glacey_res/.
    explicit SessionDriver(const std::string& resDir);
    ~SessionDriver();
    SessionDriver(const SessionDriver&) = delete;
    SessionDriver& operator=(const SessionDriver&) = delete;

    // Opens the game screen on level `level` (Glacey_res/levels/<level>.tmx)
    // with the random generator seeded by `seed`; false with `error` set.
    bool open(int level, long seed, std::string& error);
    GameLayer* screen() const;
    GameBoard* board() const;

    // One frame; then the invariants when checking is on. False once a check failed.
    bool step();
    // Whether a swap would be taken now: the level is being played, the
    // board has settled (as the scripted mode waits for) and takes touches.
    bool readyForSwap() const;
    // As BoardDriver::swap: the board's own touch handlers, canSwapCandy's answer.
    int swap(const SimSwap& s);
    // A player's taps through the backend (two frames each): the booster's
    // button, then the centre of cell (col, row), each while the board is
    // still; a lesson still on show is skipped first. True when the game took
    // the booster (its stock went down).
    bool useBooster(int booster, int col, int row);
    // Steps until readyForSwap() or `boardSeconds` have passed; whether it is.
    bool waitUntilReady(float boardSeconds);
    SessionEnd end() const;

    void setChecking(bool on) { m_checking = on; }
    // Drawing every frame on the headless renderer, as a watched game does
    // (default off: nobody looks, so there is no draw pass and idle loops
    // rest). The results are the same either way.
    void setDrawing(bool on);
    const std::string& violation() const { return m_violation; }
    unsigned long frames() const { return m_frames; }
    // Board time since the level was opened, in seconds.
    float boardTime() const;
    // Board time at which play stopped (the level was decided, before its
    // win sequence or failure dialog); the board time now while it goes on.
    float playTime() const;

private:
    // A touch down and up at `world` (design units), a frame each.
    void tap(eng::Vec2 world);

    std::unique_ptr<eng::headless::HeadlessBackend> m_backend;
    std::unique_ptr<eng::Director> m_director;
    eng::Ref<eng::Scene> m_scene;
    bool m_checking = false;
    std::string m_violation;
    unsigned long m_frames = 0;
    float m_settledAt = 0;  // board time at which the board last was settled
    float m_playEnd = -1;   // board time at which the state left "playing" (-1: not yet)
};
