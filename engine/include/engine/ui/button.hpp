#pragma once
// A push button with normal, pressed and disabled images and an optional title.
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

class Button : public Widget {
public:
    // Paths relative to the resource root; "" pressed/disabled fall back to normal.
    static Ref<Button> create(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {});
    static Ref<Button> create();
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // Each returns false when its image cannot be loaded (keeping the old one).
    bool loadTextureNormal(const std::string& path);
    bool loadTexturePressed(const std::string& path);
    bool loadTextureDisabled(const std::string& path);
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontPath);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Label* getTitleRenderer() const { return m_title.get(); }

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;
    // The image now shown: "normal", "pressed" or "disabled" (for tests and tools).
    const char* shownState() const;
    Sprite* getImageRenderer() const { return m_image.get(); }

protected:
    ~Button() override = default;
    void onPressStateChanged() override;

private:
    void refreshImage();
    void ensureTitle();
    Ref<Sprite> m_image;
    std::string m_normal, m_pressed, m_disabled;
    Ref<Label> m_title;
    std::string m_titleFont;
    float m_titleFontSize = 20;
};

} // namespace eng::ui
