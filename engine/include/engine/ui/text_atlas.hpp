/*
 * Wraps a LabelAtlas so that digit text can take part in widget layout and touches, with the label
 * held as a separate member.
 */
#pragma once
// A digit-atlas text widget (a LabelAtlas inside a widget).
#include "engine/label_atlas.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

class TextAtlas : public Widget {
public:
    static Ref<TextAtlas> create(const std::string& text, const std::string& atlasPath, int itemWidth, int itemHeight,
                                 char startChar);
    bool init() override;
    bool init(const std::string& text, const std::string& atlasPath, int itemWidth, int itemHeight, char startChar);

    void setString(const std::string& text);
    const std::string& getString() const;
    // Borrowed pointer: m_label keeps its own reference, so take a Ref to outlive the widget.
    LabelAtlas* getVirtualRenderer() const { return m_label.get(); }

protected:
    ~TextAtlas() override = default;

private:
    void fitToLabel();
    Ref<LabelAtlas> m_label;
};

} // namespace eng::ui
