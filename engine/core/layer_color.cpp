// LayerColor: one coloured rectangle.
#include "engine/director.hpp"
#include "engine/layer.hpp"
#include "quad.hpp"

namespace eng {

Ref<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    return createInit<LayerColor>(color, width, height);
}

Ref<LayerColor> LayerColor::create(const Color4B& color) {
    Director* d = Director::current();
    // Covers the director's window size, or a fixed size when there is no director.
    Size s = d ? d->getWinSize() : Size(648.0f, 1151.0f);
    return create(color, s.width, s.height);
}

Ref<LayerColor> LayerColor::create() { return createInit<LayerColor>(); }

bool LayerColor::init() {
    Director* d = Director::current();
    Size s = d ? d->getWinSize() : Size(648.0f, 1151.0f);
    // The default is black with opacity 0, to be given a visible colour later.
    return init(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    // The colour is split into the node's colour and opacity, and alpha goes only into the
    // opacity.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    const Size& s = getContentSize();
    // Nothing is submitted for a fully transparent tint or an empty or negative size.
    if (tint.a == 0 || s.width <= 0 || s.height <= 0) return;
    // The colour comes from tint alone; the node's own colour is not read here, and the null
    // texture leaves a plain rectangle.
    core_draw::drawQuad(renderer, toWorld, Rect(0, 0, s.width, s.height), core_draw::QuadUV{}, tint, nullptr, m_blend);
}

}  // namespace eng
