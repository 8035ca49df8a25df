// The lesson catalogue and the stored list of lessons already shown.
#include "game/lessons.hpp"

#include "app/player_state.hpp"
#include "app/text_list.hpp"
#include "engine/tmx_map.hpp"
#include "level/booster_catalogue.hpp"
#include "level/candy_catalogue.hpp"

namespace {

// Both ends are included, so range(CANDY_CAKE_0, CANDY_CAKE_3) gives 25, 26, 27, 28. It relies on
// the enum keeping such pieces on consecutive numbers, and a `from` above `to` gives an empty
// list.
std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int t = from; t <= to; ++t) v.push_back(t);
  return v;
}

// Each colour owns three consecutive types (row, column, cross), so adding 3 * colour to the red
// pair reaches the same pair in the next colour: 7, 8, then 10, 11, up to 22, 23 for purple. The
// crosses in between (9, 12 and so on) are left out. Red row comes first, which makes it the
// picture piece of the lessons built from this list.
std::vector<int> stripes() {
  std::vector<int> v;
  for (int colour = 0; colour < 6; ++colour)
    for (int t : {CANDY_RED_ROW, CANDY_RED_COLUMN}) v.push_back(t + 3 * colour);
  return v;
}

// Picks the third type of each colour's group of three: 9, 12, 15, 18, 21, 24.
std::vector<int> crosses() {
  std::vector<int> v;
  for (int colour = 0; colour < 6; ++colour) v.push_back(CANDY_RED_CROSS + 3 * colour);
  return v;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// the pointers handed out by findLesson stay valid.
const std::vector<Lesson>& lessonCatalogue() {
  using T = LessonTarget;
  // A key is used both in a level's "teach" property and in the stored list of taught lessons.
  // Renaming one makes levels that name the old key report it as unknown, and a save holding the
  // old key no longer counts the lesson as shown. Keys must not contain a comma, because both
  // lists are split on it. "belts" and "channels" have no types, so check for an empty list before
  // reading the first one.
  static const std::vector<Lesson> lessons = {
      {"swap", "Swap two neighbouring candies to line up three of one colour.", T::Swap, {CANDY_RED}, ""},
      {"collect", "Clear the candies shown at the top before your moves run out.", T::Goal, {CANDY_BLUE}, ""},
      {"striped", "Four in a line make a striped candy: it clears a whole row or column.", T::Piece, stripes(),
       ""},
      {"cross", "An L or T of five makes a cross: it clears its row and its column.", T::Piece, crosses(), ""},
      {"rocket", "A square of four makes a rocket: it flies off to hit a goal.", T::Piece, {CANDY_ROCKET}, ""},
      {"wipe", "Five in a line make a colour wipe: swap it to clear every candy of that colour.", T::Piece,
       {CANDY_COLOR_WIPE}, ""},
      {"combo", "Swap two special candies with each other for a much bigger blast.", T::Piece,
       [] {
         // Stripes go in before crosses, giving 18 types with red row (7) at the front as the
         // picture piece.
         auto v = stripes();
         for (int t : crosses()) v.push_back(t);
         return v;
       }(),
       ""},
      {"ice", "Ice lies under candies: make a match on it to break it.", T::Piece, {CANDY_COVER_1}, ""},
      {"double_ice", "Thick ice needs two matches on it before it breaks.", T::Piece, {CANDY_COVER_2}, ""},
      {"cake", "Bring the cakes down to the marked bottom of the board.", T::Piece, range(CANDY_CAKE_0, CANDY_CAKE_3),
       ""},
      {"fish", "Fish are frozen under the ice: break all the ice over a fish to free it.", T::Piece,
       {CANDY_FISH_1, CANDY_FISH_2}, ""},
      {"boss", "The snow boss marks cells and throws pieces: collect its colours to beat it.", T::Goal,
       {CANDY_RED}, "Glacey_res/pic/snowman/snow_boss.png"},
      {"walls", "A wall stops candies and blasts; clear the cells on both sides to break it.", T::Piece,
       range(CANDY_WALL_RIGHT_1, CANDY_WALL_TOP_2), ""},
      {"steel_walls", "Steel walls never break: candies and blasts go around them.", T::Piece,
       {CANDY_WALL_RIGHT_FIXED, CANDY_WALL_TOP_FIXED}, ""},
      {"sandwich", "Each match beside a sandwich takes off one of its layers.", T::Piece,
       range(CANDY_SANDWICH_0, CANDY_SANDWICH_4), ""},
      {"nets", "A net holds a candy in place: match the candy to tear the net.", T::Piece,
       range(CANDY_MASK_1, CANDY_MASK_3), ""},
      {"locks", "Chained cells open once the lock has taken its count of candies of its colour.", T::Piece,
       range(CANDY_LOCK_RED, CANDY_LOCK_PURPLE), ""},
      {"chocolate", "Chocolate spreads after every move that does not hit it: match beside it.", T::Piece,
       {CANDY_CHOCOLATE}, ""},
      {"jewel_blocks", "A jewel block loses a layer with every match beside it.", T::Piece,
       range(CANDY_JEWEL_BLOCK_RED_1, CANDY_JEWEL_BLOCK_PURPLE_3), ""},
      {"pinata", "Hit a piñata three times and it bursts into candies of its colour.", T::Piece,
       range(CANDY_PINATA_RED_1, CANDY_PINATA_PURPLE_3), ""},
      {"candles", "Hit every candle to light it; once all are lit they burn out together.", T::Piece,
       {CANDY_CANDLE}, ""},
      {"belts", "Belts carry the candies on them one cell along after every move.", T::Piece, {},
       "Glacey_res/pic/jewels_common/12_conveyor_portal_right.png"},
      {"channels", "Candies fall through the holes that have a channel.", T::Piece, {}, ""},
      {"dead_weight", "A dead weight never matches: bring it down or blast it away.", T::Piece,
       {CANDY_DEAD_WEIGHT}, ""},
      {"rocket_pads", "Hit every pad to charge it; charged pads make the launcher fire.", T::Piece,
       range(CANDY_ROCKET_PAD, CANDY_ROCKET_PAD_CHARGED), ""},
      {"bees", "A bee nets the candies around it; break its honeycomb to send it away.", T::Piece,
       {CANDY_BEE, CANDY_HONEYCOMB}, ""},
      {"splitter", "Hit a splitter and it splits in two smaller ones.", T::Piece,
       range(CANDY_SPLITTER_1, CANDY_SPLITTER_2 + 1), ""},
      {"hammer", "The hammer breaks one piece: tap it, then the piece.", T::Booster, {BOOSTER_HAMMER}, ""},
      {"bomb", "The bomb breaks the nine cells around a piece you tap.", T::Booster, {BOOSTER_BOMB}, ""},
      {"shovel", "The shovel sweeps a row clear to its right edge.", T::Booster, {BOOSTER_SHOVEL}, ""},
      {"rainbow", "The rainbow clears every candy of the colour you tap.", T::Booster, {BOOSTER_RAINBOW}, ""},
      {"more_moves", "The ice cream gives five more moves: tap it, then tap the board.", T::Booster, {BOOSTER_MOVES}, ""},
  };
  return lessons;
}

// Compares the text of the keys exactly, including case, and returns a pointer into the static
// table, which the caller must not delete. Null means the key is not in the catalogue.
const Lesson* findLesson(const std::string& key) {
  for (const Lesson& l : lessonCatalogue())
    if (key == l.key) return &l;
  return nullptr;
}

// Keeps the level's order and any repeated keys, and does not look at what was already taught;
// that is lessonTaught's job. For "swap, ice ,foo" it returns swap and ice and adds foo to
// `unknown`.
std::vector<std::string> lessonsOfLevel(const eng::TmxMap& map, std::vector<std::string>* unknown) {
  std::vector<std::string> keys;
  for (const auto& item : componentsSeparatedByString(map.property("teach"), ",")) {
    // A copy, because the trimming below edits it. Spaces are the one kind of padding removed; a
    // tab would stay in the key and make it unknown.
    std::string key = item;
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    while (!key.empty() && key.back() == ' ') key.pop_back();
    // A doubled or trailing comma leaves an empty item, which is skipped instead of being reported
    // as unknown.
    if (key.empty()) continue;
    // With no `unknown` list given, a key missing from the catalogue is dropped silently. The list
    // is appended to, not cleared first.
    if (findLesson(key)) keys.push_back(key);
    else if (unknown) unknown->push_back(key);
  }
  return keys;
}

// Compares whole items, not a substring of the stored text: "double_ice," contains "ice", yet it
// must not count the "ice" lesson as shown.
bool lessonTaught(const std::string& key) {
  for (const auto& k : componentsSeparatedByString(g_strTaughtLessons, ","))
    if (k == key) return true;
  return false;
}

// Each key is stored with a comma after it, so the text grows from "swap," to "swap,ice,". The
// lookup first keeps a repeated call from adding the key twice. This changes the text in memory;
// the key itself is not checked against the catalogue.
void markLessonTaught(const std::string& key) {
  if (!lessonTaught(key)) g_strTaughtLessons += key + ",";
}
