// Menu: one touch at a time, claimed when it lands on an enabled item.
#include "engine/director.hpp"
#include "engine/menu.hpp"

namespace eng {

Ref<Menu> Menu::create() { return createInit<Menu>(); }

Ref<Menu> Menu::create(std::initializer_list<Ref<MenuItem>> items) {
    Ref<Menu> menu = create();
    for (auto& item : items) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    Director* d = Director::current();
    Size s = d ? d->getWinSize() : Size(648.0f, 1151.0f);
    // Items are placed relative to the centre of the screen unless the menu is moved.
    setContentSize(s);
    setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    // A touch that lands on an item is not offered to the one-by-one receivers below the menu.
    setSwallowsTouches(true);
    return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts at minus one padding because the loop adds one per child, but there is one gap fewer.
    // Widths 100 and 50 with padding 10 give 160, so the centres land at -30 and 55.
    float width = -padding;
    for (auto& c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.0f;
    for (auto& c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Vec2(x + w / 2.0f, 0));
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (auto& c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    // Starts at the top edge and moves down, so the first child gets the largest y.
    float y = height / 2.0f;
    for (auto& c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Vec2(0, y - h / 2.0f));
        y -= h + padding;
    }
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& kids = getChildren();
    // Goes backwards, so where items overlap the later child wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->hitTest(touch->getLocation())) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One touch at a time: a second finger is refused while the first is tracked.
    if (m_tracking || !m_enabled) return false;
    // The director collects receivers without looking at visibility, so a menu under a hidden
    // ancestor has to refuse the touch itself.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_tracking = true;
    // The handle keeps the item alive until the touch ends, even if it is removed from the menu.
    m_selectedItem = Ref<MenuItem>(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!m_tracking) return;
    MenuItem* item = itemForTouch(touch);
    // The item may be null when the finger is off every item; sliding back onto one selects it
    // again.
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = Ref<MenuItem>(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!m_tracking) return;
    // Tracking and selection are cleared before activate(), so a handler that makes the menu exit
    // does not set off a cancel in onExit().
    m_tracking = false;
    Ref<MenuItem> item = std::move(m_selectedItem);
    // Activates only when the finger lifts over the item selected at that moment; otherwise the
    // item is just unselected.
    if (item && item == itemForTouch(touch)) {
        item->unselected();
        item->activate();
    } else if (item) {
        item->unselected();
    }
}

void Menu::onTouchCancelled(Touch*) {
    m_tracking = false;
    if (Ref<MenuItem> item = std::move(m_selectedItem)) item->unselected();
}

void Menu::onExit() {
    // Without this a menu that exits during a touch would stay in tracking and refuse later
    // touches. The null is fine because onTouchCancelled() ignores its argument.
    if (m_tracking) onTouchCancelled(nullptr);
    Node::onExit();
}

}  // namespace eng
