/*
 * Builds a tree of nodes from a layout description. load reads and parses the file, then build
 * walks the description depth first: makeNode picks the class and sets what is special to it, and
 * build sets what nodes have in common before adding the children. An unreadable or malformed
 * document gives null and a message, but an ImageView or Sprite whose picture fails to load is
 * logged and stays in the tree empty. loadWidget further requires the root to be a Widget.
 */
#include "engine/ui/layout_loader.hpp"

#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/image_view.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_atlas.hpp"
#include "engine/ui/text_bmfont.hpp"
#include "resource_file.hpp"

namespace eng::ui {

namespace {

// build uses the result at once without a null test. This is why the Sprite and TextAtlas cases
// replace a null with an empty node.
Ref<Node> makeNode(const WidgetDesc& d) {
    switch (d.type) {
    case WidgetType::Node: return Node::create();
    case WidgetType::Panel: {
        Ref<Panel> p = Panel::create();
        if (d.backgroundColor) {
            const auto& c = *d.backgroundColor;
            p->setBackgroundColor(Color4B(c[0], c[1], c[2], c[3]));
        }
        if (!d.backgroundImage.empty()) p->setBackgroundImage(d.backgroundImage);
        return p;
    }
    case WidgetType::ImageView: {
        Ref<ImageView> v = ImageView::create();
        if (!d.image.empty() && !v->loadTexture(d.image)) detail::logResourceError(d.image + ": cannot load image");
        return v;
    }
    case WidgetType::Sprite: {
        // An empty image name is a legitimate empty sprite and logs nothing. Only a named picture
        // that fails to load reaches the branch below, where an empty sprite takes its place so
        // that its position and children survive.
        Ref<Sprite> s = d.image.empty() ? Sprite::create() : Sprite::create(d.image);
        if (!s) {
            detail::logResourceError(d.image + ": cannot load image");
            s = Sprite::create();
        }
        return s;
    }
    case WidgetType::Button: {
        Ref<Button> b = Button::create(d.normal, d.pressed, d.disabled);
        b->setEnabled(d.enabled);
        if (!d.titleFont.empty()) b->setTitleFontName(d.titleFont);
        b->setTitleFontSize(d.titleFontSize);
        // The title colour is applied only along with a title, so a "titleColor" on a button
        // without text has no effect.
        if (!d.title.empty()) {
            b->setTitleText(d.title);
            b->setTitleColor(Color3B(d.titleColor[0], d.titleColor[1], d.titleColor[2]));
        }
        return b;
    }
    case WidgetType::CheckBox: {
        Ref<CheckBox> c =
            CheckBox::create(d.background, d.backgroundSelected, d.cross, d.backgroundDisabled, d.crossDisabled);
        c->setSelected(d.selected);
        c->setEnabled(d.enabled);
        return c;
    }
    case WidgetType::Text: {
        Ref<Text> t = Text::create(d.text, d.font, d.fontSize);
        // "left" has no branch of its own: the text keeps the alignment it was created with.
        if (d.hAlign == "center") t->setTextHorizontalAlignment(TextHAlignment::Center);
        else if (d.hAlign == "right") t->setTextHorizontalAlignment(TextHAlignment::Right);
        if (d.areaSize) t->setTextAreaSize(Size(d.areaSize->first, d.areaSize->second));
        return t;
    }
    case WidgetType::TextBMFont: return TextBMFont::create(d.text, d.fnt);
    case WidgetType::TextAtlas: {
        Ref<TextAtlas> t = TextAtlas::create(d.text, d.atlas, d.itemWidth, d.itemHeight, d.startChar);
        if (!t) t = createInit<TextAtlas>(); // missing atlas: an empty text, not a failed layout
        return t;
    }
    case WidgetType::ScrollView: {
        Ref<ScrollView> s = ScrollView::create();
        // The description and ScrollView have separate enums, so the values are matched by name
        // and not cast. Whatever is neither vertical nor horizontal becomes Both.
        s->setDirection(d.direction == ScrollDirection::Vertical     ? ScrollView::Direction::Vertical
                        : d.direction == ScrollDirection::Horizontal ? ScrollView::Direction::Horizontal
                                                                      : ScrollView::Direction::Both);
        s->setBounceEnabled(d.bounce);
        return s;
    }
    }
    // Reached only when type holds a value that no case handles. The result is a plain node, so
    // the children still have a parent.
    return Node::create();
}

} // namespace

// Recurses once per level of the description. Trees from parseLayoutDocument are limited in depth
// there, but a description put together by hand has no limit here.
Ref<Node> LayoutLoader::build(const WidgetDesc& d) {
    Ref<Node> node = makeNode(d);
    node->setName(d.name);
    node->setTag(d.tag);
    // Anchor and size are set only when the document gave them. Otherwise the node keeps what
    // makeNode left it with, which a default of zeros would overwrite.
    if (d.anchor) node->setAnchorPoint(Vec2(d.anchor->first, d.anchor->second));
    if (d.size) node->setContentSize(Size(d.size->first, d.size->second));
    node->setPosition(d.x, d.y);
    node->setScaleX(d.scaleX);
    node->setScaleY(d.scaleY);
    node->setRotation(d.rotation);
    node->setVisible(d.visible);
    node->setOpacity(d.opacity);
    node->setColor(Color3B(d.color[0], d.color[1], d.color[2]));
    node->setLocalZOrder(d.z);
    // A "touchEnabled" on a node that is not a Widget is ignored without a message.
    if (auto* w = dynamic_cast<Widget*>(node.get()); w && d.touchEnabled) w->setTouchEnabled(*d.touchEnabled);
    // A scroll view takes clip in either state, since false must be able to switch clipping off.
    // Other nodes are only ever switched on, so false leaves their setting as it was.
    if (auto* sv = dynamic_cast<ScrollView*>(node.get())) {
        if (d.innerSize) sv->setInnerContainerSize(Size(d.innerSize->first, d.innerSize->second));
        sv->setClippingToBounds(d.clip);
    } else if (d.clip) {
        node->setClippingToBounds(true);
    }
    for (const WidgetDesc& child : d.children) {
        // The child's whole subtree is complete before it is attached to this node.
        Ref<Node> c = build(child);
        node->addChild(c, child.z, child.tag);
    }
    return node;
}

// A failure is both logged and, if error is not null, copied there. On success error is left
// untouched.
Ref<Node> LayoutLoader::load(const std::string& path, std::string* error) {
    std::string text, message;
    if (!detail::readResourceText(path, text, message)) {
        detail::logResourceError(message);
        if (error) *error = message;
        return nullptr;
    }
    auto desc = parseLayoutDocument(text, path, &message);
    if (!desc) {
        detail::logResourceError(message);
        if (error) *error = message;
        return nullptr;
    }
    return build(*desc);
}

// When load fails it has already logged and filled error, so null is simply passed on. A layout
// whose root is a "Node" loads but fails the cast, and the tree just built is released with root
// on return.
Ref<Widget> LayoutLoader::loadWidget(const std::string& path, std::string* error) {
    Ref<Node> root = load(path, error);
    if (!root) return nullptr;
    Ref<Widget> widget = refCast<Widget>(root);
    if (!widget) {
        const std::string message = path + ": the root is a plain node, not a widget";
        detail::logResourceError(message);
        if (error) *error = message;
    }
    return widget;
}

} // namespace eng::ui
