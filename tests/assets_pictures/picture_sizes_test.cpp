// The board code cuts fixed rectangles and frame grids out of these
// pictures; a regenerated picture of another size would show wrong parts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct PngSize {
  bool ok = false;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Works on the first 24 bytes alone: the 8-byte signature, the chunk length, the name IHDR at 12,
// the width at 16 and the height at 20. Any failure returns the default value with ok false and
// both sizes 0.
PngSize readPngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // Asking for all 24 bytes at once makes a missing file and one cut short fail in the same way.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSig[i]) return {};
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return {};
  // PNG stores numbers with the high byte first: 0, 0, 2, 0 gives 2 x 256 = 512. The casts come
  // before the shifts because a byte would otherwise be promoted to a signed int, which a shift by
  // 24 can overflow.
  auto be32 = [&](int at) {
    return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
           (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]);
  };
  return {true, be32(16), be32(20)};
}

std::string pic(const std::string& rel) { return std::string(GLACEY_RES_DIR) + "/Glacey_res/pic/" + rel; }

struct Expect {
  const char* path;
  uint32_t width;
  uint32_t height;
  bool exact;  // false: at least this size (the rectangles fit inside)
};

TEST(BoardPictures, SheetsHoldTheRectanglesTheCodeCuts) {
  // The sizes follow from the frame grids. star_achieve has ten 80-pixel frames, five per row, so
  // it is 5 x 80 = 400 wide and 2 x 80 = 160 high. A change to a frame grid in the board code
  // needs the same change here.
  const Expect cases[] = {
      {"effect/jewel_effect.png", 192, 128, true},        // 3 x 2 frames of 64
      {"effect/colorwipe_ani.png", 512, 128, true},       // 4 frames of 128 in a row
      {"effect/star_achieve.png", 400, 160, true},        // 10 frames of 80, five per row
      {"effect/snow_effect.png", 512, 256, true},         // 8 frames of 128, four per row
      {"effect/lock_pieces.png", 64, 64, true},           // 2 x 2 of 32
      {"effect/wall_fragments.png", 64, 64, true},
      {"effect/choco_sandwich_pieces.png", 64, 64, true},
      {"effect/splitter_fragments.png", 64, 64, true},
      {"effect/sandwich_pieces.png", 128, 128, true},     // 2 x 2 of 64
      {"effect/deadweight_fragments.png", 128, 128, true},
      {"effect/ice_fragments.png", 256, 256, true},       // 2 x 2 of 128
      {"effect/jewel_block_fragments.png", 128, 128, true},
      {"effect/explo_eff_circle.png", 255, 255, false},   // 3 x 3 of 85
      {"effect/explo_eff_piece.png", 128, 192, false},    // 4 x 6 of 32
      {"effect/candle_effect.png", 64, 64, false},        // flame 32 x 64, glow 32 x 32
      {"effect/spreadsheet_effect.png", 257, 174, false},
      {"effect/shovel/a_001.png", 143, 135, false},
      {"effect/shovel/a_0010.png", 143, 135, false},
      {"jewels_common/rocketpad.png", 252, 244, false},
      {"snowman/blood_bar_1.png", 210, 24, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const PngSize s = readPngSize(pic(c.path));
    // Stops at the first bad picture, because comparing the zero sizes of a failed read would only
    // add noise.
    ASSERT_TRUE(s.ok) << "missing or not a PNG";
    if (c.exact) {
      EXPECT_EQ(s.width, c.width);
      EXPECT_EQ(s.height, c.height);
    } else {
      EXPECT_GE(s.width, c.width);
      EXPECT_GE(s.height, c.height);
    }
  }
}

// Builds the names first and then holds every picture to the same size. The loops must follow the
// numbering of the files, which starts at 0 for some groups and at 1 for others.
TEST(BoardPictures, CatalogueImagesAreOneCell) {
  // pieces show the texture rectangle (0, 0, 128, 128) of their image
  std::vector<std::string> names = {"rocket", "jewel_colorwipe", "block_candle_0", "lock_back",
                                    "97_spreadable", "98_deadweight", "honeycomb", "bee"};
  // Each index from 0 to 5 adds eight names: one jewel, one lock, three pinatas and three jewel
  // blocks, 48 in all.
  for (int c = 0; c < 6; ++c) {
    names.push_back("jewel_" + std::to_string(c));
    names.push_back("lock_" + std::to_string(c));
    for (int s = 1; s <= 3; ++s) {
      names.push_back("pinata_" + std::to_string(c) + "_" + std::to_string(s));
      names.push_back("jewel_block_" + std::to_string(c) + "_" + std::to_string(s));
    }
  }
  for (int i = 0; i < 4; ++i) names.push_back("cake_" + std::to_string(i));
  for (int i = 0; i < 5; ++i) names.push_back("jewel_sandwich_" + std::to_string(i));
  // These two groups count from 1 to 3, unlike the cakes and sandwiches above, which start at 0.
  for (int i = 1; i <= 3; ++i) {
    names.push_back("block_mask_trapped" + std::to_string(i));
    names.push_back("splitter_" + std::to_string(i));
  }
  for (const char* w : {"wall_right_1", "wall_right_2", "wall_right_permanent", "wall_top_1",
                        "wall_top_2", "wall_top_permanent", "block_cover_0", "block_cover_1"})
    names.push_back(w);
  for (const auto& n : names) {
    SCOPED_TRACE(n);
    const PngSize s = readPngSize(pic("jewels_common/" + n + ".png"));
    ASSERT_TRUE(s.ok) << "missing or not a PNG";
    // Equality is needed in both directions: a larger image would show only a part of itself
    // through the fixed rectangle, and a smaller one would not fill it.
    EXPECT_EQ(s.width, 128u);
    EXPECT_EQ(s.height, 128u);
  }
}

}  // namespace
