#pragma once
// A widget showing one image; may start empty and get its picture later.
#include "engine/sprite.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

class ImageView : public Widget {
public:
    // `path` relative to the resource root; "" makes an empty image view.
    static Ref<ImageView> create(const std::string& path = {});
    bool init() override;
    bool init(const std::string& path);

    // Resizes to the image; returns false (keeping the old one) when it cannot be loaded.
    bool loadTexture(const std::string& path);
    const std::string& getTexturePath() const { return m_path; }
    Sprite* getRenderer() const { return m_sprite.get(); }
    void setContentSize(const Size& size) override;

protected:
    ~ImageView() override = default;

private:
    Ref<Sprite> m_sprite;
    std::string m_path;
};

} // namespace eng::ui
