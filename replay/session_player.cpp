// Playing a script back.
#include "replay/session_player.hpp"

#include "replay/game_state_digest.hpp"

// Hands a script's entries to the game through the hooks, with m_next marking how far it has got.
// Calls must come with rising steps; entries of a skipped step are caught up on the next call. A
// failed check fills m_failure, which stops this loop and every later call.
bool SessionPlayer::beforeStep(unsigned long long step, const Hooks& hooks) {
    const auto& entries = m_script.entries;
    for (; m_failure.empty() && m_next < entries.size() && entries[m_next].step <= step; ++m_next) {
        const ScriptEntry& e = entries[m_next];
        switch (e.type) {
        case ScriptEntry::Type::Input: hooks.deliver(e.input); break;
        case ScriptEntry::Type::Clock: hooks.setClock(e.clockSeconds); break;
        case ScriptEntry::Type::Check: {
            const std::vector<std::string> differences = differencesFrom(e.check, hooks.state());
            if (differences.empty()) {
                ++m_checksPassed;
                break;
            }
            m_failure = m_script.fileName + ": step " + std::to_string(step) + " (line " + std::to_string(e.line) + "): ";
            for (std::size_t k = 0; k < differences.size(); ++k) m_failure += (k ? "; " : "") + differences[k];
            break;
        }
        }
    }
    return m_failure.empty();
}

// A failed check no longer counts as left, because the loop in beforeStep moves m_next past it
// before it sees the failure.
bool SessionPlayer::checksLeft() const {
    for (std::size_t i = m_next; i < m_script.entries.size(); ++i)
        if (m_script.entries[i].type == ScriptEntry::Type::Check) return true;
    return false;
}
