#pragma once
// LessonOverlay: the lessons of a level shown one after the other over the
// game screen: a veil, a bubble with the lesson's picture and sentence, and a
// hand pointing at the thing on the board. A tap shows the next lesson; Skip
// closes them all. A swap lesson lets touches through to the board and ends
// when the player has made a swap (the one its hand shows, or another).
#include <functional>
#include <vector>

#include "engine/layer.hpp"
#include "engine/vec2.hpp"

namespace eng {
class Node;
}

struct LessonStep {
  const struct Lesson* lesson = nullptr;
  bool pointed = false;  // the hand has somewhere to point
  eng::Vec2 at;          // in the overlay's space
  eng::Vec2 to;          // swap lessons: where the piece goes
  float cellSize = 0;    // swap lessons: the board cell in the overlay's space
};

class LessonOverlay : public eng::Layer {
public:
  // `onShown` runs as each lesson appears (the game marks it taught); the
  // overlay removes itself after the last.
  static eng::Ref<LessonOverlay> create(std::vector<LessonStep> steps, std::function<void(const Lesson&)> onShown);
  bool init(std::vector<LessonStep> steps, std::function<void(const Lesson&)> onShown);

  // The game screen tells the overlay a move was made (a swap lesson ends).
  void moveMade();
  void skip();
  void next();
  int shownIndex() const { return m_index; }
  // The lesson on show and where its hand points (null when none is shown).
  const LessonStep* shownStep() const {
    return m_index >= 0 && m_index < static_cast<int>(m_steps.size()) ? &m_steps[m_index] : nullptr;
  }
  // Where the Skip text of the lesson on show is, in the overlay's space.
  eng::Vec2 skipPosition() const { return m_skipAt; }

  bool onTouchBegan(eng::Touch* touch) override;
  void onTouchEnded(eng::Touch* touch) override;

private:
  void show();
  bool passesToBoard(eng::Vec2 p) const;
  bool onSkip(eng::Vec2 p) const;

  std::vector<LessonStep> m_steps;
  std::function<void(const Lesson&)> m_onShown;
  int m_index = -1;
  eng::Node* m_content = nullptr;
  eng::Vec2 m_skipAt;
};
