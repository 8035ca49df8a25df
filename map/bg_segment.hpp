#pragma once
// BgSegment: one of the five background pictures of the map ribbon with its
// level icons. The ribbon moves a segment from one end to the other and
// renumbers it, so five pictures show any stretch of levels.
#include <memory>

#include "engine/ref.hpp"
#include "map/level_button.hpp"
#include "map/list.hpp"

namespace eng {
class Node;
}

class BgSegment {
 public:
  // `node`: the segment picture; every child is one level node.
  BgSegment(int index, eng::Node* node);

  // Relabels the buttons from m_nFirstLevel when it changed (or `force`).
  void refresh(bool force);
  int buttonCount() const { return m_arrButtons.count(); }
  LevelButton* button(int i) const { return m_arrButtons.get(i); }
  float height() const;

  int m_nSegmentIndex;         // 0..4: the picture "bg_map_ep<k+1>"
  int m_nShownFirstLevel = 0;  // first level the buttons were last labelled with
  int m_nFirstLevel = 0;       // level of the first button; 0: not numbered yet
  eng::Ref<eng::Node> m_pNode;
  List<std::unique_ptr<LevelButton>> m_arrButtons;
};
