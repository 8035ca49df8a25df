#pragma once
// MenuItem: a child of a Menu that is activated by a tap. MenuItemSprite shows
// one of three image nodes (normal, selected, disabled). Anchor (0.5, 0.5).

#include <functional>

#include "engine/node.hpp"

namespace eng {

class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref<Node> sender)>;

    static Ref<MenuItem> create(Handler handler = {});
    bool init() override;
    bool init(Handler handler);

    /// Runs the handler (with this item as sender) when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setCallback(Handler handler) { m_handler = std::move(handler); }
    /// The content rectangle in the parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    ~MenuItem() override = default;

private:
    Handler m_handler;
    bool m_selected = false;
    bool m_enabled = true;
};

class MenuItemSprite : public MenuItem {
public:
    /// `selected` and `disabled` may be null (the normal image is shown instead).
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled = nullptr,
                                      Handler handler = {});
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected, Handler handler);
    bool init(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Handler handler);

    void setNormalImage(Ref<Node> image);
    void setSelectedImage(Ref<Node> image);
    void setDisabledImage(Ref<Node> image);
    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ~MenuItemSprite() override = default;

private:
    void replaceImage(Ref<Node>& slot, Ref<Node> image, int z);
    void updateImagesVisibility();

    Ref<Node> m_normal;
    Ref<Node> m_selectedImage;
    Ref<Node> m_disabled;
};

}  // namespace eng
