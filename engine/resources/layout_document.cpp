/*
 * Turns the text of a JSON layout into a tree of WidgetDesc values and creates no nodes itself.
 * parseLayoutDocument parses the text, checks the header and hands the root object to readWidget,
 * which calls itself for the children. One JsonReader is passed down through the recursion and
 * holds the error, so a false return at any depth unwinds to the top. The caller then gets nullopt
 * and not a half-filled tree.
 */
#include "engine/ui/layout_document.hpp"

#include "json_read.hpp"

#include <map>

namespace eng::ui {

using nlohmann::json;

namespace {

// Lookup is by exact, case-sensitive name. "Layout" and "Panel" are two spellings of the same
// type.
const std::map<std::string, WidgetType>& typeNames() {
    static const std::map<std::string, WidgetType> names = {
        {"Node", WidgetType::Node},         {"Panel", WidgetType::Panel},           {"Layout", WidgetType::Panel},
        {"ImageView", WidgetType::ImageView}, {"Sprite", WidgetType::Sprite},     {"Button", WidgetType::Button},
        {"CheckBox", WidgetType::CheckBox}, {"Text", WidgetType::Text},             {"TextBMFont", WidgetType::TextBMFont},
        {"TextAtlas", WidgetType::TextAtlas}, {"ScrollView", WidgetType::ScrollView},
    };
    return names;
}

// Bounds the recursion in readWidget, so that a deeply nested document cannot exhaust the stack.
// The root counts as depth 0, so depth 64 is still accepted and 65 fails. The error text there
// repeats the number.
constexpr int kMaxDepth = 64;

// A missing or null key succeeds and leaves out empty. That lets LayoutLoader tell "not given"
// from a pair of zeros.
bool readPair(detail::JsonReader& r, const json& o, const char* key, const std::string& path,
              std::optional<std::pair<float, float>>& out) {
    if (!o.contains(key) || o[key].is_null()) return true;
    float x = 0, y = 0;
    if (!r.pair(o, key, path, x, y)) return false;
    out = std::make_pair(x, y);
    return true;
}

// Fills w from o, and on false leaves the reason in r. By then w may be partly written, so the
// caller must drop it. path names the widget in error messages, for example
// "root.children[2].opacity".
bool readWidget(detail::JsonReader& r, const json& o, const std::string& path, int depth, WidgetDesc& w) {
    if (depth > kMaxDepth) return r.fail(path, "widgets nested deeper than 64 levels");
    if (!o.is_object()) return r.fail(path, "expected a widget object");
    std::string type;
    if (!r.string(o, "type", path, type)) return false;
    if (type.empty()) return r.fail(path, "widget without a \"type\"");
    auto t = typeNames().find(type);
    if (t == typeNames().end()) return r.fail(path + ".type", "unknown widget type \"" + type + "\"");
    w.type = t->second;
    // Set before "clip" is read below, so a scroll view clips unless its document says otherwise.
    w.clip = w.type == WidgetType::ScrollView;

    // Read as an int so that the range can be checked before narrowing: 300 cast straight to
    // uint8_t would become 44.
    int opacity = 255;
    // The chain stops at the first key that fails, so the order here decides which error a
    // document with several mistakes reports.
    bool ok = r.string(o, "name", path, w.name) && r.integer(o, "tag", path, w.tag) &&
              r.pair(o, "position", path, w.x, w.y) && readPair(r, o, "anchor", path, w.anchor) &&
              readPair(r, o, "size", path, w.size) && r.number(o, "rotation", path, w.rotation) &&
              r.boolean(o, "visible", path, w.visible) && r.integer(o, "z", path, w.z) &&
              r.integer(o, "opacity", path, opacity) && r.color(o, "color", path, w.color);
    if (!ok) return false;
    if (opacity < 0 || opacity > 255) return r.fail(path + ".opacity", "expected 0..255");
    w.opacity = uint8_t(opacity);
    // One number sets both axes, so 2 gives 2 by 2, while a pair sets them separately.
    if (o.contains("scale")) {
        const json& s = o["scale"];
        if (s.is_number()) {
            if (!r.number(o, "scale", path, w.scaleX)) return false;
            w.scaleY = w.scaleX;
        } else if (!r.pair(o, "scale", path, w.scaleX, w.scaleY)) {
            return false;
        }
    }
    // The optional stays empty when the key is missing, and the loader then leaves the widget's
    // touch setting alone.
    if (o.contains("touchEnabled")) {
        bool te = false;
        if (!r.boolean(o, "touchEnabled", path, te)) return false;
        w.touchEnabled = te;
    }
    if (o.contains("backgroundColor") && !o["backgroundColor"].is_null()) {
        std::array<uint8_t, 4> c = {255, 255, 255, 255};
        if (!r.color(o, "backgroundColor", path, c.data())) return false;
        w.backgroundColor = c;
    }
    // These are read as plain strings first and checked further down, so w receives only accepted
    // values.
    std::string hAlign = w.hAlign, direction = "vertical", startChar = "0";
    ok = r.string(o, "backgroundImage", path, w.backgroundImage) && r.boolean(o, "clip", path, w.clip) &&
         r.string(o, "image", path, w.image) && r.string(o, "normal", path, w.normal) &&
         r.string(o, "pressed", path, w.pressed) && r.string(o, "disabled", path, w.disabled) &&
         r.string(o, "title", path, w.title) && r.string(o, "titleFont", path, w.titleFont) &&
         r.number(o, "titleFontSize", path, w.titleFontSize) && r.color(o, "titleColor", path, w.titleColor) &&
         r.boolean(o, "enabled", path, w.enabled) && r.string(o, "background", path, w.background) &&
         r.string(o, "backgroundSelected", path, w.backgroundSelected) && r.string(o, "cross", path, w.cross) &&
         r.string(o, "backgroundDisabled", path, w.backgroundDisabled) &&
         r.string(o, "crossDisabled", path, w.crossDisabled) && r.boolean(o, "selected", path, w.selected) &&
         r.string(o, "text", path, w.text) && r.string(o, "font", path, w.font) && r.string(o, "fnt", path, w.fnt) &&
         r.string(o, "atlas", path, w.atlas) && r.number(o, "fontSize", path, w.fontSize) &&
         r.string(o, "hAlign", path, hAlign) && readPair(r, o, "areaSize", path, w.areaSize) &&
         r.integer(o, "itemWidth", path, w.itemWidth) && r.integer(o, "itemHeight", path, w.itemHeight) &&
         r.string(o, "startChar", path, startChar) && readPair(r, o, "innerSize", path, w.innerSize) &&
         r.string(o, "direction", path, direction) && r.boolean(o, "bounce", path, w.bounce);
    if (!ok) return false;
    // The alignment stays a string in the description, and makeNode in the loader compares it with
    // the same words. A new word has to be added in both places.
    if (hAlign != "left" && hAlign != "center" && hAlign != "right")
        return r.fail(path + ".hAlign", "expected \"left\", \"center\" or \"right\"");
    w.hAlign = hAlign;
    if (direction == "vertical") w.direction = ScrollDirection::Vertical;
    else if (direction == "horizontal") w.direction = ScrollDirection::Horizontal;
    else if (direction == "both") w.direction = ScrollDirection::Both;
    else return r.fail(path + ".direction", "expected \"vertical\", \"horizontal\" or \"both\"");
    // size() counts bytes, so a character that takes two bytes in UTF-8 is refused as well.
    if (startChar.size() != 1) return r.fail(path + ".startChar", "expected exactly one character");
    w.startChar = startChar[0];
    // Applies to widgets of all types, even those that show no text: a Panel with "fontSize": 0
    // fails.
    if (w.fontSize <= 0 || w.titleFontSize <= 0) return r.fail(path, "font sizes must be positive");
    if (w.type == WidgetType::TextAtlas && (w.itemWidth <= 0 || w.itemHeight <= 0))
        return r.fail(path, "a TextAtlas needs positive \"itemWidth\" and \"itemHeight\"");

    // A missing, null or empty "children" means a leaf. Children keep the order of the array.
    if (auto c = o.find("children"); c != o.end() && !c->is_null()) {
        if (!c->is_array()) return r.fail(path + ".children", "expected an array");
        for (size_t i = 0; i < c->size(); ++i) {
            WidgetDesc child;
            std::string childPath = path + ".children[" + std::to_string(i) + "]";
            if (!readWidget(r, (*c)[i], childPath, depth + 1, child)) return false;
            w.children.push_back(std::move(child));
        }
    }
    return true;
}

} // namespace

// error may be null and is written only on failure. sourceName is handed to the reader that
// produces the messages.
std::optional<WidgetDesc> parseLayoutDocument(const std::string& text, const std::string& sourceName, std::string* error) {
    detail::JsonReader r(sourceName);
    auto fail = [&]() -> std::optional<WidgetDesc> {
        if (error) *error = r.error();
        return std::nullopt;
    };
    auto doc = r.parse(text);
    if (!doc || !r.header(*doc, "glacey-layout", 1)) return fail();
    auto root = doc->find("root");
    // The comma operator runs r.fail first to record the message and discards its result. fail()
    // then copies that message out and supplies the empty return value.
    if (root == doc->end()) return r.fail("", "no \"root\" widget"), fail();
    WidgetDesc w;
    if (!readWidget(r, *root, "root", 0, w)) return fail();
    return w;
}

} // namespace eng::ui
