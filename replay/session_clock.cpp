// The session's calendar clock.
#include "replay/session_clock.hpp"

#include "dialogs/dialog_clock.hpp"

namespace {
// Derives calendar time from a stored reading plus the steps run since, and lends it to the dialog
// code through a callback that captures this object.
constexpr long long kStepsPerSecond = 60;
constexpr long long kMaxDrift = 2;
}  // namespace

void SessionClock::install() {
    setDialogClock([this] { return static_cast<long>(now()); });
    m_installed = true;
}

SessionClock::~SessionClock() {
    // The callback holds `this`, so it must be taken away before the object is gone.
    if (m_installed) setDialogClock(nullptr);
}

void SessionClock::set(long long seconds) {
    m_seconds = seconds;
    m_anchorStep = m_step;
}

long long SessionClock::now() const {
    // Whole seconds only: 119 steps after the reading still add 1. The step must not fall below
    // m_anchorStep, since the subtraction is unsigned.
    return m_seconds + static_cast<long long>((m_step - m_anchorStep) / kStepsPerSecond);
}

bool SessionClock::resync(long long wallSeconds) {
    const long long drift = wallSeconds - now();
    if (drift > -kMaxDrift && drift < kMaxDrift) return false;
    set(wallSeconds);
    return true;
}
