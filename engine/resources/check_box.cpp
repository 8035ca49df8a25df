/*
 * Shows a two-state widget as a background sprite with a cross sprite over it. init() stores five
 * paths, and refresh() chooses from them by the enabled, highlighted and selected state, hiding a
 * sprite that has no texture. A touch release flips the state and then reports it through the
 * event callback, while setSelected() changes it without calling back.
 */
#include "engine/ui/check_box.hpp"

#include "engine/sprite.hpp"
#include "resource_file.hpp"

namespace eng::ui {

Ref<CheckBox> CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                               const std::string& cross, const std::string& backgroundDisabled,
                               const std::string& crossDisabled) {
    return createInit<CheckBox>(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
}

Ref<CheckBox> CheckBox::create() { return createInit<CheckBox>(); }

bool CheckBox::init() { return init({}, {}, {}, {}, {}); }

bool CheckBox::init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                    const std::string& backgroundDisabled, const std::string& crossDisabled) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    m_backgroundPath = background;
    m_backgroundSelectedPath = backgroundSelected;
    m_crossPath = cross;
    m_backgroundDisabledPath = backgroundDisabled;
    m_crossDisabledPath = crossDisabled;
    m_background = Sprite::create();
    m_cross = Sprite::create();
    Node::addChild(m_background, -2);
    Node::addChild(m_cross, -1);
    // A missing image is logged but does not fail init(); its sprite is hidden while that image is
    // due.
    for (const std::string* p : {&background, &backgroundSelected, &cross, &backgroundDisabled, &crossDisabled})
        if (!p->empty() && !detail::loadTexture(*p)) detail::logResourceError(*p + ": cannot load check box image");
    // The background alone sets the size; without one the size is left as it is.
    if (Ref<Texture> t = detail::loadTexture(background)) setContentSize(t->getContentSize());
    refresh();
    return true;
}

void CheckBox::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    refresh();
}

void CheckBox::setEnabled(bool enabled) { Widget::setEnabled(enabled); }

void CheckBox::releaseUpEvent() {
    m_selected = !m_selected;
    // State and pictures are updated before the callbacks run, so handlers see the new value.
    refresh();
    // Keeps the box alive if a handler drops the last other reference, as m_eventCallback and
    // m_selected are still read after Widget::releaseUpEvent().
    Ref<CheckBox> keep(this);
    Widget::releaseUpEvent();
    if (m_eventCallback) m_eventCallback(this, m_selected ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
}

void CheckBox::refresh() {
    if (!m_background) return;
    auto show = [](Sprite* sprite, const std::string& path) {
        Ref<Texture> t = path.empty() ? Ref<Texture>() : detail::loadTexture(path);
        sprite->setTexture(t);
        sprite->setVisible(bool(t));
    };
    const bool enabled = isEnabled();
    std::string back = m_backgroundPath;
    if (!enabled && !m_backgroundDisabledPath.empty()) back = m_backgroundDisabledPath;
    else if (enabled && isHighlighted() && !m_backgroundSelectedPath.empty()) back = m_backgroundSelectedPath;
    show(m_background.get(), back);
    // The disabled cross falls back to the normal one. When the box is not selected, the empty
    // path passed below hides the sprite.
    std::string cross = (!enabled && !m_crossDisabledPath.empty()) ? m_crossDisabledPath : m_crossPath;
    show(m_cross.get(), m_selected ? cross : std::string());
    setContentSize(getContentSize());
}

// Both sprites are centred but keep their own scale, so a larger box does not stretch them.
void CheckBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    for (Sprite* s : {m_background.get(), m_cross.get()}) {
        if (!s) continue;
        s->setPosition(size.width / 2, size.height / 2);
    }
}

} // namespace eng::ui
