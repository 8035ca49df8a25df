#pragma once
// GrowButton: the game's push button, a menu holding exactly one sprite item
// (normal, pressed, disabled images). The handler runs when a touch that
// began on the button is released on it; sliding off releases the item and
// sliding back presses it again. With m_bGrowOnPress the item springs up on
// press and back on release.

#include <functional>
#include <string>

#include "engine/menu.hpp"
#include "engine/touch.hpp"

class GrowButton : public eng::Menu {
public:
    // The click handler, called with the item as sender.
    using Handler = eng::MenuItem::Handler;
    // Press / release notifications, called with the button.
    using Notify = std::function<void(eng::Node* button)>;

    // An empty disabledFile uses the selected image for the disabled state.
    // Null when an image cannot be loaded.
    static eng::Ref<GrowButton> buttonWithSpriteFileName(const std::string& normalFile,
                                                         const std::string& selectedFile,
                                                         const std::string& disabledFile, eng::Node* target,
                                                         Handler handler, int tag);
    static eng::Ref<GrowButton> buttonWithSpriteFileName(const std::string& normalFile,
                                                         const std::string& selectedFile, eng::Node* target,
                                                         Handler handler, int tag);
    static eng::Ref<GrowButton> buttonWithSpriteFileName(const std::string& normalFile,
                                                         const std::string& selectedFile, eng::Node* target,
                                                         Handler handler);
    bool init() override;

    void setEnabled(bool enabled);
    // A hidden button is also disabled; showing it enables it.
    void setVisible(bool visible) override;
    void setTag(int tag);
    // Also applied to every child; at opacity 0 the button still takes touches.
    void setOpacity(uint8_t opacity) override;

    void setUpSelector(Notify fn) { m_pfnUpSelector = std::move(fn); }
    void setDownSelector(Notify fn) { m_pfnDownSelector = std::move(fn); }

    // Puts a caption or icon at the item's centre (it scales with the item).
    void addChildNode(eng::Ref<eng::Node> node);

    eng::MenuItem* itemForTouch(eng::Touch* touch);
    void animateFocusMenuItem(eng::MenuItem* item);
    void animateFocusLoseMenuItem(eng::MenuItem* item);

    eng::MenuItemSprite* getItem() const;
    eng::MenuItem* getSelectedItem() const { return m_pSelected; }
    bool isTracking() const { return m_bTracking; }

    bool m_bGrowOnPress = false;
    Notify m_pfnUpSelector;
    Notify m_pfnDownSelector;
    eng::Node* m_pHandlerTarget = nullptr;  // not owned: the screen that made the button
    eng::Node* m_pChildNode = nullptr;      // owned by the item

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void onExit() override;

private:
    eng::MenuItem* m_pSelected = nullptr;
    bool m_bTracking = false;
};
