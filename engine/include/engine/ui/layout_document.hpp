#pragma once
// The parsed form of a layout file (docs/formats.md, "Layout files"), before
// any node is built. Kept separate so the format can be checked without a
// director or backend.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::ui {

enum class WidgetType { Node, Panel, ImageView, Sprite, Button, CheckBox, Text, TextBMFont, TextAtlas, ScrollView };

enum class ScrollDirection { Vertical, Horizontal, Both };

struct WidgetDesc {
    WidgetType type = WidgetType::Node;
    std::string name;
    int tag = -1;
    float x = 0, y = 0;
    std::optional<std::pair<float, float>> anchor;
    std::optional<std::pair<float, float>> size;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool visible = true;
    int z = 0;
    uint8_t opacity = 255;
    uint8_t color[4] = {255, 255, 255, 255};
    std::optional<bool> touchEnabled;

    // Panel
    std::optional<std::array<uint8_t, 4>> backgroundColor;
    std::string backgroundImage;
    bool clip = false; // Panel default false, ScrollView default true

    // ImageView, Sprite
    std::string image;
    // Button
    std::string normal, pressed, disabled, title, titleFont;
    float titleFontSize = 20;
    uint8_t titleColor[4] = {255, 255, 255, 255};
    bool enabled = true;
    // CheckBox
    std::string background, backgroundSelected, cross, backgroundDisabled, crossDisabled;
    bool selected = false;
    // Text, TextBMFont, TextAtlas
    std::string text, font, fnt, atlas;
    float fontSize = 20;
    std::string hAlign = "left";
    std::optional<std::pair<float, float>> areaSize;
    int itemWidth = 0, itemHeight = 0;
    char startChar = '0';
    // ScrollView
    std::optional<std::pair<float, float>> innerSize;
    ScrollDirection direction = ScrollDirection::Vertical;
    bool bounce = true;

    std::vector<WidgetDesc> children;
};

// Parses a whole layout document; nullopt with `error` naming the source,
// the widget path and the problem.
[[nodiscard]] std::optional<WidgetDesc> parseLayoutDocument(const std::string& text, const std::string& sourceName,
                                                            std::string* error);

} // namespace eng::ui
