// Director: touch and key dispatch.
//
// Receivers are the nodes of the running scene with a touch mode, topmost
// first (reverse drawing order). On Began each touch is offered to the
// one-by-one receivers in that order; the first that claims it with
// swallowing ends the offer. All-at-once receivers above that point then get
// the touch in one list per receiver. Later phases go to the same claimers
// and all-at-once receivers, as long as they are still running.
#include <algorithm>

#include "director_touch.hpp"
#include "engine/scene.hpp"

namespace eng {

namespace {
void collect(Node* n, bool keys, std::vector<Ref<Node>>& out) {
    const auto& kids = n->getChildren();
    std::size_t split = 0;
    while (split < kids.size() && kids[split]->getLocalZOrder() < 0) ++split;
    for (std::size_t i = kids.size(); i > split; --i) collect(kids[i - 1].get(), keys, out);
    if (keys ? n->isKeyListening() : n->getTouchMode() != TouchMode::None) out.emplace_back(n);
    for (std::size_t i = split; i > 0; --i) collect(kids[i - 1].get(), keys, out);
}

struct Group {
    Node* node;
    std::vector<Touch*> touches;
};

void addToGroup(std::vector<Group>& groups, Node* node, Touch* t) {
    auto it = std::find_if(groups.begin(), groups.end(), [node](const Group& g) { return g.node == node; });
    if (it == groups.end()) groups.push_back(Group{node, {t}});
    else it->touches.push_back(t);
}
}  // namespace

std::vector<Ref<Node>> Director::collectReceivers(bool keys) const {
    std::vector<Ref<Node>> out;
    if (m_running) collect(m_running.get(), keys, out);
    return out;
}

void Director::handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points) {
    const std::size_t n = std::min(ids.size(), points.size());
    if (n == 0) return;
    // Keep this frame's touch records alive even if a handler replaces them.
    std::vector<std::unique_ptr<ActiveTouch>> finished;

    if (phase == TouchPhase::Began) {
        if (m_outgoing) return;  // no input while a fade runs
        std::vector<Ref<Node>> receivers = collectReceivers(false);
        std::vector<std::pair<ActiveTouch*, std::size_t>> began;  // touch, index where it was swallowed
        for (std::size_t i = 0; i < n; ++i) {
            auto rec = std::make_unique<ActiveTouch>();
            rec->touch = Touch(ids[i], points[i]);
            std::size_t swallowedAt = receivers.size();
            for (std::size_t k = 0; k < receivers.size(); ++k) {
                Node* r = receivers[k].get();
                if (r->getTouchMode() != TouchMode::OneByOne || !r->isRunning()) continue;
                if (!r->onTouchBegan(&rec->touch)) continue;
                rec->claimers.push_back(receivers[k]);
                if (r->isSwallowingTouches()) {
                    swallowedAt = k;
                    break;
                }
            }
            ActiveTouch* raw = rec.get();
            auto old = m_touches.find(ids[i]);
            if (old != m_touches.end()) finished.push_back(std::move(old->second));
            m_touches[ids[i]] = std::move(rec);
            began.emplace_back(raw, swallowedAt);
        }
        std::vector<Group> groups;
        for (std::size_t k = 0; k < receivers.size(); ++k) {
            Node* r = receivers[k].get();
            if (r->getTouchMode() != TouchMode::AllAtOnce) continue;
            for (auto& [rec, swallowedAt] : began) {
                if (k >= swallowedAt) continue;
                rec->groupReceivers.push_back(receivers[k]);
                addToGroup(groups, r, &rec->touch);
            }
        }
        for (auto& g : groups)
            if (g.node->isRunning()) g.node->onTouchesBegan(g.touches);
        return;
    }

    std::vector<ActiveTouch*> recs;
    for (std::size_t i = 0; i < n; ++i) {
        auto it = m_touches.find(ids[i]);
        if (it == m_touches.end()) continue;
        if (phase == TouchPhase::Moved || phase == TouchPhase::Ended) it->second->touch.moveTo(points[i]);
        recs.push_back(it->second.get());
        if (phase != TouchPhase::Moved) {
            finished.push_back(std::move(it->second));
            m_touches.erase(it);
        }
    }
    std::vector<Group> groups;
    for (ActiveTouch* rec : recs) {
        for (auto& c : rec->claimers) {
            if (!c->isRunning()) continue;
            switch (phase) {
                case TouchPhase::Moved: c->onTouchMoved(&rec->touch); break;
                case TouchPhase::Ended: c->onTouchEnded(&rec->touch); break;
                default: c->onTouchCancelled(&rec->touch); break;
            }
        }
        for (auto& g : rec->groupReceivers) addToGroup(groups, g.get(), &rec->touch);
    }
    for (auto& g : groups) {
        if (!g.node->isRunning()) continue;
        switch (phase) {
            case TouchPhase::Moved: g.node->onTouchesMoved(g.touches); break;
            case TouchPhase::Ended: g.node->onTouchesEnded(g.touches); break;
            default: g.node->onTouchesCancelled(g.touches); break;
        }
    }
}

void Director::cancelAllTouches() {
    if (m_touches.empty()) return;
    std::vector<int> ids;
    std::vector<Vec2> points;
    for (auto& [id, rec] : m_touches) {
        ids.push_back(id);
        points.push_back(rec->touch.getLocation());
    }
    std::sort(ids.begin(), ids.end());
    points.clear();
    for (int id : ids) points.push_back(m_touches[id]->touch.getLocation());
    handleTouches(TouchPhase::Cancelled, ids, points);
}

void Director::handleKeyReleased(KeyCode key) {
    for (auto& r : collectReceivers(true))
        if (r->isRunning() && r->isKeyListening()) r->onKeyReleased(key);
}

}  // namespace eng
