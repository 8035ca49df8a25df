#pragma once
// A container widget with an optional background colour or stretched image.
#include "engine/sprite.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

class Panel : public Widget {
public:
    static Ref<Panel> create();
    bool init() override;

    void setBackgroundColor(const Color4B& color);
    void removeBackgroundColor() { m_hasBackgroundColor = false; }
    // Stretched over the content size; "" removes it.
    void setBackgroundImage(const std::string& path);
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~Panel() override = default;

private:
    void layoutBackground();
    bool m_hasBackgroundColor = false;
    Color4B m_backgroundColor;
    Ref<Sprite> m_backgroundImage;
};

} // namespace eng::ui
