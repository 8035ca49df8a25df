#pragma once
// Plays an input script back: before each step runs, the step's lines are
// taken in file order: input is handed to the game, calendar-clock readings
// are set, and checks are compared with the game state as it stands (all
// earlier steps run, and the input above them on this step delivered). The
// first check that fails stops the replay with what differed.
#include <cstddef>
#include <functional>
#include <string>

#include "replay/input_script.hpp"

class SessionPlayer {
public:
    struct Hooks {
        std::function<void(const eng::InputEvent&)> deliver;
        std::function<void(long long seconds)> setClock;
        std::function<StateCheck()> state;
    };

    explicit SessionPlayer(InputScript script) : m_script(std::move(script)) {}

    const InputScript& script() const { return m_script; }
    /// The lines of `step`; false at the first failed check (failure() says where and what).
    bool beforeStep(unsigned long long step, const Hooks& hooks);
    /// The script has run its last step (or a check failed).
    bool done(unsigned long long step) const { return !m_failure.empty() || step >= m_script.lastStep; }
    const std::string& failure() const { return m_failure; }
    /// Checks not yet taken (a game that quit leaves the input after it unused).
    bool checksLeft() const;
    int checksPassed() const { return m_checksPassed; }

private:
    InputScript m_script;
    std::size_t m_next = 0;  // first entry not yet used
    int m_checksPassed = 0;
    std::string m_failure;
};
