// Every data file the game opens by name must be in res/, and pictures
// whose parts or placement the code fixes must have the matching size.
// Files still being made are listed as pending below; switch a prefix to
// kRequired once its files are committed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image_header.hpp"

namespace fs = std::filesystem;
using assets_test::readImageSize;

namespace {

// A missing or empty kRequired file fails RequiredFilesExist; a missing kPending one only adds to
// the count that test prints.
enum class Status { kRequired, kPending };

struct Category {
  const char* prefix;  // the longest matching prefix decides
  Status status;
};

// Which groups of the named files must exist now.
const Category kCategories[] = {
    {"Glacey_res/pic/ui/", Status::kRequired},
    {"Glacey_res/LevelUi/star", Status::kRequired},
    {"Glacey_res/LevelUi/LevelSelectScene.csb", Status::kRequired},
    {"Glacey_res/fonts/", Status::kRequired},
    {"Glacey_res/pic_bg/", Status::kRequired},
    {"Glacey_res/pic_bg_1/", Status::kRequired},
    {"Glacey_res/pic_particle/", Status::kRequired},
    {"Glacey_res/pic/jewels_common/", Status::kRequired},
    {"Glacey_res/pic/effect/", Status::kRequired},
    {"Glacey_res/pic/snowman/", Status::kRequired},
    {"Glacey_res/pic/armature/", Status::kRequired},
    {"Glacey_res/sounds/", Status::kRequired},
    {"Glacey_res/music/", Status::kRequired},
    {"Glacey_res/levels/", Status::kPending},  // see kLevelsRequiredUpTo
    {"ani/", Status::kRequired},
    {"", Status::kRequired},  // the dialog layouts at the resource root
};

// Level files 1..kLevelsRequiredUpTo are required; higher ones follow the
// "Glacey_res/levels/" row above.
constexpr int kLevelsRequiredUpTo = 300;

// Returns N for "Glacey_res/levels/N.tmx" with N all digits, and -1 for every other name, so
// "Glacey_res/levels/12.tmx" gives 12. statusOf treats -1 as "not a level" and goes to the prefix
// table.
int levelNumber(const std::string& name) {
  const std::string pre = "Glacey_res/levels/";
  // The 5 is one character of stem plus the four of ".tmx". Sizes are unsigned, so without this
  // check the subtraction below would wrap on a shorter name.
  if (name.rfind(pre, 0) != 0 || name.size() < pre.size() + 5) return -1;
  std::string stem = name.substr(pre.size(), name.size() - pre.size() - 4);
  if (name.compare(name.size() - 4, 4, ".tmx") != 0 || stem.empty() ||
      stem.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  // Only digits get this far, so leading zeros are accepted ("007" is 7), while a number too large
  // for an int makes stoi throw.
  return std::stoi(stem);
}

// The level range is tested before the table and wins over it: level 300 is required, while level
// 301 and level 0 take the status of the "Glacey_res/levels/" row.
Status statusOf(const std::string& name) {
  int level = levelNumber(name);
  if (level >= 1 && level <= kLevelsRequiredUpTo) return Status::kRequired;
  const Category* best = nullptr;
  for (const Category& c : kCategories) {
    std::string p = c.prefix;
    // rfind with position 0 is a starts-with test. The comparison is strict, so the order of the
    // rows matters only for equal prefixes, where the first one wins. The empty prefix matches
    // every name and loses to any other match.
    if (name.rfind(p, 0) == 0 && (!best || p.size() > std::string(best->prefix).size())) best = &c;
  }
  // The "" row always matches, so the fallback counts only if that row is taken out of the table.
  return best ? best->status : Status::kPending;
}

// A list that cannot be opened gives an empty vector and no error; ListIsReadable is the test that
// notices.
std::vector<std::string> namedFiles() {
  std::ifstream in(std::string(GLACEY_SOURCE_DIR) + "/tests/assets/named_files.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    // getline removes only the line feed. A carriage return left by CRLF line ends would become
    // part of the file name, so it goes before the blank-line check, which then skips empty CRLF
    // lines too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') out.push_back(line);
  }
  return out;
}

std::string res(const std::string& rel) { return std::string(GLACEY_RES_DIR) + "/" + rel; }

TEST(NamedFiles, ListIsReadable) {
  auto files = namedFiles();
  // An empty or shortened list would give the loops in the other tests little or nothing to check,
  // and they could pass.
  ASSERT_GT(files.size(), 700u) << "tests/assets/named_files.txt missing or cut short";
  for (const auto& f : files) {
    EXPECT_EQ(f.find(".."), std::string::npos) << f;
    // namedFiles drops empty lines, so front() has a character to read. The names must be relative
    // because res() puts the resource directory and a slash before them.
    EXPECT_NE(f.front(), '/') << f;
  }
}

TEST(NamedFiles, RequiredFilesExist) {
  int required = 0, pendingMissing = 0;
  for (const auto& f : namedFiles()) {
    // The order matters: file_size throws for a path that does not exist, so is_regular_file has
    // to come first. An empty file counts as missing.
    bool present = fs::is_regular_file(res(f)) && fs::file_size(res(f)) > 0;
    if (statusOf(f) == Status::kRequired) {
      ++required;
      EXPECT_TRUE(present) << "missing or empty: res/" << f;
    } else if (!present) {
      ++pendingMissing;
    }
  }
  EXPECT_GT(required, 0);
  std::printf("named files: %d required, %d pending and not there yet\n", required, pendingMissing);
}

// Missing pictures are skipped here, since RequiredFilesExist already reports the required ones. A
// pending picture is checked as soon as it is there.
TEST(NamedFiles, PresentPicturesAreReadable) {
  for (const auto& f : namedFiles()) {
    // The length check keeps size() - 4 from wrapping. The comparison is case-sensitive, so ".PNG"
    // is not taken for a picture.
    bool picture = f.size() > 4 && (f.compare(f.size() - 4, 4, ".png") == 0 || f.compare(f.size() - 4, 4, ".jpg") == 0);
    if (!picture || !fs::is_regular_file(res(f))) continue;
    auto s = readImageSize(res(f));
    EXPECT_TRUE(s.ok) << "res/" << f << ": " << s.error;
    EXPECT_GT(s.width, 0u) << f;
    EXPECT_GT(s.height, 0u) << f;
  }
}

struct SizeRule {
  const char* path;  // under res/
  uint32_t width;
  uint32_t height;
  // kExact compares both sides for equality and kAtLeast takes both as minimums. kGlyphRow wants
  // the exact height but lets the row be longer than width.
  enum { kExact, kAtLeast, kGlyphRow } kind;
  const char* why;
};

// Sizes the game's code depends on.
const SizeRule kSizeRules[] = {
    {"Glacey_res/fonts/score_white_black.png", 32 * 11, 45, SizeRule::kGlyphRow,
     "digit atlas of 32 x 45 glyphs from '0' up to ':' (the star box writes \":%d\")"},
    {"Glacey_res/fonts/level_no.png", 30 * 10, 40, SizeRule::kGlyphRow,
     "level-number atlas of 30 x 40 glyphs from '0', as the map layout uses it"},
    {"Glacey_res/pic/ui/widgets/star_back.png", 98, 55, SizeRule::kAtLeast,
     "the star bar cuts the rectangle (55, 0, 43, 55)"},
    {"Glacey_res/pic_bg_1/level_bg_common.png", 289, 512, SizeRule::kAtLeast,
     "scaled by 1151 / 512 it must cover the 648 x 1151 screen"},
    {"Glacey_res/pic/ui/dialog/start_bg.png", 295, 524, SizeRule::kAtLeast,
     "scaled 2.2 it is the loading screen's backdrop"},
    {"icon/glacey.png", 256, 256, SizeRule::kExact, "desktop entry icon"},
};

TEST(PictureSizes, MatchWhatTheCodeCuts) {
  for (const SizeRule& r : kSizeRules) {
    SCOPED_TRACE(std::string(r.path) + ": " + r.why);
    auto s = readImageSize(res(r.path));
    // An ASSERT leaves the whole test, so the first unreadable picture also skips the rules after
    // it and the two remainder checks below the loop.
    ASSERT_TRUE(s.ok) << s.error;
    switch (r.kind) {
      case SizeRule::kExact:
        EXPECT_EQ(s.width, r.width);
        EXPECT_EQ(s.height, r.height);
        break;
      case SizeRule::kAtLeast:
        EXPECT_GE(s.width, r.width);
        EXPECT_GE(s.height, r.height);
        break;
      case SizeRule::kGlyphRow: {
        // r.width is glyph width x glyph count; the glyph width is r.width / count
        EXPECT_EQ(s.height, r.height);
        // More glyphs may follow the needed ones. For the score atlas the minimum is 352: 384
        // holds twelve glyphs and passes, while 360 passes here but fails the remainder check
        // after the loop.
        EXPECT_GE(s.width, r.width);
        break;
      }
    }
  }
  // Both atlases are in kSizeRules, so reaching this point means they could be read. That matters
  // because a width of 0 would pass the remainder check.
  auto score = readImageSize(res("Glacey_res/fonts/score_white_black.png"));
  EXPECT_EQ(score.width % 32, 0u) << "score atlas width is not a whole number of 32-unit glyphs";
  auto level = readImageSize(res("Glacey_res/fonts/level_no.png"));
  EXPECT_EQ(level.width % 30, 0u) << "level atlas width is not a whole number of 30-unit glyphs";
}

TEST(PictureSizes, InterfacePicturesMatchTheirGeneratorTable) {
  // assets-src/ui/sizes.tsv is written with the pictures; layouts are laid
  // out against it, so a stale or hand-edited picture shows up here
  std::ifstream in(std::string(GLACEY_SOURCE_DIR) + "/assets-src/ui/sizes.tsv");
  ASSERT_TRUE(in) << "assets-src/ui/sizes.tsv missing";
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // With no tab at all, a is npos and a + 1 wraps to 0; the second search then finds nothing
    // either, so the one check on b covers both missing tabs.
    size_t a = line.find('\t'), b = line.find('\t', a + 1);
    ASSERT_NE(b, std::string::npos) << "bad row: " << line;
    std::string path = line.substr(0, a);
    uint32_t w = static_cast<uint32_t>(std::stoul(line.substr(a + 1, b - a - 1)));
    // stoul stops at the first character that is not a digit, so a carriage return or a further
    // column after the height does no harm. A field that does not start with a number throws and
    // fails the test.
    uint32_t h = static_cast<uint32_t>(std::stoul(line.substr(b + 1)));
    auto s = readImageSize(res(path));
    EXPECT_TRUE(s.ok) << path << ": " << s.error;
    EXPECT_EQ(s.width, w) << path;
    EXPECT_EQ(s.height, h) << path;
    ++rows;
  }
  // Catches a table that opens but holds only a few rows, which the loop alone would accept.
  EXPECT_GT(rows, 100);
}

TEST(PictureSizes, TitleRibbonPiecesShareOneHeight) {
  // laid side by side and scaled alike, so a different height shows a step
  const std::string dir = "Glacey_res/pic/ui/dialog/";
  auto l = readImageSize(res(dir + "title_left.png"));
  auto c = readImageSize(res(dir + "title_center.png"));
  auto r = readImageSize(res(dir + "title_right.png"));
  ASSERT_TRUE(l.ok && c.ok && r.ok);
  EXPECT_EQ(l.height, c.height);
  EXPECT_EQ(r.height, c.height);
  // The two end pieces must also be equally wide; the width of the centre piece is free.
  EXPECT_EQ(l.width, r.width);
}

TEST(Font, IsAnOpenTypeOrTrueTypeFile) {
  std::ifstream in(res("Glacey_res/fonts/Cooper Black.ttf"), std::ios::binary);
  ASSERT_TRUE(in);
  // Zeroed first, so an empty file leaves four zero bytes, which match neither signature below.
  unsigned char tag[4] = {};
  in.read(reinterpret_cast<char*>(tag), 4);
  // "OTTO" opens an OpenType font with CFF outlines, and the bytes 0, 1, 0, 0 open one with
  // TrueType outlines.
  bool otto = tag[0] == 'O' && tag[1] == 'T' && tag[2] == 'T' && tag[3] == 'O';
  bool ttf = tag[0] == 0 && tag[1] == 1 && tag[2] == 0 && tag[3] == 0;
  EXPECT_TRUE(otto || ttf);
  EXPECT_TRUE(fs::is_regular_file(res("Glacey_res/fonts/Cooper Black.LICENSE.txt")));
}

// The header reader itself, on small hand-made files.
struct HeaderCase {
  const char* name;
  std::vector<unsigned char> bytes;
  bool ok;
  uint32_t width, height;
};

TEST(ImageHeader, ReadsPngAndJpegAndRejectsOthers) {
  // The sizes are big-endian: 0x012C is 300 in the PNG case. The JPEG frame gives the height
  // first, 0x0708 = 1800, then the width, 0x0288 = 648. A JPEG segment length counts its own two
  // bytes, so 0 is never valid and must be refused.
  const std::vector<HeaderCase> cases = {
      {"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 0x2C, 0, 0, 0, 45},
       true, 300, 45},
      {"png without IHDR", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'D', 'A', 'T', 0, 0, 0, 1, 0, 0, 0, 1},
       false, 0, 0},
      // SOI, an APP0 segment of length 4, then SOF0: height 1800, width 648
      {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0x07, 0x08, 0x02, 0x88, 3, 0, 0, 0},
       true, 648, 1800},
      {"jpeg cut before its frame", {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0}, false, 0, 0},
      {"jpeg with a zero segment length", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0}, false, 0, 0},
      {"text", {'h', 'e', 'l', 'l', 'o'}, false, 0, 0},
  };
  const fs::path tmp = fs::temp_directory_path() / "glacey_assets_header_case.bin";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the stream, so that the bytes are on disk before readImageSize
      // opens the file. Truncating keeps the tail of a longer earlier case out of a shorter one.
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    }
    auto s = readImageSize(tmp.string());
    EXPECT_EQ(s.ok, c.ok) << s.error;
    if (c.ok) {
      EXPECT_EQ(s.width, c.width);
      EXPECT_EQ(s.height, c.height);
    }
  }
  fs::remove(tmp);
}

}  // namespace
