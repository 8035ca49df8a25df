// MenuLayer: title pictures, background loading, level classification and
// the play button.
#include "app/title_layer.hpp"

#include <cstdio>

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/gg_bridge.hpp"
#include "app/loading_layer.hpp"
#include "app/node_helpers.hpp"
#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "dialogs/back_key.hpp"
#include "dialogs/err_dlg.hpp"
#include "effects/grow_button.hpp"
#include "engine/actions.hpp"
#include "engine/armature_data.hpp"
#include "engine/director.hpp"
#include "engine/key_code.hpp"
#include "engine/label.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "level/level_classification.hpp"
#include "map/level_layer.hpp"

namespace {

// Builds the title screen and holds back its play button while textures load. init() places the
// pictures and requests one background load per entry of the preload list. Each callback goes to
// onLoad(), except that of the entry at the end of the list, which goes to onLoadFinish(). That
// method hides the label and spinner, reads the armatures, calls initialize(), shows a pending
// store notice and reveals the button. onPlay() then fades to the level map. The members pointing
// at the spinner, label and button stay null when their node could not be made, so later steps
// check them first.
std::vector<std::string> buildPreloadList() {
  std::vector<std::string> list;
  // Joins folder and name with nothing between them, so each folder passed in must end with a
  // slash.
  const auto add = [&list](const char* folder, std::initializer_list<const char*> names) {
    for (const char* name : names) list.push_back(std::string(folder) + name);
  };
  add("Glacey_res/pic/ui/dialog/",
      {"banner_line.png",     "button_close.png",    "button_close_down.png", "button_replay.png",
       "button_replay_down.png", "button_spin.png",  "check1.png",          "check2.png",
       "coin_slot.png",       "failed_icon1.png",    "failed_icon2.png",    "failed_icon3.png",
       "failed_icon4.png",    "flag_no.png",         "flag_yes.png",        "gold_star.png",
       "hand.png",            "heart.png",           "heart_back.png",      "heart_disable.png",
       "helpstr_back.png",    "helpstr_back1.png",   "helpstr_back2.png",   "helpstr_back3.png",
       "icon1.png",           "icon2.png",           "icon3.png",           "icon4.png",
       "icon5.png",           "level_star0.png",     "level_star1.png",     "level_star2.png",
       "level_star3.png",     "light.png",           "line_bar.png",        "loading_icon1.png",
       "loading_icon2.png",   "loading_icon3.png",   "loading_icon4.png",   "normal_icon1.png",
       "normal_icon2.png",    "normal_icon3.png",    "normal_icon4.png",    "star00.png",
       "star01.png",          "star02.png",          "star10.png",          "star11.png",
       "star12.png",          "stars2.png",          "start_bg.png",        "target_bg.png",
       "text_5_left.png",     "text_glacey.png",     "text_no_match.png",   "text_win.png",
       "title_center.png",    "title_left.png",      "title_right.png"});
  add("Glacey_res/pic/ui/dialog/star_light/paopao/", {"c010.png", "ring5.png", "s053.png", "s06.png"});
  add("Glacey_res/pic/ui/level_select/",
      {"add_coins.png", "add_coins1.png", "add_coins_locked.png", "add_lifes.png", "add_lifes1.png",
       "add_lifes_locked.png", "fb.png", "fb_down.png", "key.png", "key_down.png", "mail.png", "mail_down.png",
       "setting.png", "setting_down.png"});
  list.push_back("Glacey_res/pic/ui/level_select/level_icon/effect.png");
  // Four modes with three forms each add 12 paths; mode 2 gives level_icon_2.png,
  // level_icon_2_down.png and level_icon_2_locked.png.
  for (int mode = 0; mode <= 3; ++mode) {
    // The longest result is the 42-character folder plus a 23-character name such as
    // level_icon_0_locked.png, 65 characters in all, so it fits with its terminator. A longer
    // folder or name would be cut off silently by snprintf.
    char path[96];
    for (const char* form : {"level_icon_%d.png", "level_icon_%d_down.png", "level_icon_%d_locked.png"}) {
      char name[48];
      std::snprintf(name, sizeof name, form, mode);
      std::snprintf(path, sizeof path, "Glacey_res/pic/ui/level_select/level_icon/%s", name);
      list.push_back(path);
    }
  }
  add("Glacey_res/pic/ui/level_select/next_level/paopao/", {"ufo.png", "ufol.png"});
  add("Glacey_res/pic/ui/mainmenu/", {"bt_play.png", "bt_play_down.png"});
  add("Glacey_res/pic/ui/widgets/", {"coins.png", "star1.png", "star2.png", "star3.png", "star4.png"});
  add("Glacey_res/pic_bg/",
      {"anim.png", "level_list_map_1.jpg", "level_list_map_2.jpg", "level_list_map_3.jpg", "level_list_map_4.jpg",
       "level_list_map_5.jpg", "loading_text.png", "mainpic.png", "maintitle.png", "menu.png"});
  list.push_back("Glacey_res/pic_bg_1/level_bg_common.png");
  list.push_back("Glacey_res/fonts/level_no.png");
  // Being at the end of the list, this entry is the one whose callback ends the loading. A path
  // appended after it takes over that role.
  list.push_back("Glacey_res/pic_particle/xuanguang.png");
  return list;
}

}  // namespace

const std::vector<std::string>& MenuLayer::preloadedTextures() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const std::vector<std::string> list = buildPreloadList();
  return list;
}

eng::Ref<eng::Scene> MenuLayer::scene() {
  auto scene = eng::Scene::create();
  setSceneBackdrop(scene.get(), "Glacey_res/pic_bg/menu.png");
  // When the layer cannot be created, the caller still gets a scene, only without this layer in
  // it.
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

eng::Ref<MenuLayer> MenuLayer::create() { return eng::createInit<MenuLayer>(); }

bool MenuLayer::init() {
  if (!eng::Layer::init()) return false;
  if (g_App) g_App->soundInit();
  connectLoadingScreen();

  // A picture that cannot be created is left out and the screen still opens. The scale stretches
  // the height alone, by about 12.7 percent.
  if (auto back = eng::Sprite::create(getResPath("Glacey_res/pic_bg/menu.png"))) {
    back->setPosition(321, 574);
    back->setScale(1, 1.12696f);
    addChild(back);
  }
  if (auto picture = eng::Sprite::create(getResPath("Glacey_res/pic_bg/mainpic.png"))) {
    picture->setPosition(324.5f, 522);
    picture->setScale(0.811921f, 0.812311f);
    addChild(picture);
  }
  if (auto title = eng::Sprite::create(getResPath("Glacey_res/pic_bg/maintitle.png"))) {
    title->setPosition(324, 949.5f);
    addChild(title);
  }

  if (auto label = eng::Label::createWithTTF("Loading...", FONT_PATH1, 45)) {
    label->setPosition(317, 250);
    label->setTextColor(eng::Color4B(2, 147, 200, 255));
    label->enableOutline(eng::Color4B(255, 255, 255, 200), 5);
    label->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Vec2(2, -2));
    // A plain pointer is enough because the layer holds the label as its child; removing the child
    // elsewhere would require clearing this member too.
    m_pLoadingLabel = label.get();
    addChild(label);
  }
  if (auto spinner = eng::Sprite::create(getResPath("Glacey_res/pic_bg/anim.png"))) {
    spinner->setPosition(323.5f, 177.5f);
    spinner->setScale(0.164358f);
    m_pSpinner = spinner.get();
    addChild(spinner);
  }

  auto play = GrowButton::buttonWithSpriteFileName(
      getResPath("Glacey_res/pic/ui/mainmenu/bt_play.png"), getResPath("Glacey_res/pic/ui/mainmenu/bt_play_down.png"),
      this, [this](eng::Ref<eng::Node> sender) { onPlay(sender.get()); });
  if (play) {
    if (auto text = eng::Sprite::create(getResPath("Glacey_res/pic/ui/dialog/text_play.png"))) {
      text->setScale(1.15f);
      play->addChildNode(text);
    }
    // The button starts hidden and at scale 0, and onLoadFinish() makes it visible and grows it.
    // Until then the loading label occupies the same height on the screen.
    play->m_bGrowOnPress = true;
    play->setPosition(VIRT_WIDTH / 2.0f, 250);
    play->setVisible(false);
    play->setScale(0);
    m_pPlayButton = play.get();
    addChild(play);
  }

  // The texture cache calls back after this screen may have gone (the
  // player cannot leave before the last load, but a test or a host can).
  eng::Director* director = eng::Director::current();
  // Without a director no load is requested here, so nothing calls onLoadFinish() and the button
  // stays hidden.
  if (director) {
    const auto& list = preloadedTextures();
    // A weak reference keeps pending loads from holding the layer alive. Each callback locks it
    // into a strong one, which also keeps the layer in existence until the handler returns.
    eng::WeakRef<MenuLayer> self(this);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The role is fixed by position when the request is made, not by counting completions: in a
      // list of three, only index 2 gets it.
      const bool last = i + 1 == list.size();
      director->getTextureCache().loadAsync(getResPath(list[i]), [self, last](eng::Ref<eng::Texture> texture) {
        eng::Ref<MenuLayer> layer = self.lock();
        if (!layer) return;
        if (last)
          layer->onLoadFinish(texture);
        else
          layer->onLoad(texture);
      });
    }
  }

  setTouchEnabled(true);
  setKeyboardEnabled(true);
  if (g_App) g_App->playBGM(BGM_MENU, true);
  seedRandomFromClock();
  return true;
}

void MenuLayer::onLoad(eng::Ref<eng::Texture>) {
  // The texture itself is ignored, so a load that delivers none still counts and the screen moves
  // on.
  ++m_nLoadsDone;
  // The spinner turns by 10 degrees per finished load instead of by time, so 36 loads make a full
  // turn and a stalled load leaves it still.
  if (m_pSpinner) m_pSpinner->setRotation(m_pSpinner->getRotation() + 10);
}

void MenuLayer::onLoadFinish(eng::Ref<eng::Texture>) {
  ++m_nLoadsDone;
  if (m_pLoadingLabel) m_pLoadingLabel->setVisible(false);
  if (m_pSpinner) m_pSpinner->setVisible(false);

  auto& armatures = eng::ArmatureDataManager::getInstance();
  for (const char* file : {"Glacey_res/pic/armature/penguin/penguin.ExportJson",
                           "Glacey_res/pic/armature/penguin_failed/penguin_failed.ExportJson"}) {
    // The read comes first in the condition, so both files are read even without an app object. A
    // failure is only reported, and the play button still appears.
    if (!armatures.addArmatureFileInfo(getResPath(file)) && g_App)
      g_App->reportProblem(std::string(file) + ": the animation cannot be read");
  }
  // Must come before the button is shown, since the button opens the level map, which follows the
  // classification.
  initialize();
  showStoreNotice();

  if (m_pPlayButton) {
    m_pPlayButton->setVisible(true);
    // Grows from the scale of 0 set in init() to 1.3 in half a second, then settles at 1.0 in a
    // further 0.1 seconds.
    m_pPlayButton->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.3f),
                                                   eng::EaseBackInOut::create(eng::ScaleTo::create(0.1f, 1.0f))));
  }
}

void MenuLayer::showStoreNotice() {
  const std::string notice = g_App ? g_App->takeStoreNotice() : "";
  if (notice.empty()) return;
  if (auto dlg = ErrDlg::create()) {
    dlg->setNotice("Sorry!", notice);
    // The high order keeps the notice above the play button, which is already a child with the
    // default order and becomes visible right after this.
    addChild(dlg, 1000, TAG_STORE_NOTICE);
  }
}

void MenuLayer::onPlay(eng::Node*) {
  // A second tap during the fade would start a second map.
  if (m_bPlayPressed) return;
  // Nothing in this class clears the flag; a later visit to the title screen creates a new layer,
  // which starts with it false.
  m_bPlayPressed = true;
  if (g_App) g_App->playEff(EFF_BN_PRESSED, -1);
  if (eng::Director* director = eng::Director::current()) director->replaceScene(LevelLayer::scene(), 0.5f);
  GGBridge::showPopWindow();
}

// The exit question or the store notice, once open, is the topmost dialog and takes the key (back_key.hpp).
void MenuLayer::onKeyReleased(eng::KeyCode key) {
  if (key != eng::KeyCode::Back) return;
  eng::Director* d = eng::Director::current();
  // The exit question is requested only when no dialog in the running scene took the key, so one
  // press does not both close a dialog and ask to exit.
  if (backKeyOnDialogs(d ? d->getRunningScene() : nullptr) == BackKeyOutcome::NO_DIALOG) GGBridge::exitCP();
}
