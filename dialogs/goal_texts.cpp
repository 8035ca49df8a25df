// Goal pieces by name, and the "N more ..." texts of open goals.
#include "dialogs/goal_texts.hpp"

#include "level/candy_catalogue.hpp"

namespace {
// Turns goal types and counts into short English phrases. nameOf() maps a type to a singular and a
// plural, goalPieceName() picks one by count, goalMissingText() puts the number in front, and
// missingGoalsText() joins the phrases or gives the single boss line. Nothing here keeps state,
// and goals with a count below 1 add no text.
struct Name {
  const char* one;
  const char* many;
};

// Stages and variants of one piece share a name, so a goal reads the same whichever of them it
// counts. The pointers refer to string literals and stay valid after the return.
Name nameOf(int type) {
  switch (type) {
    case CANDY_RED: return {"red candy", "red candies"};
    case CANDY_YELLOW: return {"yellow candy", "yellow candies"};
    case CANDY_BLUE: return {"blue candy", "blue candies"};
    case CANDY_ORANGE: return {"orange candy", "orange candies"};
    case CANDY_GREEN: return {"green candy", "green candies"};
    case CANDY_PURPLE: return {"purple candy", "purple candies"};
    case CANDY_CAKE_0: case CANDY_CAKE_1: case CANDY_CAKE_2: case CANDY_CAKE_3: return {"cake", "cakes"};
    case CANDY_SANDWICH_0: return {"sandwich", "sandwiches"};
    case CANDY_CANDLE: case CANDY_CANDLE_LIT: return {"candle", "candles"};
    case CANDY_COVER_1: case CANDY_COVER_2: return {"ice", "ice"};
    case CANDY_FISH_1: case CANDY_FISH_2: return {"fish", "fish"};
    case CANDY_MASK_1: case CANDY_MASK_2: case CANDY_MASK_3: return {"trap", "traps"};
    case CANDY_CHOCOLATE: return {"chocolate", "chocolates"};
    case CANDY_HONEYCOMB: return {"honeycomb", "honeycombs"};
    default: return {"piece", "pieces"};
  }
}
}  // namespace

std::string goalPieceName(int type, int count) {
  const Name name = nameOf(type);
  return count == 1 ? name.one : name.many;
}

std::string goalMissingText(const GoalLeft& goal) {
  if (goal.count < 1) return "";
  return std::to_string(goal.count) + " more " + goalPieceName(goal.type, goal.count);
}

std::string missingGoalsText(const std::vector<GoalLeft>& open, bool boss) {
  std::vector<std::string> parts;
  for (const auto& goal : open) {
    // Met goals are skipped before the boss test, so on a boss level with counts 0 and 7 the
    // second goal supplies the number.
    if (goal.count < 1) continue;
    if (boss) {
      // Every delivery counts for all of a boss level's goals: one count.
      return std::to_string(goal.count) + (goal.count == 1 ? " more hit" : " more hits") + " to beat the boss";
    }
    parts.push_back(goalMissingText(goal));
  }
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    // With three parts, i = 1 gets a comma and i = 2, where i + 1 equals the size, gets " and ";
    // two parts get " and " alone.
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}
