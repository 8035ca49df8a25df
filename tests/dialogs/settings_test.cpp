// Switches of the pause and settings dialogs: the flags, their opposite
// conventions, the click rule and the save.
#include "dialog_fixture.hpp"
#include "dialogs/pause_layer.hpp"
#include "dialogs/setting_layer.hpp"
#include "engine/ui/check_box.hpp"

using eng::ui::CheckBox;

// A box is selected when its feature is off, so with all three features on the boxes start
// unselected.
TEST_F(DialogTest, SettingsSwitchesAreTickedWhenOffAndStoredAtOnce) {
  auto dialog = SettingLayer::create();
  ASSERT_TRUE(dialog);
  screen->addChild(dialog, 10000);
  seconds(0.5f);
  EXPECT_FALSE(dialog->m_pSoundBox->isSelected());
  EXPECT_FALSE(dialog->m_pMusicBox->isSelected());
  EXPECT_FALSE(dialog->m_pHintBox->isSelected());

  int before = clicks();
  tap(dialog->m_pSoundBox);
  EXPECT_FALSE(app->m_bEffEnable);
  EXPECT_EQ(clicks(), before + 1) << "switching effects off still clicks";
  tap(dialog->m_pSoundBox);
  EXPECT_TRUE(app->m_bEffEnable);
  EXPECT_EQ(clicks(), before + 1) << "switching them on does not";

  tap(dialog->m_pMusicBox);
  EXPECT_FALSE(app->m_bBGMEnable);
  // The default is the opposite of the expected value, so a key that was never written fails the
  // check instead of passing by chance.
  EXPECT_FALSE(stored().getBool("BGM", true));
  tap(dialog->m_pMusicBox);
  EXPECT_TRUE(app->m_bBGMEnable);
  EXPECT_EQ(app->m_nCurBGM, BGM_MENU);

  tap(dialog->m_pSoundBox);
  EXPECT_FALSE(stored().getBool("Effect", true));
  tap(dialog->m_pHintBox);
  EXPECT_FALSE(g_bEnableHint);

  // The back key must close the dialog just as a button would; 0.4 s leaves time for it to leave
  // the screen.
  backend.queueKeyRelease(eng::KeyCode::Back);
  seconds(0.4f);
  EXPECT_EQ(dialog->getParent(), nullptr);
}

// Here a selected box means on, the reverse of the settings dialog, so code shared between the two
// has to invert one side.
TEST_F(DialogTest, PauseSwitchesAreTickedWhenOn) {
  auto pause = PauseLayer::create();
  screen->addChild(pause, 1000);
  pause->showPause();
  frames(1);
  auto* sound = find<CheckBox>(pause.get(), "CheckBoxSound");
  auto* music = find<CheckBox>(pause.get(), "CheckBoxMusic");
  ASSERT_TRUE(sound && music);
  EXPECT_TRUE(sound->isSelected());
  EXPECT_TRUE(music->isSelected());
  tap(music);
  EXPECT_FALSE(app->m_bBGMEnable);
  // No track is current while music is off. Turning it on again in this dialog starts the game
  // track, where the settings dialog starts the menu track.
  EXPECT_EQ(app->m_nCurBGM, -1);
  tap(sound);
  EXPECT_FALSE(app->m_bEffEnable);
  auto disk = stored();
  EXPECT_FALSE(disk.getBool("BGM", true));
  EXPECT_FALSE(disk.getBool("Effect", true));
  tap(music);
  EXPECT_EQ(app->m_nCurBGM, BGM_GAME_COLLECT);

  // A change made elsewhere shows the next time the dialog opens.
  pause->hidePause();
  // The sound was switched off by the tap above and comes back on while the dialog is hidden, so
  // showPause has to read the flag again.
  app->setEffEnable(true);
  pause->showPause();
  EXPECT_TRUE(sound->isSelected());
}
