#pragma once
// Lessons: the one-sentence explanation of a mechanic shown the first time a
// level teaches it. A level names what it teaches in its "teach" property
// (keys separated by ","); each lesson is shown once per save.
#include <string>
#include <vector>

namespace eng {
class TmxMap;
}

// What a lesson's hand points at on the game screen.
enum class LessonTarget {
  Swap,     // the board's first good swap: the hand drags the piece
  Piece,    // the first cell holding one of `types`
  Goal,     // the goal panel
  Booster,  // booster button `types[0]`
};

struct Lesson {
  const char* key;
  const char* sentence;
  LessonTarget target;
  std::vector<int> types;  // pieces (Piece), the booster number (Booster), the picture's piece otherwise
  const char* picture;     // "" = the picture of the first of `types`
};

const std::vector<Lesson>& lessonCatalogue();
const Lesson* findLesson(const std::string& key);

// The keys in a level's "teach" property, in order; unknown keys are
// reported in `unknown` and left out.
std::vector<std::string> lessonsOfLevel(const eng::TmxMap& map, std::vector<std::string>* unknown = nullptr);

// Stored state (g_strTaughtLessons): whether `key` was shown, and marking it.
bool lessonTaught(const std::string& key);
void markLessonTaught(const std::string& key);
