// The title screen: the play button shows only after every background load
// has completed and the levels are classified; play opens the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/player_state.hpp"
#include "app/title_layer.hpp"
#include "dialogs/err_dlg.hpp"
#include "effects/grow_button.hpp"
#include "engine/ui/text.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "level/level_classification.hpp"
#include "map/level_layer.hpp"
#include "map_world.hpp"

namespace {

struct TitleTest : MapWorld {
  MenuLayer* openTitle() {
    std::fill(std::begin(g_nLevelType), std::end(g_nLevelType), 0);
    auto scene = MenuLayer::scene();
    title = dynamic_cast<MenuLayer*>(scene->getChildren().front().get());
    runScene(scene);
    return title;
  }
  static bool anyLevelClassified() {
    return std::any_of(std::begin(g_nLevelType), std::end(g_nLevelType), [](int t) { return t != 0; });
  }
  MenuLayer* title = nullptr;
};

TEST_F(TitleTest, PlayButtonAppearsOnlyAfterEveryLoadAndTheClassification) {
  // Background decoding, so loads finish over several frames.
  backend.setBackgroundDecoding(true);
  ASSERT_NE(openTitle(), nullptr);
  ASSERT_NE(title->m_pPlayButton, nullptr);
  const int total = static_cast<int>(MenuLayer::preloadedTextures().size());
  EXPECT_GE(total, 100);

  int frame = 0;
  while (!title->m_pPlayButton->isVisible() && frame < 600) {
    EXPECT_LT(title->loadsDone(), total);
    EXPECT_FALSE(anyLevelClassified());
    EXPECT_EQ(title->m_pPlayButton->getScale(), 0.0f);
    EXPECT_TRUE(title->m_pSpinner->isVisible());
    frames(1);
    // A few frames with loads in flight, then let the worker finish: on a
    // busy machine it may not get to run during the frames at all.
    if (++frame == 5) director->getTextureCache().waitForPending();
  }
  ASSERT_TRUE(title->m_pPlayButton->isVisible()) << "the loads never finished";
  EXPECT_EQ(title->loadsDone(), total);
  EXPECT_TRUE(anyLevelClassified());
  EXPECT_FALSE(title->m_pSpinner->isVisible());
  EXPECT_FALSE(title->m_pLoadingLabel->isVisible());
  // Spinner turned 10 degrees per load but the last.
  EXPECT_FLOAT_EQ(title->m_pSpinner->getRotation(), 10.0f * (total - 1));
  seconds(0.6f);
  EXPECT_FLOAT_EQ(title->m_pPlayButton->getScale(), 1.0f);
}

TEST_F(TitleTest, PlayOpensTheMapWithAHalfSecondFade) {
  openTitle();  // loads decode at once and complete in the first frame
  // Held: the transition frees the title scene once it is done.
  eng::Ref<eng::Scene> scene(director->getRunningScene());
  ASSERT_TRUE(title->m_pPlayButton->isVisible());
  seconds(0.7f);
  EXPECT_EQ(LevelLayer::g_levellayer, nullptr);
  tap(eng::Vec2(324, 250));
  EXPECT_NE(director->getRunningScene(), scene.get());
  EXPECT_NE(LevelLayer::g_levellayer, nullptr);
  tap(eng::Vec2(324, 250));  // a second tap during the fade starts nothing more
  seconds(0.5f);
  EXPECT_FALSE(scene->isRunning());
  EXPECT_EQ(director->getRunningScene()->getChildren().front().get(), LevelLayer::g_levellayer);
}

TEST_F(TitleTest, DamagedStoreIsToldOnTheTitleWithWhereItsCopyIs) {
  {
    std::ofstream damaged(dir / "settings.txt", std::ios::binary);
    damaged << "settings-store 1\ni Coins 77\nb BGM maybe\nend 2\n";
  }
  app->useStore(dir.string());
  EXPECT_EQ(g_nCoin, 77) << "what still reads is kept";
  openTitle();
  auto* notice = dynamic_cast<ErrDlg*>(title->getChildByTag(MenuLayer::TAG_STORE_NOTICE));
  ASSERT_NE(notice, nullptr);
  std::string shown;
  std::function<void(eng::Node*)> collect = [&](eng::Node* n) {
    if (auto* text = dynamic_cast<eng::ui::Text*>(n); text && text->isVisible()) shown += text->getString();
    for (auto& child : n->getChildren()) collect(child.get());
  };
  collect(notice);
  EXPECT_NE(shown.find("could not be read"), std::string::npos) << shown;
  std::erase(shown, '\n');  // the path is broken over lines
  EXPECT_NE(shown.find((dir / "settings.txt.bad-1").string()), std::string::npos) << shown;
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.txt.bad-1"));
  // Told once: the next title has no notice.
  openTitle();
  EXPECT_EQ(title->getChildByTag(MenuLayer::TAG_STORE_NOTICE), nullptr);
}

TEST_F(TitleTest, LoadsThatFinishAfterTheTitleIsGoneAreIgnored) {
  backend.setBackgroundDecoding(true);
  openTitle();
  runScene(eng::Scene::create());  // the title leaves before its loads are done
  director->getTextureCache().waitForPending();
  frames(2);
  SUCCEED();
}

}  // namespace
