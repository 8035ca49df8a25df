// Level start dialog (goal row with counts, moves, stars, play and back) and the notice dialog
// (exit question, all-levels-done).
#include "dialog_fixture.hpp"
#include "dialogs/err_dlg.hpp"
#include "dialogs/target_layer.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/image_view.hpp"
#include "engine/ui/text.hpp"
#include "app/text_list.hpp"
#include "engine/tmx_map.hpp"
#include "level/levels_data.hpp"

// For n icons the first x is anchor - 50 * (n - 1), and each next one is 100 further right. With n
// = 4 and an anchor of 324 that gives 324 - 150 = 174, then 274, 374 and 474. Zero goals give an
// empty list.
TEST_F(DialogTest, GoalIconsAreCentredOnTheAnchorAHundredApart) {
  using V = std::vector<float>;
  EXPECT_EQ(TargetLayer::goalIconXs(0, 324), V{});
  EXPECT_EQ(TargetLayer::goalIconXs(1, 324), V{324});
  EXPECT_EQ(TargetLayer::goalIconXs(2, 324), (V{274, 374}));
  EXPECT_EQ(TargetLayer::goalIconXs(3, 324), (V{224, 324, 424}));
  EXPECT_EQ(TargetLayer::goalIconXs(4, 324), (V{174, 274, 374, 474}));
  EXPECT_EQ(TargetLayer::smallImagePath("Glacey_res/pic/candy/red.png"), "Glacey_res/pic/candy/red_s.png");
  // A path without the .png ending comes back unchanged, so "_s" is not simply put before the last
  // dot.
  EXPECT_EQ(TargetLayer::smallImagePath("a.b"), "a.b");
}

TEST_F(DialogTest, TheStartDialogShowsTheLevelItsStarsAndItsGoals) {
  // The level index and its stars are globals that have to be set before create(), because the
  // dialog takes its content from them.
  g_nLevelIndex = 1;
  g_nLevelStars[1] = 2;
  auto dialog = TargetLayer::create();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->getTag(), 10003);
  auto* star = find<eng::ui::ImageView>(dialog.get(), "imageStar");
  ASSERT_NE(star, nullptr);
  EXPECT_NE(star->getTexturePath().find("level_star2.png"), std::string::npos);
  auto* anchor = find(dialog.get(), "lblTargetPos");
  // The anchor is an invisible marker. Only its parent and its height matter below: the icons,
  // counts and title are its siblings.
  EXPECT_FALSE(anchor->isVisible());
  int icons = 0;
  // The goal icons are recognised as sprites at z order 2 beside the anchor, so another sprite
  // given that order there would be counted as a goal.
  for (auto& child : anchor->getParent()->getChildren())
    if (dynamic_cast<eng::Sprite*>(child.get()) && child->getLocalZOrder() == 2) {
      ++icons;
      EXPECT_FLOAT_EQ(child->getScale(), 0.6f);
      EXPECT_FLOAT_EQ(child->getPositionY(), anchor->getPositionY());
    }
  EXPECT_GE(icons, 1) << "level 1 asks for pieces";
  bool titled = false;
  for (auto& child : anchor->getParent()->getChildren())
    if (auto* label = dynamic_cast<eng::Label*>(child.get())) titled = titled || label->getString() == "Level 1";
  EXPECT_TRUE(titled);

  // Each goal's count under its icon, and the level's moves, as the level file gives them.
  auto level = eng::TmxMap::loadFile(fullResPath(getResPath(LevelsData::levelFile(1))));
  ASSERT_TRUE(level);
  std::vector<std::string> counts;
  for (const auto& c : componentsSeparatedByString(level.map->property("target_count"), ",")) counts.push_back(c);
  std::vector<std::string> shown;
  for (auto& child : anchor->getParent()->getChildren())
    if (child->getName() == "goalCount") shown.push_back(static_cast<eng::Label*>(child.get())->getString());
  EXPECT_EQ(static_cast<int>(shown.size()), icons);
  // The level's list may hold more entries than the dialog shows, so it is cut to the number of
  // labels. With four entries and two labels, the first two are compared, in child order. The
  // check above has already tied the number of labels to the number of icons.
  counts.resize(shown.size());
  EXPECT_EQ(shown, counts);
  auto* moves = find<eng::ui::Text>(dialog.get(), "lblMoves");
  ASSERT_NE(moves, nullptr);
  EXPECT_EQ(moves->getString(), "Goals in " + level.map->property("moves") + " moves");
}

TEST_F(DialogTest, StartDialogBackKeyClosesSilentlyPlayGoesToTheGame) {
  auto dialog = TargetLayer::create();
  screen->addChild(dialog, 100, 10003);
  seconds(0.5f);
  // The count is read after the dialog has opened, so only clicks caused by closing it can change
  // the result.
  int before = clicks();
  backend.queueKeyRelease(eng::KeyCode::Back);
  frames(1);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(clicks(), before);

  auto second = TargetLayer::create();
  screen->addChild(second, 100, 10003);
  seconds(0.5f);
  tap(find(second.get(), "buttonClose"));
  EXPECT_EQ(second->getParent(), nullptr);
  // The back key left the count at its old value, so this single extra click belongs to the close
  // button.
  EXPECT_EQ(clicks(), before + 1);

  auto third = TargetLayer::create();
  screen->addChild(third, 100, 10003);
  seconds(0.5f);
  tap(find(third.get(), "buttonPlay"));
  // Comparing the whole list also shows that the two dialogs closed earlier went nowhere.
  EXPECT_EQ(destinations, std::vector<int>{dialog_dest::GAME});
}

TEST_F(DialogTest, TheExitQuestionSavesAndEndsOnThePress) {
  g_nCoin = 77;
  auto notice = ErrDlg::create();
  ASSERT_TRUE(notice);
  notice->setType(ERRDLG_EXIT);
  screen->addChild(notice, 1000, 10002);
  seconds(0.5f);
  auto* title = dynamic_cast<eng::Label*>(notice->m_pPanel->getChildByTag(10)->getChildByTag(11));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Exit?");
  EXPECT_TRUE(find(notice.get(), "buttonClose")->isVisible());
  EXPECT_TRUE(find(notice.get(), "LabelInstruction4")->isVisible());
  EXPECT_FALSE(find(notice.get(), "LabelInstruction1")->isVisible());
  press(find(notice.get(), "buttonOK"));
  EXPECT_EQ(calls, std::vector<std::string>{"end"}) << "acts before the finger lifts";
  // The default of -1 tells a value that was not saved apart from the 77 set above.
  EXPECT_EQ(stored().getInt("Coins", -1), 77);
  // The finger lifts only now. The release must not trigger the button a second time, so the call
  // list still has one entry.
  backend.queueTouch(eng::TouchPhase::Ended, 1, centreOf(find(notice.get(), "buttonOK")));
  frames(1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DialogTest, TheAllDoneNoticeClosesOnOk) {
  auto notice = ErrDlg::create();
  notice->setType(ERRDLG_ALL_DONE);
  screen->addChild(notice, 1000, 10001);
  seconds(0.5f);
  EXPECT_FALSE(find(notice.get(), "buttonClose")->isVisible());
  auto* text = find<eng::ui::Text>(notice.get(), "LabelInstruction4");
  EXPECT_EQ(text->getString(), "Congratulations!\nYou have completed all levels and the new level is on the way.");
  press(find(notice.get(), "buttonOK"));
  seconds(0.4f);
  EXPECT_EQ(notice->getParent(), nullptr);
  // The same OK button ends the app for the exit type, whereas here it only closes the notice.
  EXPECT_TRUE(calls.empty());
}
