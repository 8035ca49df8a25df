/*
 * Feeds JSON text to the layout parser and checks either the tree of widget descriptions it
 * returns or the error it writes. Success gives a root with its children nested inside; failure
 * gives an empty result and a message. No scene or backend is needed, as the parser yields plain
 * data. The file name passed in serves to label errors, and a field path in the message tells
 * where in the tree the problem lies.
 */
#include "engine/ui/layout_document.hpp"

#include <gtest/gtest.h>

using namespace eng::ui;

TEST(LayoutDocument, ReadsWidgetTree) {
    const char* text = R"({
      "format": "glacey-layout", "version": 1,
      "root": { "type": "Panel", "name": "root", "size": [648, 1151], "children": [
        { "type": "Button", "name": "buttonClose", "tag": 7, "position": [600, 1100], "scale": 0.5,
          "normal": "a.png", "pressed": "b.png", "enabled": false, "z": 3 },
        { "type": "TextAtlas", "name": "label", "text": "12", "atlas": "d.png", "itemWidth": 32, "itemHeight": 45,
          "startChar": "0", "scale": [0.6, 0.75], "color": [1, 2, 3] },
        { "type": "ScrollView", "size": [100, 200], "innerSize": [100, 900], "bounce": false }
      ]}
    })";
    std::string error;
    auto root = parseLayoutDocument(text, "TargetUi.json", &error);
    ASSERT_TRUE(root) << error;
    // Children keep the order of the file, so they can be picked by index below. The third one has
    // no name, which is allowed.
    ASSERT_EQ(root->children.size(), 3u);
    const WidgetDesc& b = root->children[0];
    EXPECT_EQ(b.type, WidgetType::Button);
    EXPECT_EQ(b.tag, 7);
    // A single number sets the scale for both axes; the atlas label below gives a pair instead,
    // with 0.75 for y.
    EXPECT_FLOAT_EQ(b.scaleX, 0.5f);
    EXPECT_FALSE(b.enabled);
    EXPECT_EQ(b.z, 3);
    const WidgetDesc& l = root->children[1];
    EXPECT_FLOAT_EQ(l.scaleY, 0.75f);
    EXPECT_EQ(l.color[2], 3);
    EXPECT_EQ(l.itemWidth, 32);
    const WidgetDesc& s = root->children[2];
    EXPECT_TRUE(s.clip); // scroll views clip unless told otherwise
    EXPECT_FALSE(s.bounce);
    // The inner size is an optional pair of width and height, so it may be dereferenced here only
    // because the document sets it.
    EXPECT_FLOAT_EQ(s.innerSize->second, 900);
}

TEST(LayoutDocument, MalformedFilesGiveAClearError) {
    // Pairs a document with a fragment its message must contain, so other wording around it may
    // change. The fragments fix the form of the path, such as root.children[0].type for the first
    // child. Some values are valid JSON and still refused: 300 exceeds a colour component, 1.5 is
    // no integer tag, and 1e300 does not fit a float coordinate.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2", "L.json: invalid JSON"},
        {R"({"format": "glacey-layout", "version": 2, "root": {}})", "L.json: version: unsupported version 2"},
        {R"({"format": "glacey-layout", "version": 1})", "L.json: no \"root\" widget"},
        {R"({"format": "glacey-layout", "version": 1, "root": {"name": "x"}})", "L.json: root: widget without a \"type\""},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel", "children": [{"type": "Buton"}]}})",
         "L.json: root.children[0].type: unknown widget type \"Buton\""},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "Node", "position": [1]}})",
         "root.position: expected [x, y]"},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "Node", "color": [1, 2, 300]}})",
         "root.color: colour components"},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "Node", "tag": 1.5}})", "root.tag: expected an integer"},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "Node", "position": [1e300, 0]}})", "root.position"},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "TextAtlas", "text": "1"}})", "positive \"itemWidth\""},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "Text", "hAlign": "middle"}})", "root.hAlign"},
        {R"({"format": "glacey-layout", "version": 1, "root": {"type": "Node", "children": {}}})", "root.children: expected an array"},
    };
    for (const auto& [text, expect] : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(parseLayoutDocument(text, "L.json", &error)) << text;
        EXPECT_NE(error.find(expect), std::string::npos) << text << "\n -> " << error;
    }
}

TEST(LayoutDocument, DeepNestingIsAnErrorNotACrash) {
    std::string text = R"({"format": "glacey-layout", "version": 1, "root": )";
    // A hundred nested nodes plus the innermost one make 101 levels, well past the limit of 64.
    for (int i = 0; i < 100; ++i) text += R"({"type": "Node", "children": [)";
    text += R"({"type": "Node"})";
    // Closes each level again, and the last brace closes the document. The JSON is well formed, so
    // the refusal must come from the depth limit and not from a syntax error.
    for (int i = 0; i < 100; ++i) text += "]}";
    text += "}";
    std::string error;
    EXPECT_FALSE(parseLayoutDocument(text, "deep.json", &error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
}
