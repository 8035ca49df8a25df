// Sequence, Spawn, Repeat and RepeatForever. They drive children through
// update(progress) so leftover time passes on within a frame, and after each
// child call they check that they are still the same run (a child's callback
// may stop or restart them).
#include <algorithm>
#include <cmath>

#include "engine/action_composite.hpp"

namespace eng {

namespace {
std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> v) {
    std::erase_if(v, [](const Ref<FiniteTimeAction>& a) { return !a; });
    return v;
}

// A member that cannot be copied is shared (only a problem if both copies run at once).
Ref<FiniteTimeAction> copyOf(const Ref<FiniteTimeAction>& a) {
    Ref<FiniteTimeAction> c = a->cloneFinite();
    return c ? c : a;
}

// An empty list counts as cosmetic, because all_of is true when there is nothing to test.
bool allCosmetic(const std::vector<Ref<FiniteTimeAction>>& v) {
    return std::all_of(v.begin(), v.end(), [](const Ref<FiniteTimeAction>& a) { return a->isCosmetic(); });
}
}  // namespace

bool Sequence::isCosmetic() const { return Action::isCosmetic() || allCosmetic(m_actions); }
bool Spawn::isCosmetic() const { return Action::isCosmetic() || allCosmetic(m_actions); }
bool Repeat::isCosmetic() const { return Action::isCosmetic() || !m_inner || m_inner->isCosmetic(); }
bool RepeatForever::isCosmetic() const { return Action::isCosmetic() || m_inner->isCosmetic(); }

// --- Sequence ---------------------------------------------------------------

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    auto s = makeRef<Sequence>();
    s->m_actions = withoutNulls(std::move(actions));
    double total = 0.0;
    for (auto& a : s->m_actions) {
        total += a->getDuration();
        // Running end times, parallel to m_actions: durations 1, 0.5 and 2 give ends 1, 1.5 and
        // 3.5. A member's start is its end minus its duration.
        s->m_ends.push_back(total);
    }
    s->setDuration(float(total));
    return s;
}

Ref<Action> Sequence::clone() const {
    Ref<Sequence> s(new Sequence(*this));
    // Replaces the members taken over from the original with copies, so that the two sequences do
    // not drive the same children.
    for (auto& a : s->m_actions) a = copyOf(a);
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Only the current member can be running: update() has stopped the ones before it, and the
    // later ones have not started.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Turns progress into seconds and walks forward from the current member, finishing each one whose
// end has passed and starting the next in the same call. With durations 1, 0.5 and 2, a frame that
// reaches 1.2 s ends the first member with update(1), starts the second and gives it (1.2 - 1.0) /
// 0.5 = 0.4. m_current only grows within a run, so a t that falls back does not reopen a finished
// member.
void Sequence::update(float t) {
    if (!m_target) return;
    const unsigned run = runId();
    const double now = double(t) * m_duration;
    const std::size_t n = m_actions.size();
    while (m_current < n) {
        FiniteTimeAction* a = m_actions[m_current].get();
        const bool last = m_current + 1 == n;
        const double end = m_ends[m_current];
        const double d = a->getDuration();
        if (!m_currentStarted) {
            // Set before the start, so that a stop() made from inside it still reaches this
            // member.
            m_currentStarted = true;
            a->startWithTarget(m_target);
            if (!stillRunning(run)) return;
        }
        // The last member ends only with the sequence (whose end is always
        // exactly t = 1), so eased overshoot past 1 still moves it.
        const bool finished = last ? t == 1.0f : now + kActionTimeEpsilon >= end;
        if (finished) {
            a->update(1.0f);
            // After a restart m_current and m_currentStarted belong to the new run, so the old
            // loop must leave them alone.
            if (!stillRunning(run)) return;
            a->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        // A member without duration gets 1, which avoids dividing by zero. A t below 0 gives a
        // negative value, as there is no lower bound.
        double local = d > 0.0 ? (now - (end - d)) / d : 1.0;
        if (!last) local = std::min(local, 1.0);
        a->update(float(local));
        return;
    }
}

// Counts the coming frames of length dt in which the current member would move on without ending,
// and hands back the elapsed time after them. With the member ending at 1.0 in a sequence of 2,
// elapsed 0.25 and dt 0.25, the times 0.5 and 0.75 are quiet and 1.0 is not, so it returns 2 with
// 0.75.
unsigned Sequence::quietSteps(float dt, unsigned limit, double& elapsedThen) const {
    // A member that has not started must not be skipped, since update() is what starts it. On
    // these early returns elapsedThen is left untouched.
    if (!m_target || !(dt > 0.0f) || !m_currentStarted || m_current >= m_actions.size()) return 0;
    if (!m_actions[m_current]->isCosmetic()) return 0;
    // The same additions and end test as step() and update() make.
    const bool last = m_current + 1 == m_actions.size();
    const double end = m_ends[m_current];
    double elapsed = m_elapsed;
    for (unsigned n = 0; n < limit; ++n) {
        const double before = elapsed;
        elapsed += dt;
        float t = 1.0f;
        if (m_duration > 0.0f && elapsed + kActionTimeEpsilon < m_duration) t = float(elapsed / m_duration);
        if (last ? t == 1.0f : double(t) * m_duration + kActionTimeEpsilon >= end) {
            // The frame that ends the member is not counted, so the time handed back is the one
            // before its addition.
            elapsedThen = before;
            return n;
        }
    }
    elapsedThen = elapsed;
    return limit;
}

// --- Spawn ------------------------------------------------------------------

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    auto s = makeRef<Spawn>();
    s->m_actions = withoutNulls(std::move(actions));
    float longest = 0.0f;
    for (auto& a : s->m_actions) longest = std::max(longest, a->getDuration());
    s->setDuration(longest);
    // One flag per member, matched by index; it has to keep the size of m_actions.
    s->m_finished.assign(s->m_actions.size(), 0);
    return s;
}

Ref<Action> Spawn::clone() const {
    Ref<Spawn> s(new Spawn(*this));
    for (auto& a : s->m_actions) a = copyOf(a);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = runId();
    // Clears the flags of the last run, without which update() would pass over members that ended
    // then.
    std::fill(m_finished.begin(), m_finished.end(), 0);
    for (auto& a : m_actions) {
        a->startWithTarget(target);
        if (!stillRunning(run)) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) {
            // Marked before stop(), so a nested call to Spawn::stop() does not stop the same
            // member twice.
            m_finished[i] = 1;
            m_actions[i]->stop();
        }
    ActionInterval::stop();
}

// Gives each unfinished member its own progress from the shared time. With durations 1 and 2, t =
// 0.25 means 0.5 s: the short member gets 0.5 and the long one 0.25. At t = 0.5 the short one ends
// and is skipped from then on.
void Spawn::update(float t) {
    if (!m_target) return;
    const unsigned run = runId();
    const double now = double(t) * m_duration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* a = m_actions[i].get();
        const double d = a->getDuration();
        // Members as long as the spawn take t unscaled and end only at exactly 1, so eased
        // overshoot still moves them. More than one member can be the longest.
        const bool longest = d >= m_duration;
        const bool finished = longest ? t == 1.0f : now + kActionTimeEpsilon >= d;
        if (finished) {
            m_finished[i] = 1;
            a->update(1.0f);
            if (!stillRunning(run)) return;
            a->stop();
            continue;
        }
        a->update(longest ? t : float(std::min(now / d, 1.0)));
        if (!stillRunning(run)) return;
    }
}

// --- Repeat -----------------------------------------------------------------

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> action, unsigned times) {
    auto r = makeRef<Repeat>();
    // Zero times is what keeps startWithTarget(), stop() and update() from touching a null inner
    // action.
    if (!action) times = 0;
    r->m_inner = std::move(action);
    r->m_times = times;
    // Multiplied as double and rounded to float once, at the end.
    r->setDuration(r->m_inner ? float(double(r->m_inner->getDuration()) * times) : 0.0f);
    return r;
}

Ref<Action> Repeat::clone() const {
    Ref<Repeat> r(new Repeat(*this));
    if (r->m_inner) r->m_inner = copyOf(r->m_inner);
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_completed < m_times && m_inner->isRunning()) m_inner->stop();
    ActionInterval::stop();
}

// Plays as many whole loops as the time covers, then passes the rest to the current one. With an
// inner duration of 0.5 and 4 times, a first frame reaching 1.2 s ends loops 0 and 1, restarts the
// inner action after each, and gives loop 2 (1.2 - 1.0) / 0.5 = 0.4.
void Repeat::update(float t) {
    if (!m_target || m_times == 0) return;
    const unsigned run = runId();
    const double d = m_inner->getDuration();
    const double now = double(t) * m_duration;
    while (m_completed < m_times) {
        const bool last = m_completed + 1 == m_times;
        const double loopEnd = double(m_completed + 1) * d;
        // Loops without duration end at once, except the last, which waits for t = 1 so that the
        // repeat and its final loop end together.
        const bool finished = last ? t == 1.0f : (d <= 0.0 || now + kActionTimeEpsilon >= loopEnd);
        if (!finished) {
            double local = d > 0.0 ? (now - double(m_completed) * d) / d : 1.0;
            if (!last) local = std::min(local, 1.0);
            m_inner->update(float(local));
            return;
        }
        m_inner->update(1.0f);
        if (!stillRunning(run)) return;
        m_inner->stop();
        // Counted before the next start, so that m_completed already names the loop being started
        // if a callback looks at or stops the repeat.
        ++m_completed;
        if (m_completed < m_times) {
            m_inner->startWithTarget(m_target);
            if (!stillRunning(run)) return;
        }
    }
}

// --- RepeatForever ------------------------------------------------------------

Ref<RepeatForever> RepeatForever::create(Ref<FiniteTimeAction> action) {
    // Refusing null here lets the other methods use m_inner unchecked.
    if (!action) return nullptr;
    auto r = makeRef<RepeatForever>();
    r->m_inner = std::move(action);
    return r;
}

Ref<Action> RepeatForever::clone() const {
    Ref<RepeatForever> r(new RepeatForever(*this));
    r->m_inner = copyOf(r->m_inner);
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->isRunning()) m_inner->stop();
    Action::stop();
}

// m_elapsed is the time within the current loop. With an inner duration of 0.5, elapsed 0.4 and dt
// 0.3, the loop ends, 0.2 is carried over, and the restarted inner action gets 0.2 / 0.5 = 0.4 in
// the same frame.
void RepeatForever::step(float dt) {
    if (!m_target) return;
    const unsigned run = runId();
    const double d = m_inner->getDuration();
    if (dt > 0.0f) m_elapsed += dt;
    if (d <= 0.0) {
        // A loop that takes no time runs once per frame, not endlessly.
        m_inner->update(1.0f);
        if (!stillRunning(run)) return;
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        m_elapsed = 0.0;
        return;
    }
    // Very long frames over a very short loop: skip whole loops beyond a bound.
    constexpr int kMaxLoopsPerStep = 1000;
    int loops = 0;
    while (m_elapsed + kActionTimeEpsilon >= d) {
        m_inner->update(1.0f);
        if (!stillRunning(run)) return;
        m_inner->stop();
        // The epsilon may end a loop slightly early, and the clamp keeps that from leaving a
        // negative time.
        m_elapsed = std::max(0.0, m_elapsed - d);
        // Drops the remaining whole loops without calling the inner action. For a loop of 0.01 s
        // and a frame of 50 s, 1000 loops play and about 40 s are discarded.
        if (++loops == kMaxLoopsPerStep) m_elapsed = std::fmod(m_elapsed, d);
        m_inner->startWithTarget(m_target);
        if (!stillRunning(run)) return;
    }
    m_inner->update(float(m_elapsed / d));
}

}  // namespace eng
