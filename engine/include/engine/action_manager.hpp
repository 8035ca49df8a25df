#pragma once
// Runs the actions of every node. Each node's actions are owned by its entry
// here; removing a node with clean-up drops them.
//
// Order within one update(dt): nodes in the order they went from no running
// action to some, each node's actions in the order they were run. An action added
// during update(dt) first steps in the next frame; one stopped during
// update(dt) never steps again. A finished action is stopped and dropped in
// the step that finishes it.
//
// While nothing is drawn, idle loops (endless cosmetic actions, see
// Action::isCosmetic) are left unstepped, and finite cosmetic actions are
// fast-forwarded: put aside until the frame their time runs out, then given
// the same frame-time additions at once and their end. A sequence with
// callbacks is put aside likewise while its current member only changes looks,
// up to the frame that member ends. All still count as running. A frame of
// another length brings the put-aside ones up to date.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ref.hpp"

namespace eng {

class Action;
class Node;
namespace detail {
struct ActionEntry;
struct ActionSlot;
}  // namespace detail

class ActionManager : public RefCounted {
public:
    ActionManager();

    void update(float dt);

    /// Starts `action` on `target` (reading its "from" values now). Null
    /// arguments and actions already running are ignored.
    void addAction(Ref<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    /// For a node being destroyed: drops its actions without stopping them
    /// (stop() may touch the target).
    void forgetTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    /// Actions started plus actions ended or stopped, so far: a frame that
    /// changes neither is one where no action starts or ends.
    std::size_t getStartsAndEnds() const { return m_startsAndEnds; }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /// Whether idle loops step (default true). Set by the director when it stops or starts drawing.
    void setStepsIdleLoops(bool on);
    bool stepsIdleLoops() const { return m_stepsIdleLoops; }

protected:
    ~ActionManager() override;

private:
    using Entry = detail::ActionEntry;
    using Slot = detail::ActionSlot;
    Entry* findEntry(const Node* target) const;
    void dropEntry(Entry* entry);
    void clearSlot(Entry* entry, std::size_t k);
    // Catches up every put-aside action (their additions so far) and steps them again one by one.
    void wakeParked();
    // The same for one node's actions (before it pauses: paused frames add nothing).
    void wakeEntry(Entry* entry);
    // Ends the handle's share, after the pass when one is stepping (the action may be on the stack).
    void dispose(Ref<Action>&& action);
    // Puts a slot aside until update `due`, or takes it back.
    void park(Entry* entry, Slot& slot, unsigned long due, float dt);
    void unpark(Entry* entry, Slot& slot);
    void sweep();

    std::vector<std::unique_ptr<Entry>> m_entries;  // in order of first action
    std::vector<std::unique_ptr<Entry>> m_spare;    // dropped entries, kept for reuse
    std::vector<Entry*> m_holey;                    // live entries with emptied slots
    std::vector<Ref<Action>> m_released;            // removed during the pass
    std::size_t m_dead = 0;                         // dropped entries not yet swept
    std::size_t m_startsAndEnds = 0;
    unsigned long m_frame = 0;                      // updates so far
    float m_parkedDt = 0;                           // the frame time put-aside actions count on
    std::size_t m_parked = 0;                       // put-aside actions
    // Per entry, in m_entries' order: while nothing is drawn, the entry needs
    // no visit before this update (its actions all rest or wait); 0 after any change.
    std::vector<unsigned long> m_quietUntil;
    std::size_t m_passIndex = 0;                    // the entry update() is at
    bool m_updating = false;
    bool m_needsSweep = false;
    bool m_stepsIdleLoops = true;
};

}  // namespace eng
