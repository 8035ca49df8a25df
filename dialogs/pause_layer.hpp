#pragma once
// Pause dialog of the game screen: resume, restart, quit, and switches for
// sound effects and music (ticked = on). The game screen makes one when it is
// built, adds it at z 1000, hides it and shows it on pause.
#include "engine/layer.hpp"

namespace eng::ui {
class Widget;
class CheckBox;
enum class TouchEventType;
enum class CheckBoxEventType;
}  // namespace eng::ui

class PauseLayer : public eng::Layer {
 public:
  static eng::Ref<PauseLayer> create();
  bool init() override;

  void showPause();  // scale 1, x 0, visible; the switches show the flags
  void hidePause();  // scale 0, x −100000, hidden
  bool isShown() const { return isVisible(); }

  // Buttons act when the touch ends; a null sender is a call from code
  // (the game screen's back key calls onResume(nullptr, Ended)).
  void onResume(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void onQuit(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void onReplay(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  // Selected means on.
  void onSound(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType state);
  void onMusic(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType state);
  void onEmpty(eng::Node* sender);

 protected:
  ~PauseLayer() override = default;

 private:
  void playLevelMusic();
  eng::ui::CheckBox* m_pSoundBox = nullptr;
  eng::ui::CheckBox* m_pMusicBox = nullptr;
  bool m_bLeaving = false;
};
