#pragma once
// A TrueType text widget (a Label inside a widget).
#include "engine/label.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

class Text : public Widget {
public:
    static Ref<Text> create(const std::string& text = {}, const std::string& fontPath = {}, float fontSize = 20);
    bool init() override;
    bool init(const std::string& text, const std::string& fontPath, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontPath);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextHorizontalAlignment(TextHAlignment align);
    // A fixed box the text wraps in; (0, 0) sizes to the text.
    void setTextAreaSize(const Size& size);
    void setTextColor(const Color4B& color);
    void enableOutline(const Color4B& color, int width);
    Label* getVirtualRenderer() const { return m_label.get(); }

protected:
    ~Text() override = default;

private:
    void fitToLabel();
    Ref<Label> m_label;
};

} // namespace eng::ui
