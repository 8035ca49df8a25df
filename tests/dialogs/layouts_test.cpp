// Every layout a dialog opens loads and holds the widgets the dialog looks
// up; every dialog builds over a plain scene.
#include <fstream>

#include "dialog_fixture.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/complete_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "dialogs/daily_layer.hpp"
#include "dialogs/err_dlg.hpp"
#include "dialogs/failed_layer.hpp"
#include "dialogs/get_item_layer.hpp"
#include "dialogs/pause_layer.hpp"
#include "dialogs/rate_layer.hpp"
#include "dialogs/setting_layer.hpp"
#include "dialogs/target_layer.hpp"
#include "engine/ui/layout_loader.hpp"

namespace {

// An empty name list still checks that the file loads.
struct LayoutCase {
  const char* file;
  std::vector<std::string> names;
};

// Both ends are included: numbered("imgHeart%d", 1, 5) gives imgHeart1 to imgHeart5. The pattern
// must hold one %d, and a result over 31 characters would be cut short by snprintf.
std::vector<std::string> numbered(const char* pattern, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, i);
    names.push_back(name);
  }
  return names;
}

std::vector<LayoutCase> layoutCases() {
  std::vector<LayoutCase> cases = {
      {"TargetUi.json", {"buttonClose", "buttonPlay", "lblLevel", "imageStar", "lblTargetPos"}},
      {"Success_New.json",
       {"LabelTitle", "LabelTitle_1", "LabelScore", "character", "buttonNext", "buttonReplay", "star1", "star2",
        "star3", "JewelImage", "ScoreNumber"}},
      {"Continue.json", {"buttonClose", "buttonContinue", "buttonAddCoin"}},
      {"Failed.json", {"characterImg", "LabelTitle", "LabelTitle_0", "buttonClose", "buttonTryAgain"}},
      {"BuyItem.json", {"buttonClose", "LabelTotalCoin", "lblBuyPrice", "lblBuyPrice1", "buttonBuy", "buttonBuy_0"}},
      {"BuyCoin.json", {"LabelTitle", "buttonClose", "butBuyCoin0", "butBuyCoin1", "lblCoin0", "lblCoin1"}},
      {"DailyItem.json", {"LabelTitle", "buttonQuit", "counter"}},
      {"GetItem.json", {"LabelTitle", "buttonOK"}},
      {"Pause.json", {"LabelTitle", "CheckBoxSound", "CheckBoxMusic", "buttonResume", "buttonQuit", "buttonRestart"}},
      {"ErrDlg.json",
       {"LabelTitle", "buttonOK", "buttonClose", "LabelInstruction1", "LabelInstruction2", "LabelInstruction3",
        "LabelInstruction4"}},
      {"RateUi.json", {}},
  };
  // These indexes are positions in the list above: 3 is Failed.json and 6 is DailyItem.json. A
  // case inserted before them shifts the positions, and the numbered names would then be looked
  // for in the wrong layout.
  for (auto& n : numbered("imgHeart%d", 1, 5)) cases[3].names.push_back(n);
  for (auto& n : numbered("dayback%d", 1, 9)) cases[6].names.push_back(n);
  for (auto& n : numbered("flag%d", 1, 9)) cases[6].names.push_back(n);
  return cases;
}

}  // namespace

TEST_F(DialogTest, EveryLayoutHoldsTheWidgetsItsDialogLooksUp) {
  for (const auto& c : layoutCases()) {
    std::string error;
    auto root = eng::ui::LayoutLoader::loadWidget(c.file, &error);
    // A layout that fails to load ends the test, since there is no root to search; missing widgets
    // are only noted, so one run lists them all.
    ASSERT_TRUE(root) << c.file << ": " << error;
    for (const auto& name : c.names) EXPECT_NE(find(root.get(), name), nullptr) << c.file << " lacks " << name;
  }
  // The rate dialog finds its buttons by tag under the child with tag 1.
  auto rate = eng::ui::LayoutLoader::loadWidget("RateUi.json");
  ASSERT_TRUE(rate);
  eng::Node* box = rate->getChildByTag(RATE_TAG_PANEL);
  ASSERT_NE(box, nullptr);
  // dynamic_cast gives null both for a null child and for a child that is no widget, so one check
  // covers a missing tag and a tag on the wrong kind of node.
  for (int tag : {RATE_TAG_LATER, RATE_TAG_RATE, RATE_TAG_NO})
    EXPECT_NE(dynamic_cast<eng::ui::Widget*>(box->getChildByTag(tag)), nullptr) << "tag " << tag;
}

TEST_F(DialogTest, EveryDialogBuildsOverAPlainScene) {
  // All twelve are created before the first is added, so building a dialog can't depend on already
  // being in the scene.
  std::vector<std::pair<const char*, eng::Ref<eng::Node>>> dialogs = {
      {"TargetLayer", TargetLayer::create()},   {"CompleteLayer", CompleteLayer::create()},
      {"ContinueLayer", ContinueLayer::create()}, {"FailedLayer", FailedLayer::create()},
      {"BuyItemLayer", BuyItemLayer::create()}, {"BuyCoinLayer", BuyCoinLayer::create()},
      {"DailyLayer", DailyLayer::create()},     {"GetItemLayer", GetItemLayer::create()},
      {"PauseLayer", PauseLayer::create()},     {"SettingLayer", SettingLayer::create()},
      {"RateLayer", RateLayer::create()},       {"ErrDlg", ErrDlg::create()},
  };
  for (auto& [name, dialog] : dialogs) {
    ASSERT_TRUE(dialog) << name;
    screen->addChild(dialog, 100);
  }
  // The dialogs lie on top of each other for 180 frames, which lets their opening animations and
  // updates run together before the renderer's clip error count is read.
  seconds(3);
  EXPECT_EQ(backend.headlessRenderer().clipErrors(), 0u);
}

TEST_F(DialogTest, AMissingLayoutFailsTheDialogWithoutACrash) {
  setResourceRoot("/nonexistent");
  // The app and the backend each hold a resource root, so both are pointed away; changing one
  // would leave the other on the real files.
  backend.setResourceRoot("/nonexistent");
  EXPECT_FALSE(ContinueLayer::create());
  EXPECT_FALSE(TargetLayer::create());
  EXPECT_FALSE(PauseLayer::create());
  bool named = false;
  // Searches for the file name anywhere in the host's log, so the wording of the message is free
  // to change.
  for (const auto& call : host.calls) named = named || call.find("Continue.json") != std::string::npos;
  EXPECT_TRUE(named) << "the problem names the file";
}

TEST_F(DialogTest, DialogsSlideInFromAboveOrSpringOpen) {
  // `dialog` holds a reference for the whole test, which keeps the raw `panel` pointer inside it
  // valid even after the dialog leaves the scene.
  struct Case {
    const char* name;
    eng::Ref<eng::Node> dialog;
    eng::Node* panel;
    float startY, endY;  // slide: panel y before and after 0.3 s
    bool springs;        // scale 0 → 1 instead
  };
  auto cont = ContinueLayer::create();
  auto start = TargetLayer::create();
  auto failed = FailedLayer::create();
  auto item = BuyItemLayer::create();
  auto star = GetItemLayer::create();
  Case cases[] = {
      {"continue", cont, cont->m_pPanel, 1151, 0, false},
      {"level start", start, start->m_pPanel, 1191, 30, false},
      {"star box", star, star->m_pPanel, 1151, 0, false},
      {"failed", failed, failed->m_pPanel, 0, 0, true},
      {"buy booster", item, item->m_pPanel, 0, 0, true},
  };
  for (auto& c : cases) {
    // Checked before the dialog is added, so this is the state create() itself leaves: a sliding
    // panel above its resting place, a springing one at scale 0.
    if (c.springs)
      EXPECT_EQ(c.panel->getScaleY(), 0) << c.name;
    else
      EXPECT_EQ(c.panel->getPositionY(), c.startY) << c.name;
    screen->addChild(c.dialog, 100);
  }
  seconds(0.3f);
  for (auto& c : cases) {
    // After 18 frames the values are results of float steps, so they are compared with a
    // tolerance, unlike the exact starting values.
    if (c.springs)
      EXPECT_FLOAT_EQ(c.panel->getScaleY(), 1) << c.name;
    else
      EXPECT_FLOAT_EQ(c.panel->getPositionY(), c.endY) << c.name;
  }
  // Closing slides out to (0, −VIRT_HEIGHT) and removes the dialog.
  star->onClose(nullptr, eng::ui::TouchEventType::Ended);
  // Nine frames in, the panel must still be on its way, which rules out a dialog that jumps
  // straight to the end. Twelve more frames bring the total to 0.35 s, by when it must be
  // detached. The reference in `star` keeps the object alive for that last check.
  seconds(0.15f);
  EXPECT_GT(star->m_pPanel->getPositionY(), -1151);
  seconds(0.2f);
  EXPECT_EQ(star->getParent(), nullptr);
}

TEST_F(DialogTest, ALayoutWithoutAWidgetIsReportedAndTheDialogStillWorks) {
  auto res = dir / "res";
  std::filesystem::create_directories(res);
  // Only the layout is replaced; the link lets the picture path in it resolve to the real artwork.
  // remove_all in TearDown deletes the link itself and does not follow it into the resource
  // directory.
  std::filesystem::create_directory_symlink(std::filesystem::path(GLACEY_RES_DIR) / "Glacey_res", res / "Glacey_res");
  {
    std::ofstream out(res / "Continue.json");
    // A valid layout with the close button alone, so loading succeeds and just the lookups of the
    // other two buttons fail.
    out << R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel", "size": [648, 1151],
      "children": [{"type": "Button", "name": "buttonClose", "position": [578, 878],
                    "normal": "Glacey_res/pic/ui/dialog/button_close.png"}]}})";
  }
  setResourceRoot(res.string());
  backend.setResourceRoot(res.string());
  // A known amount, so the last check can show that closing the dialog costs no coins.
  g_nCoin = 20;
  auto dialog = ContinueLayer::create();
  ASSERT_TRUE(dialog);
  // Exactly one report per missing widget: a dialog that looked the same name up twice and
  // complained each time would fail here.
  EXPECT_EQ(host.count("toast Continue.json: no widget named \"buttonContinue\""), 1);
  EXPECT_EQ(host.count("toast Continue.json: no widget named \"buttonAddCoin\""), 1);
  screen->addChild(dialog, 100000);
  // Lets the dialog finish sliding in, so the tap lands on the button where it comes to rest.
  seconds(0.5f);
  tap(find(dialog.get(), "buttonClose"));
  seconds(1.4f);
  // Comparing the whole vector also proves that no other game hook ran, such as the one that adds
  // five moves.
  EXPECT_EQ(calls, std::vector<std::string>{"showFailed 1"});
  EXPECT_EQ(g_nCoin, 20);
}
