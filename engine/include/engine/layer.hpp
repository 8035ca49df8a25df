/*
 * Lets a screen react to input without subclassing: setters store callables, and the virtual
 * handlers that receive touches and keys pass them on. A subclass that overrides a handler takes
 * over that event, and the stored callable then runs only if the override calls the base version.
 * The enabled flag and touch mode are kept here, while key listening is left to Node. The coloured
 * variant adds drawing and a blend setting, and inherits the input side.
 */
#pragma once
// Layer: a full-screen node that takes touches (all at once by default) and
// key releases. LayerColor: a layer filled with one colour.

#include <functional>
#include <vector>

#include "engine/node.hpp"

namespace eng {

class Layer : public Node {
public:
    using TouchesHandler = std::function<void(const std::vector<Touch*>&)>;
    using TouchBeganHandler = std::function<bool(Touch*)>;
    using TouchHandler = std::function<void(Touch*)>;
    using KeyHandler = std::function<void(KeyCode)>;

    static Ref<Layer> create();
    bool init() override;

    /// Off by default. Uses the mode set by setTouchMode (all at once unless changed).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// AllAtOnce or OneByOne; takes effect while touch is enabled.
    void setTouchMode(TouchMode mode);
    void setKeyboardEnabled(bool enabled) { setKeyListening(enabled); }
    bool isKeyboardEnabled() const { return isKeyListening(); }

    // Callables run by the default virtual handlers below.
    void setOnTouchesBegan(TouchesHandler fn) { m_onTouchesBegan = std::move(fn); }
    void setOnTouchesMoved(TouchesHandler fn) { m_onTouchesMoved = std::move(fn); }
    void setOnTouchesEnded(TouchesHandler fn) { m_onTouchesEnded = std::move(fn); }
    void setOnTouchesCancelled(TouchesHandler fn) { m_onTouchesCancelled = std::move(fn); }
    void setOnTouchBegan(TouchBeganHandler fn) { m_onTouchBegan = std::move(fn); }
    void setOnTouchMoved(TouchHandler fn) { m_onTouchMoved = std::move(fn); }
    void setOnTouchEnded(TouchHandler fn) { m_onTouchEnded = std::move(fn); }
    void setOnTouchCancelled(TouchHandler fn) { m_onTouchCancelled = std::move(fn); }
    void setOnKeyReleased(KeyHandler fn) { m_onKeyReleased = std::move(fn); }

    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<Touch*>& touches) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onKeyReleased(KeyCode key) override;

protected:
    ~Layer() override = default;

private:
    bool m_touchEnabled = false;
    // Kept apart from the enabled flag, so a mode can be chosen before touch is switched on.
    TouchMode m_mode = TouchMode::AllAtOnce;
    // Each callable owns its captures, so one holding a Ref to this layer keeps the layer alive
    // until it is replaced. They start empty, and calling an empty std::function throws.
    TouchesHandler m_onTouchesBegan, m_onTouchesMoved, m_onTouchesEnded, m_onTouchesCancelled;
    TouchBeganHandler m_onTouchBegan;
    TouchHandler m_onTouchMoved, m_onTouchEnded, m_onTouchCancelled;
    KeyHandler m_onKeyReleased;
};

class LayerColor : public Layer {
public:
    static Ref<LayerColor> create(const Color4B& color, float width, float height);
    /// Covers the design size.
    static Ref<LayerColor> create(const Color4B& color);
    static Ref<LayerColor> create();
    // No field below holds the colour or size, so what arrives here can only last in inherited
    // state.
    bool init(const Color4B& color, float width, float height);
    bool init() override;

    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

protected:
    ~LayerColor() override = default;

private:
    // Weights the colour by its alpha and what lies beneath by the rest: black at alpha 128 over
    // white 255 leaves about 127.
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace eng
