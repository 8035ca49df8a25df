// LevelButton: labelling one level icon from the player's progress.
#include "map/level_button.hpp"

#include <cstdio>
#include <string>

#include "app/player_state.hpp"
#include "app/resource_path.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_atlas.hpp"
#include "level/level_classification.hpp"
#include "map/level_layer.hpp"

namespace {

// Shows one level icon according to the player's progress. The constructor looks up the child
// widgets once, and setLevel then redraws them whenever the icon gets another number. The button's
// tag carries the level number to getLevel. The level modes must be classified before setLevel
// runs, or the icons take the collect picture.
std::string iconPath(const char* format, int mode) {
  char path[128];
  std::snprintf(path, sizeof path, format, mode);
  return getResPath(path);
}

}  // namespace

LevelButton::LevelButton(eng::Node* node) : m_pNode(node) {
  if (!node) return;
  // A child that is absent or of another class gives null, so each use below tests its pointer.
  m_pButton = dynamic_cast<eng::ui::Button*>(node->getChildByName("btn"));
  m_pLabel = dynamic_cast<eng::ui::TextAtlas*>(node->getChildByName("label"));
  m_pStarSprite = dynamic_cast<eng::Sprite*>(node->getChildByName("star"));
}

void LevelButton::setListener(std::function<void(eng::ui::Widget*)> callback) {
  if (m_pButton) m_pButton->addClickEventListener(std::move(callback));
}

int LevelButton::getLevel() const { return m_pButton ? m_pButton->getTag() : 0; }

void LevelButton::setLevel(int level) {
  if (!m_pNode) return;
  // Also keeps level within range for the g_nLevelStars lookup below.
  if (level < 1 || level > MAX_LEVEL) {
    m_pNode->setVisible(false);
    return;
  }
  m_pNode->setVisible(true);

  const int mode = getLevelType(level);
  if (m_pButton) {
    m_pButton->loadTextures(iconPath("Glacey_res/pic/ui/level_select/level_icon/level_icon_%d.png", mode),
                            iconPath("Glacey_res/pic/ui/level_select/level_icon/level_icon_%d_down.png", mode),
                            iconPath("Glacey_res/pic/ui/level_select/level_icon/level_icon_%d_locked.png", mode));
  }

  if (level > g_nAvailableLevelIndex) {
    if (m_pButton) m_pButton->setEnabled(false);
    if (m_pLabel) m_pLabel->setVisible(false);
    if (m_pStarSprite) m_pStarSprite->setVisible(false);
  } else {
    if (m_pButton) {
      m_pButton->setEnabled(true);
      // Written only for an open level; a locked button keeps its earlier tag.
      m_pButton->setTag(level);
    }
    if (m_pLabel) {
      m_pLabel->setVisible(true);
      m_pLabel->setString(std::to_string(level));
    }
    if (m_pStarSprite) {
      const int stars = g_nLevelStars[level];
      if (stars >= 1) {
        char path[64];
        // Counts above 3 use the picture for three stars.
        std::snprintf(path, sizeof path, "Glacey_res/LevelUi/star%d.png", stars > 3 ? 3 : stars);
        m_pStarSprite->setTexture(getResPath(path));
        m_pStarSprite->setVisible(true);
      } else {
        m_pStarSprite->setVisible(false);
      }
    }
  }

  LevelLayer* map = LevelLayer::g_levellayer;
  // Only the icon of the newest open level moves the header, so relabelling the others leaves it
  // in place. Without a map nothing moves.
  if (level == g_nAvailableLevelIndex && map)
    map->moveHeaderTo(level, m_pNode->getPositionX(), map->m_nPendingAction != PENDING_NONE);
}
