#pragma once
// LevelLayer: the level map. Levels 1..150 on a vertically scrolling ribbon
// of five background segments over a base strip, a bobbing marker on the
// newest level, a lock above the next gate of twenty levels, and a top bar
// with the coin counter, settings and daily reward. Dialogs reach it through
// g_levellayer while it exists.
//
// Member functions are split over map/*.cpp: building and refreshing
// (level_layer.cpp), the ribbon and scroll geometry (level_layer_ribbon.cpp),
// the top bar, coin counter and life timers (level_layer_top_bar.cpp), and
// level selection, pending actions and the back key (level_layer_actions.cpp).
#include <memory>

#include "engine/layer.hpp"
#include "engine/scroll_view.hpp"
#include "map/bg_segment.hpp"
#include "map/list.hpp"

namespace eng {
class Label;
class Scene;
class Sprite;
}  // namespace eng
class GrowButton;

enum PENDING_ACTION {
  PENDING_NONE = 0,
  PENDING_REPLAY = 1,
  PENDING_NEXT = 2,
};

constexpr int TAG_MAP = 10005;
// Where the map's own children sit.
constexpr int Z_MAP_TOP_BAR = 100;
constexpr int Z_MAP_DIALOG = 100;        // level start dialog, star box
constexpr int Z_MAP_DAILY = 101;
constexpr int Z_MAP_NOTICE = 1000;       // exit question, all-levels-done notice
constexpr int Z_MAP_SHOP = 10000;        // settings, get-coins
constexpr int Z_MAP_LOCK = 2001;         // inside the scroll view
constexpr const char* MAP_LAYOUT = "Glacey_res/LevelUi/LevelSelectScene.csb";

class LevelLayer : public eng::Layer, public eng::ui::ScrollViewDelegate {
 public:
  // A scene holding a new map; a scene with an empty map when the layout
  // cannot be read (the reason is reported).
  static eng::Ref<eng::Scene> scene();
  static eng::Ref<LevelLayer> create();
  LevelLayer();
  bool init() override;

  void onEnter() override;
  void onExit() override;

  // --- geometry and ribbon (level_layer_ribbon.cpp) ---
  void refresh(bool force);
  // Height of a level's icon above the top of the base strip; *segmentOut
  // gets the list position of the segment holding it.
  float getOffsetForLevel(int level, int* segmentOut = nullptr, float* xOut = nullptr) const;
  // Centre of a level's icon in the scroll view's inner container.
  eng::Vec2 iconPosition(int level) const;
  // The current-level marker: its tip on the icon's rim, pointing at it from
  // across the path (`out` is the unit direction from icon to marker).
  struct MarkerPlacement {
    eng::Vec2 tip;
    eng::Vec2 out;
    float rotation = 0;
  };
  static constexpr float kMarkerScale = 0.8f;
  static constexpr float kMarkerHeight = 124;  // the marker picture's height
  static constexpr float kMarkerTip = 30;      // from the icon's centre to the tip
  MarkerPlacement markerPlacement(int level, float x) const;
  void moveHeaderTo(int level, float x, bool animate);
  void scrollViewDidScroll(eng::ui::ScrollView* view) override;

  // --- level selection and pending actions (level_layer_actions.cpp) ---
  void onSelectLevel(eng::ui::Widget* sender);
  void onSelectLevelByInt(int level);
  void replay();
  void nextplay();
  void checkShowDlg();
  // The pending action after a star box: next, then replay.
  void runPendingAction();
  void onBack(eng::Node* sender);
  void onKeyReleased(eng::KeyCode key) override;
  // Notes which dialogs are open as a frame ends (for the back key).

  // --- top bar, coins, life timers, rewards (level_layer_top_bar.cpp) ---
  void startUpdate();
  void updateCoin(float dt);
  void onAddCoin(eng::Node* sender);
  void onSetting(eng::Node* sender);
  void onFacebook(eng::Node* sender);
  // Sets g_nDaily_order and g_bbonus_flag (a daily reward is due).
  void init_daily_calc();
  // Opens the star box when one is due; true when it opened.
  bool checkGetItemByStar();

  // The node pointers below are children (or deeper descendants) of this
  // layer and live as long as it does.
  GrowButton* m_pCoinButton = nullptr;
  float m_fShownCoins = 0;
  float m_fCoinStep = 0;
  eng::Label* m_pCoinLabel = nullptr;
  eng::Label* m_pLivesLabel = nullptr;      // lives left, on the top bar's heart
  eng::Label* m_pLivesTimeLabel = nullptr;  // "Full", the time to the next life, or the unlimited time
  int m_nPendingAction = PENDING_NONE;
  List<std::unique_ptr<BgSegment>> m_arrSegments;  // bottom of the map to the top
  float m_fRibbonOffset = 0;
  eng::ui::ScrollView* m_pScrollView = nullptr;
  eng::Node* m_pMapLock = nullptr;
  float m_fBaseHeight = 0;
  float m_fCycleHeight = 0;
  int m_nLevelsPerCycle = 0;
  eng::Sprite* m_pLevelIcon = nullptr;

  static LevelLayer* g_levellayer;

  // Where refresh puts the top of the scrollable map (the gate level's icon).
  int topOfMap() const { return m_nTopY; }
  bool lockShown() const;
  // The next gate of twenty levels above the unlocked level (150 at most).
  static int gateLevel(int availableLevel);
  // The level the map centres on when it opens.
  static int focusLevel(int levelIndex, int availableLevel);

 protected:
  ~LevelLayer() override;

 private:
  bool buildMap();
  void buildTopBar();
  void countDownLifeTimers();
  void startBob(const eng::Vec2& at, const eng::Vec2& out);
  void shiftSegments(int cycles);
  int m_nTopY = 0;
};
