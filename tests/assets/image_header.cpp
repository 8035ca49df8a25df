/*
 * Finds the pixel size of a PNG or JPEG from its leading bytes without decoding the picture.
 * readImageSize() loads the front of the file, tells the format by its signature and passes the
 * bytes to the matching parser. Each failure comes back as a result marked false with a reason.
 */
#include "image_header.hpp"

#include <array>
#include <fstream>
#include <vector>

namespace assets_test {
namespace {

// Joins n bytes, highest first: 01 02 gives 258. The caller checks the bounds, and n may be at
// most 4.
uint32_t be(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

ImageSize fail(std::string why) { return {false, 0, 0, std::move(why)}; }

// The chunk type follows the 8-byte signature and a 4-byte length; width and height come next,
// ending at byte 24.
ImageSize pngSize(const std::vector<unsigned char>& d) {
  if (d.size() < 24 || d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R')
    return fail("PNG without an IHDR chunk first");
  return {true, be(&d[16], 4), be(&d[20], 4), {}};
}

// Walks the JPEG segments up to the first start-of-frame marker.
ImageSize jpegSize(const std::vector<unsigned char>& d) {
  // Skips the two-byte start-of-image marker.
  size_t i = 2;
  while (i + 4 <= d.size()) {
    if (d[i] != 0xFF) return fail("JPEG segment does not start with 0xFF");
    unsigned char marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    uint32_t len = be(&d[i + 2], 2);
    // C4, C8 and CC lie in this range but are not frame headers.
    bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (i + 9 > d.size()) return fail("JPEG frame header cut short");
      // Height is stored before width, after the one-byte sample precision.
      return {true, be(&d[i + 7], 2), be(&d[i + 5], 2), {}};
    }
    if (len < 2) return fail("JPEG segment with a length below 2");
    // The length counts its own two bytes but not the marker: 16 at offset 2 leads to offset 20.
    i += 2 + len;
  }
  return fail("JPEG without a frame header");
}

}  // namespace

ImageSize readImageSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open");
  // headers sit at the front; a megabyte covers any metadata before a JPEG frame
  std::vector<unsigned char> d(1 << 20);
  in.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()));
  // Files shorter than the buffer are normal, so only the bytes actually read are kept.
  d.resize(static_cast<size_t>(in.gcount()));
  static const std::array<unsigned char, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (d.size() >= 8 && std::equal(kPng.begin(), kPng.end(), d.begin())) return pngSize(d);
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return jpegSize(d);
  return fail("neither PNG nor JPEG");
}

}  // namespace assets_test
