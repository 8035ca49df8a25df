// MenuItem: enabled and selected state, and activation.
#include "engine/menu_item.hpp"

namespace eng {

Ref<MenuItem> MenuItem::create(Handler handler) { return createInit<MenuItem>(std::move(handler)); }

bool MenuItem::init() { return init(Handler()); }

bool MenuItem::init(Handler handler) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_handler = std::move(handler);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_handler) return;
    // The handler may remove the item; the sender handle keeps it alive meanwhile.
    Handler h = m_handler;
    h(Ref<Node>(this));
}

void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }
void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace eng
