/*
 * Adds an on/off state to a touchable widget. The inherited touch handling reaches it through two
 * hooks: onPressStateChanged refreshes the look, and releaseUpEvent is overridden to act on a
 * press released inside. Five image paths are kept but only two sprites, one for the background
 * and one for the cross.
 */
#pragma once
// A two-state box: clicking toggles it and reports Selected / Unselected.
#include "engine/sprite.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

enum class CheckBoxEventType { Selected, Unselected };

class CheckBox : public Widget {
public:
    using EventCallback = std::function<void(CheckBox* sender, CheckBoxEventType type)>;

    static Ref<CheckBox> create(const std::string& background, const std::string& backgroundSelected,
                                const std::string& cross, const std::string& backgroundDisabled = {},
                                const std::string& crossDisabled = {});
    static Ref<CheckBox> create();
    bool init() override;
    bool init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
              const std::string& backgroundDisabled, const std::string& crossDisabled);

    // Setting the state in code fires no event.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Holds a single listener: a second call replaces the first, and an empty function clears it.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;

protected:
    // Protected, so outside code cannot delete a check box directly or put one on the stack.
    ~CheckBox() override = default;
    void onPressStateChanged() override { refresh(); }
    void releaseUpEvent() override;

private:
    void refresh();
    EventCallback m_eventCallback;
    bool m_selected = false;
    Ref<Sprite> m_background, m_cross;
    std::string m_backgroundPath, m_backgroundSelectedPath, m_crossPath, m_backgroundDisabledPath, m_crossDisabledPath;
};

} // namespace eng::ui
