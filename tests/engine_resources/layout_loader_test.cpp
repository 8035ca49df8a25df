/*
 * Builds node trees from layout text on disk and checks the widgets, the error messages and how
 * the tree behaves once it is in a scene. The fixture makes a temporary resource root and tells
 * the test backend the sizes of pictures that are never written as files, so the sizes checked
 * here come from those entries. Each test writes its layout under that root, loads it by relative
 * path through LayoutLoader, then finds widgets by name and reads their properties. The resource
 * root has to be set before loading, which SetUp does.
 */
#include "temp_folder.hpp"
#include "test_backend.hpp"

#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/image_view.hpp"
#include "engine/ui/layout_loader.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_atlas.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace eng;
using namespace eng::ui;
using restest::World;

namespace {

namespace fs = std::filesystem;

// Some widgets leave properties out and the checks rely on what they get instead: buttonClose has
// no size or anchor, and imageStar has no image. The row under "list" shows where the children of
// a ScrollView end up.
const char* kDialog = R"({
  "format": "glacey-layout", "version": 1,
  "root": { "type": "Panel", "name": "root", "size": [648, 1151], "children": [
    { "type": "ImageView", "name": "back", "image": "Glacey_res/pic/back.png", "position": [324, 600], "z": -1 },
    { "type": "Node", "name": "group", "position": [10, 20], "children": [
      { "type": "Button", "name": "buttonClose", "tag": 12, "position": [100, 200], "scale": [0.5, 0.75],
        "normal": "Glacey_res/pic/close.png", "pressed": "Glacey_res/pic/close_down.png", "rotation": 10, "opacity": 128 },
      { "type": "Text", "name": "LabelTitle", "text": "Goals", "fontSize": 27, "color": [197, 47, 116], "visible": false },
      { "type": "TextAtlas", "name": "label", "text": "42", "atlas": "Glacey_res/fonts/digits.png",
        "itemWidth": 32, "itemHeight": 45, "anchor": [0, 0] },
      { "type": "ImageView", "name": "imageStar" },
      { "type": "Sprite", "name": "star", "image": "Glacey_res/pic/star.png" },
      { "type": "CheckBox", "name": "CheckBoxSound", "background": "Glacey_res/pic/box.png", "cross": "Glacey_res/pic/tick.png", "selected": true }
    ]},
    { "type": "ScrollView", "name": "list", "position": [400, 0], "size": [200, 300], "innerSize": [200, 900], "children": [
      { "type": "Node", "name": "row0", "position": [0, 800] }
    ]}
  ]}
})";

struct LayoutLoaderTest : ::testing::Test {
    restest::TempFolder folder{"glacey_res_layout"};
    // Initialised from folder.path, so folder must stay declared above it.
    fs::path root = folder.path;
    World world;
    void SetUp() override {
        fs::create_directories(root / "Glacey_res" / "LevelUi");
        world.backend.setResourceRoot(root.string());
        // The first entry spells out std::tuple so that the braced entries after it can take its
        // type. Images are keyed by full path, resource root included, while layouts name them
        // relative to that root.
        for (auto [name, w, h] : {std::tuple{"back.png", 648, 1151}, {"close.png", 80, 60}, {"close_down.png", 80, 60},
                                  {"star.png", 30, 30}, {"box.png", 40, 40}, {"tick.png", 30, 30}})
            world.backend.images[(root / "Glacey_res" / "pic" / name).string()] = {w, h};
        world.backend.images[(root / "Glacey_res" / "fonts" / "digits.png").string()] = {320, 45};
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller loads it. Parent folders are not created here: a name in a subfolder needs that
    // folder made in SetUp first, or nothing is written and no error is raised.
    void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
};

} // namespace

TEST_F(LayoutLoaderTest, BuildsTheTreeWithItsProperties) {
    write("TargetUi.json", kDialog);
    std::string error;
    Ref<Widget> layout = LayoutLoader::loadWidget("TargetUi.json", &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->getContentSize(), Size(648, 1151));

    auto* close = layout->findByName<Button>("buttonClose");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->getTag(), 12);
    EXPECT_EQ(close->getPosition(), Vec2(100, 200));
    EXPECT_FLOAT_EQ(close->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(close->getScaleY(), 0.75f);
    EXPECT_FLOAT_EQ(close->getRotation(), 10);
    EXPECT_EQ(close->getOpacity(), 128);
    EXPECT_EQ(close->getContentSize(), Size(80, 60)); // from the normal image
    // The layout gives no anchor for this button, so this is the default.
    EXPECT_EQ(close->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(close->getParent()->getName(), "group");

    auto* title = layout->findByName<Text>("LabelTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "Goals");
    EXPECT_FLOAT_EQ(title->getFontSize(), 27);
    EXPECT_EQ(title->getColor(), Color3B(197, 47, 116));
    EXPECT_FALSE(title->isVisible());

    auto* label = layout->findByName<TextAtlas>("label");
    ASSERT_TRUE(label);
    // Width is the character count times itemWidth, 2 × 32 = 64, and height is one itemHeight.
    // After setString("150") the width becomes 3 × 32 = 96, so the size follows the text.
    EXPECT_EQ(label->getContentSize(), Size(64, 45));
    label->setString("150");
    EXPECT_EQ(label->getContentSize(), Size(96, 45));

    auto* star = layout->findByName<ImageView>("imageStar");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->getContentSize(), Size(0, 0)); // empty until given a picture
    EXPECT_TRUE(star->loadTexture("Glacey_res/pic/star.png"));
    EXPECT_EQ(star->getContentSize(), Size(30, 30));
    // No image is registered under this name, so the load reports failure through its return
    // value.
    EXPECT_FALSE(star->loadTexture("Glacey_res/pic/none.png"));

    EXPECT_TRUE(layout->findByName<Sprite>("star"));
    EXPECT_EQ(layout->findByName<ImageView>("back")->getLocalZOrder(), -1);
    ASSERT_TRUE(layout->findByName<CheckBox>("CheckBoxSound"));
    EXPECT_TRUE(layout->findByName<CheckBox>("CheckBoxSound")->isSelected());

    auto* list = layout->findByName<ScrollView>("list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 900));
    EXPECT_TRUE(list->isClippingToBounds());
    // Children listed under a ScrollView go into its inner container, so that they move with the
    // scrolled content.
    EXPECT_EQ(layout->findByName("row0")->getParent(), list->getInnerContainer());

    // The tree is live: adding it to the scene makes its button work.
    int clicks = 0;
    close->addClickEventListener([&](Widget*) { ++clicks; });
    world.scene->addChild(layout);
    // (40, 30) is the middle of the 80 × 60 button in its own space. The conversion takes in its
    // position, scale and rotation and those of its parents, so the touch lands on it wherever the
    // layout puts it.
    const Vec2 centre = close->convertToWorldSpace(Vec2(40, 30));
    world.touch(TouchPhase::Began, centre);
    world.touch(TouchPhase::Ended, centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutLoaderTest, TheMapSceneLoadsThroughTheSameReader) {
    // The text is the same JSON format as the other layouts. The reader goes by content here, not
    // by the .csb ending.
    write("Glacey_res/LevelUi/LevelSelectScene.csb", R"({"format": "glacey-layout", "version": 1,
      "root": {"type": "Node", "children": [ {"type": "Sprite", "name": "bg_map_ep0", "image": "Glacey_res/pic/back.png"} ]}})");
    Ref<Node> scene = LayoutLoader::load("Glacey_res/LevelUi/LevelSelectScene.csb");
    ASSERT_TRUE(scene);
    // The static form of findByName takes any Node as its start, which is needed because this root
    // is not a Widget.
    auto* strip = Widget::findByName<Sprite>(scene.get(), "bg_map_ep0");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->getContentSize(), Size(648, 1151));
    // Its root is a plain node, so it is not a widget tree.
    EXPECT_FALSE(LayoutLoader::loadWidget("Glacey_res/LevelUi/LevelSelectScene.csb"));
}

TEST_F(LayoutLoaderTest, BadFilesReturnNullWithTheFileNamed) {
    write("Broken.json", R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel", "children": [{"type": 3}]}})");
    write("Truncated.json", R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel")");
    write("MissingImage.json", R"({"format": "glacey-layout", "version": 1, "root": {"type": "Button", "normal": "nope.png"}})");
    // Each message starts with the file name. For a wrong type it goes on with the path to the
    // value: the first child of root has the number 3 as its type, which gives
    // root.children[0].type.
    const std::pair<const char*, const char*> cases[] = {
        {"Broken.json", "Broken.json: root.children[0].type: expected a string"},
        {"Truncated.json", "Truncated.json: invalid JSON"},
        {"Absent.json", "Absent.json: cannot open file"},
    };
    for (const auto& [file, expect] : cases) {
        std::string error;
        EXPECT_FALSE(LayoutLoader::load(file, &error)) << file;
        // Looks for the text anywhere in the message, so further detail after it does not fail the
        // test.
        EXPECT_NE(error.find(expect), std::string::npos) << error;
    }
    // A missing picture is not a broken layout: the widget is there, without an image.
    Ref<Node> n = LayoutLoader::load("MissingImage.json");
    ASSERT_TRUE(n);
    // With no picture loaded and no size in the layout there is nothing to take a size from, so it
    // stays zero.
    EXPECT_EQ(n->getContentSize(), Size(0, 0));
}
