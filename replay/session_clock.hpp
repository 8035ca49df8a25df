#pragma once
// The calendar clock a recorded or replayed session runs on: the day-and-week
// rules (daily reward, lives, rate prompt) and the seeding of chance read it
// instead of the wall clock, so they are part of what a recording repeats.
// It holds a reading taken at some step and then moves one second per 60
// steps. A recording takes a new reading whenever the wall clock has drifted
// two seconds or more away (and writes it down); a replay sets the recorded
// readings on their steps.

class SessionClock {
public:
    explicit SessionClock(long long startSeconds) : m_seconds(startSeconds) {}

    /// Makes the game's calendar rules read this clock (until destroyed).
    void install();
    ~SessionClock();
    SessionClock(const SessionClock&) = delete;
    SessionClock& operator=(const SessionClock&) = delete;

    /// The step now running (0 before the first).
    void setStep(unsigned long long step) { m_step = step; }
    /// From the current step on, the clock reads `seconds`.
    void set(long long seconds);
    long long now() const;
    /// Recording: true (and the clock set to `wallSeconds`) when the wall
    /// clock has drifted too far; the caller writes the new reading down.
    bool resync(long long wallSeconds);

private:
    long long m_seconds;
    unsigned long long m_anchorStep = 0;
    unsigned long long m_step = 0;
    bool m_installed = false;
};
