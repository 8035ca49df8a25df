#pragma once
// Notice dialog of the map: the exit question and the all-levels-done notice
// (map: z 1000, tags 10002 and 10001). Its buttons act on the press.
#include <string>

#include "engine/layer.hpp"

namespace eng::ui {
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

enum ERRDLG_TYPE {
  ERRDLG_NONE = 0,
  ERRDLG_EXIT = 1,
  ERRDLG_ALL_DONE = 2,
  ERRDLG_NOTICE = 3,  // a title and a text given by setNotice
};

class ErrDlg : public eng::Layer {
 public:
  static eng::Ref<ErrDlg> create();
  bool init() override;

  void setType(ERRDLG_TYPE type);
  // An OK-only notice with its own title and text (lines split by '\n').
  void setNotice(const std::string& title, const std::string& text);
  void onClose(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  // OK of the exit question: saves the player state, then ends the program.
  void onExitOk(eng::ui::Widget* sender, eng::ui::TouchEventType type);
  void closeDlg();
  void onFriends(eng::Node* sender);

  eng::Node* m_pPanel = nullptr;
  int m_nType = ERRDLG_NONE;

 protected:
  ~ErrDlg() override = default;

 private:
  bool m_bLeaving = false;
  void showType(ERRDLG_TYPE type, const std::string& title, const std::string& text);
};
