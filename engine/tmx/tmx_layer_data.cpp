// Layer data decoders: CSV, base64 and the three compressions Tiled writes.
#include "tmx_layer_data.hpp"

#include <zlib.h>
#include <zstd.h>

#include <charconv>

namespace eng::tmx {
namespace {

// Turns the text of a tile layer into 32-bit tile ids and checks that exactly the expected number
// comes out. decodeCsv parses the numbers directly. decodeBase64 passes the text through
// base64Decode, then through inflateBytes or zstdBytes when a compression is named, and builds
// each id from four bytes. Failures travel up as a false return with a message in error, and the
// layer size bounds the decompression buffers.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Appends to bytes without clearing it, so the caller passes an empty string. For AQI= the values
// 0 and 16 complete byte 1, the value 8 completes byte 2, and the two bits left over are dropped.
bool base64Decode(std::string_view text, std::string& bytes, std::string& error) {
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = base64Value(c);
    // After the first = only whitespace and further = signs may follow.
    if (v < 0 || padding) {
      error = "invalid base64 data";
      return false;
    }
    // Older bits may fall off the top of acc, since at most the low 12 are still pending here.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

// zlib and gzip streams (inflate detects which from the header).
bool inflateBytes(const std::string& in, size_t expectedBytes, std::string& out, std::string& error) {
  z_stream zs{};
  // Window bits of 15 accept the largest window, and adding 32 turns on the zlib/gzip header
  // detection.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {
    error = "cannot start zlib";
    return false;
  }
  out.assign(expectedBytes, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  // The buffer already has the full layer size, so a single Z_FINISH call must reach Z_STREAM_END
  // to count as success.
  int rc = inflate(&zs, Z_FINISH);
  size_t produced = zs.total_out;
  // Z_BUF_ERROR with no room left means the stream holds more than the layer.
  bool tooLong = (rc == Z_BUF_ERROR || rc == Z_OK) && zs.avail_out == 0 && zs.avail_in > 0;
  inflateEnd(&zs);
  if (tooLong) {
    error = "compressed layer data holds more tiles than the layer size";
    return false;
  }
  if (rc != Z_STREAM_END) {
    error = "corrupt compressed layer data (zlib/gzip)";
    return false;
  }
  out.resize(produced);
  return true;
}

bool zstdBytes(const std::string& in, size_t expectedBytes, std::string& out, std::string& error) {
  out.assign(expectedBytes + 1, '\0');  // one spare byte reveals overlong data
  size_t rc = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
  if (ZSTD_isError(rc)) {
    error = std::string("corrupt compressed layer data (zstd: ") + ZSTD_getErrorName(rc) + ")";
    return false;
  }
  // Data that is short, or one byte too long, passes here and is rejected by the size check in
  // decodeBase64.
  out.resize(rc);
  return true;
}

}  // namespace

// Only commas separate items; a line break alone does not. One trailing comma is accepted, but an
// empty item between two commas is an error. On failure out may hold the ids read so far.
bool decodeCsv(std::string_view text, size_t expected, std::vector<uint32_t>& out, std::string& error) {
  out.clear();
  out.reserve(expected);
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    size_t start = i;
    while (i < text.size() && text[i] != ',') ++i;
    std::string_view item = text.substr(start, i - start);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\n' || item.back() == '\r' || item.back() == '\t'))
      item.remove_suffix(1);
    uint32_t gid = 0;
    // from_chars fails on a sign or a value above 32 bits, and the end check below rejects
    // leftovers such as the x in 12x.
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), gid);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size()) {
      error = "CSV layer data item '" + std::string(item.substr(0, 20)) + "' is not a tile id";
      return false;
    }
    out.push_back(gid);
    if (out.size() > expected) {
      error = "CSV layer data holds more than " + std::to_string(expected) + " tiles";
      return false;
    }
    if (i < text.size()) ++i;  // the comma
  }
  if (out.size() != expected) {
    error = "CSV layer data holds " + std::to_string(out.size()) + " tiles, expected " + std::to_string(expected);
    return false;
  }
  return true;
}

bool decodeBase64(std::string_view text, std::string_view compression, size_t expected,
                  std::vector<uint32_t>& out, std::string& error) {
  std::string raw;
  if (!base64Decode(text, raw, error)) return false;
  std::string bytes;
  const size_t expectedBytes = expected * 4;
  if (compression.empty()) {
    bytes = std::move(raw);
  } else if (compression == "zlib" || compression == "gzip") {
    if (!inflateBytes(raw, expectedBytes, bytes, error)) return false;
  } else if (compression == "zstd") {
    if (!zstdBytes(raw, expectedBytes, bytes, error)) return false;
  } else {
    error = "unsupported layer compression '" + std::string(compression) + "'";
    return false;
  }
  // The loop below reads expected * 4 bytes without further checks, so the size must match exactly
  // first.
  if (bytes.size() != expectedBytes) {
    error = "layer data holds " + std::to_string(bytes.size()) + " bytes, expected " +
            std::to_string(expectedBytes) + " (" + std::to_string(expected) + " tiles)";
    return false;
  }
  out.resize(expected);
  for (size_t t = 0; t < expected; ++t) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + t * 4);
    // The ids are stored little-endian; joining them byte by byte works on any host. Bytes 05 00
    // 00 80 give 0x80000005.
    out[t] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  return true;
}

}  // namespace eng::tmx
