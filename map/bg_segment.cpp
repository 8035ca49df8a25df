// BgSegment: a segment's buttons and their numbering.
#include "map/bg_segment.hpp"

#include "engine/node.hpp"
#include "map/level_layer.hpp"

BgSegment::BgSegment(int index, eng::Node* node) : m_nSegmentIndex(index), m_pNode(node) {
  if (!node) return;
  for (const auto& child : node->getChildren()) {
    // The picture's own renderer is a child too; level nodes hold a "btn".
    if (!child->getChildByName("btn")) continue;
    auto button = std::make_unique<LevelButton>(child.get());
    // The map may be gone by the time a click arrives (a dialog replaced the scene).
    button->setListener([](eng::ui::Widget* sender) {
      if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->onSelectLevel(sender);
    });
    m_arrButtons.add(std::move(button));
  }
}

float BgSegment::height() const { return m_pNode ? m_pNode->getContentSize().height : 0.0f; }

void BgSegment::refresh(bool force) {
  if (m_nFirstLevel <= 0) return;
  if (m_nFirstLevel == m_nShownFirstLevel && !force) return;
  for (int i = 0; i < m_arrButtons.count(); ++i) m_arrButtons.get(i)->setLevel(m_nFirstLevel + i);
  m_nShownFirstLevel = m_nFirstLevel;
}
