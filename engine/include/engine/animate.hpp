#pragma once
// Plays an Animation on a Sprite (does nothing on other nodes).

#include "engine/action.hpp"
#include "engine/animation.hpp"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new Animate(*this)); }
    /// An animation without frames takes no time and changes nothing.
    static Ref<Animate> create(const Animation& animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const Animation& getAnimation() const { return m_animation; }

private:
    Animation m_animation;
    Sprite* m_sprite = nullptr;
    SpriteFrame m_original;
    std::size_t m_shown = static_cast<std::size_t>(-1);
};

}  // namespace eng
