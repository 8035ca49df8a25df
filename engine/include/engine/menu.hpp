#pragma once
// A node holding MenuItems. It takes touches one at a time and claims the
// touch that lands on an enabled item, so nothing below receives it; the item
// is activated when the touch ends on it.

#include <initializer_list>

#include "engine/menu_item.hpp"
#include "engine/node.hpp"

namespace eng {

class Menu : public Node {
public:
    static Ref<Menu> create();
    static Ref<Menu> create(std::initializer_list<Ref<MenuItem>> items);
    bool init() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Lays the items out in a row or a column, centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    ~Menu() override = default;

private:
    MenuItem* itemForTouch(const Touch* touch) const;

    bool m_enabled = true;
    bool m_tracking = false;
    Ref<MenuItem> m_selectedItem;
};

}  // namespace eng
