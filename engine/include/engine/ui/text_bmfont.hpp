#pragma once
// A bitmap-font text widget (a LabelBMFont inside a widget).
#include "engine/label_bmfont.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

class TextBMFont : public Widget {
public:
    static Ref<TextBMFont> create(const std::string& text = {}, const std::string& fntPath = {});
    bool init() override;
    bool init(const std::string& text, const std::string& fntPath);

    void setString(const std::string& text);
    const std::string& getString() const;
    // Returns false when the font cannot be loaded (the text then draws nothing).
    bool setFntFile(const std::string& fntPath);
    LabelBMFont* getVirtualRenderer() const { return m_label.get(); }

protected:
    ~TextBMFont() override = default;

private:
    void fitToLabel();
    Ref<LabelBMFont> m_label;
};

} // namespace eng::ui
