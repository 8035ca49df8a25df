// The game's own data files in the formats this folder reads: each must parse.
#include "engine/armature_data.hpp"
#include "engine/label_bmfont.hpp"
#include "engine/particle_config.hpp"
#include "engine/skeleton_data.hpp"
#include "engine/ui/layout_document.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The folder comes from the build as a macro. It may be missing, and the tests below allow for
// that.
const fs::path kRes = GLACEY_RES_DIR;

// Binary mode keeps the bytes as they are, with no newline conversion. A file that cannot be
// opened gives an empty string, which the caller sees as a parse failure or as text without the
// layout marker.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Searches all subfolders and returns full paths. A missing resource folder gives an empty list
// instead of an exception from the iterator. The match is case-sensitive, and a file named exactly
// like the suffix is left out.
std::vector<fs::path> filesEndingIn(const std::string& suffix) {
    std::vector<fs::path> out;
    if (!fs::exists(kRes)) return out;
    for (const auto& e : fs::recursive_directory_iterator(kRes)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.size() > suffix.size() && name.ends_with(suffix)) out.push_back(e.path());
    }
    return out;
}

// Every picture a layout names must exist (paths are relative to the resource root).
void expectImagesExist(const ui::WidgetDesc& w, const fs::path& file) {
    // The list is written by hand, so a new picture or font field in WidgetDesc has to be added
    // here to be checked. Empty fields mean the widget names no file and are skipped.
    for (const std::string* p : {&w.backgroundImage, &w.image, &w.normal, &w.pressed, &w.disabled, &w.background,
                                 &w.backgroundSelected, &w.cross, &w.backgroundDisabled, &w.crossDisabled, &w.atlas, &w.fnt, &w.font, &w.titleFont})
        if (!p->empty()) {
            EXPECT_TRUE(fs::exists(kRes / *p)) << file << ": widget \"" << w.name << "\" names " << *p;
        }
    // Goes down the whole tree, so a missing picture is reported with the widget that names it.
    for (const auto& c : w.children) expectImagesExist(c, file);
}

} // namespace

TEST(ShippedResources, LayoutFilesParse) {
    auto files = filesEndingIn(".json");
    auto csb = filesEndingIn(".csb");
    files.insert(files.end(), csb.begin(), csb.end());
    int layouts = 0;
    for (const auto& f : files) {
        const std::string text = slurp(f);
        // Files are picked by the format marker in their text, since the .json ending is shared
        // with other data such as the skeleton.
        if (text.find("\"glacey-layout\"") == std::string::npos) continue; // another kind of JSON
        ++layouts;
        std::string error;
        auto doc = ui::parseLayoutDocument(text, f.string(), &error);
        EXPECT_TRUE(doc) << error;
        if (doc) expectImagesExist(*doc, f);
    }
    // Skips when nothing was checked, so an empty resource folder does not look like a pass.
    if (layouts == 0) GTEST_SKIP() << "no layout files under " << kRes;
}

TEST(ShippedResources, SkeletonArmatureParticleAndFontFilesParse) {
    // Each kind of file is optional. With none present the test passes without checking anything.
    if (fs::exists(kRes / "ani" / "skeleton.json")) {
        EXPECT_TRUE(loadSkeletonData((kRes / "ani" / "skeleton.json").string(), (kRes / "ani" / "skeleton.atlas").string()));
    }
    for (const auto& f : filesEndingIn(".ExportJson")) {
        std::string error;
        EXPECT_TRUE(parseArmatureJson(slurp(f), f.string(), &error)) << error;
    }
    for (const auto& f : filesEndingIn(".plist")) {
        std::string error;
        // Takes a path and reads the file itself, unlike the armature and font parsers, which are
        // given the text.
        EXPECT_TRUE(loadParticleConfig(f.string(), &error)) << error;
    }
    for (const auto& f : filesEndingIn(".fnt")) {
        std::string error;
        EXPECT_TRUE(parseBMFont(slurp(f), f.string(), &error)) << error;
    }
}

#include "engine/armature.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/particle_system.hpp"
#include "engine/scene.hpp"
#include "engine/skeleton_animation.hpp"
#include "engine/ui/layout_loader.hpp"

// Everything built from the real files on the headless backend, drawn for a second.
TEST(ShippedResources, BuildAndRunOnTheHeadlessBackend) {
    if (!fs::exists(kRes / "Glacey_res")) GTEST_SKIP() << "no resources under " << kRes;
    headless::HeadlessBackend backend;
    // Set before anything loads, because the loaders below take paths relative to this root. The
    // backend is declared before the director, so it is destroyed after it.
    backend.setResourceRoot(kRes.string());
    auto director = Director::create(backend);
    ASSERT_TRUE(director);
    Ref<Scene> scene = Scene::create();
    director->runWithScene(scene);

    for (const auto& f : filesEndingIn(".json")) {
        if (slurp(f).find("\"glacey-layout\"") == std::string::npos) continue;
        // The search returns full paths, while the loader expects them relative to the resource
        // root.
        const std::string rel = fs::relative(f, kRes).string();
        std::string error;
        Ref<Node> layout = ui::LayoutLoader::load(rel, &error);
        EXPECT_TRUE(layout) << error;
        if (layout) scene->addChild(layout);
    }
    if (fs::exists(kRes / "Glacey_res/LevelUi/LevelSelectScene.csb")) {
        // The loop above takes only .json files, so this scene is loaded by name. It is built but
        // not added to the running scene.
        EXPECT_TRUE(ui::LayoutLoader::load("Glacey_res/LevelUi/LevelSelectScene.csb"));
    }
    if (fs::exists(kRes / "ani/skeleton.json")) {
        Ref<SkeletonAnimation> mascot = SkeletonAnimation::createWithFile("ani/skeleton.json", "ani/skeleton.atlas");
        ASSERT_TRUE(mascot);
        // An animation of zero length would have nothing to play.
        for (const auto& a : mascot->getData().animations) EXPECT_GT(a.duration, 0) << a.name;
        scene->addChild(mascot);
    }
    for (const auto& f : filesEndingIn(".ExportJson")) {
        const std::string rel = fs::relative(f, kRes).string();
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(rel));
    }
    for (const auto& f : filesEndingIn(".plist")) {
        Ref<ParticleSystem> p = ParticleSystem::create(fs::relative(f, kRes).string());
        ASSERT_TRUE(p) << f;
        // A config can load while its picture does not, so the texture is checked separately and
        // the message gives the path that was tried.
        EXPECT_TRUE(p->getTexture()) << f << ": texture " << p->getConfig().texturePath;
        scene->addChild(p);
    }
    for (int i = 0; i < 60; ++i) director->mainLoopStep(1.0f / 60.0f);
    // The manager is a single shared instance, so its armature data would otherwise carry over
    // into later tests in the same process.
    ArmatureDataManager::getInstance().clear();
}
