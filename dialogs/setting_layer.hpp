#pragma once
// Settings dialog of the map: switches for sound effects, music and hints
// (ticked = off). Created for each opening (map: z 10000); leaves by itself.
#include "engine/layer.hpp"

namespace eng::ui {
class CheckBox;
enum class CheckBoxEventType;
}  // namespace eng::ui

class SettingLayer : public eng::Layer {
 public:
  static eng::Ref<SettingLayer> create();
  bool init() override;

  // Selected means off. A null sender is a call from code (no click).
  void onCheckSounds(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType state);
  void onCheckBGM(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType state);
  void onCheckHints(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType state);
  void onClose(eng::Node* sender);
  void closeDlg();
  void onFriends(eng::Node* sender);

  eng::Node* m_pPanel = nullptr;
  eng::ui::CheckBox* m_pSoundBox = nullptr;
  eng::ui::CheckBox* m_pMusicBox = nullptr;
  eng::ui::CheckBox* m_pHintBox = nullptr;

 protected:
  ~SettingLayer() override = default;

 private:
  bool m_bLeaving = false;
};
