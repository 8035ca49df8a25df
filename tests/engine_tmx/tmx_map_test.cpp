// TMX reader: a file saved by Tiled, every layer encoding, lookups, and
// malformed maps that must fail with a message naming the file.
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tmx_map.hpp"

using eng::TmxMap;

namespace {

// The folder comes from the build as a string literal. The tests append "/" and a name, so it is
// expected without a trailing slash.
const std::string kData = TMX_DATA_DIR;

// gids of a 3 x 2 layer, with flip bits on two of them
const std::vector<uint32_t> kRaw = {1, 2, 0x80000003u, 0, 4, 0x40000001u};
// kRaw with the top bits cleared: 0x80000003 becomes 3 with a horizontal flip at column 2, row 0,
// and 0x40000001 becomes 1 with a vertical flip at column 2, row 1. The ids stay within 1 to 4,
// the range of the tileset in mapXml.
const std::vector<uint32_t> kGids = {1, 2, 3, 0, 4, 1};

// Packs three bytes into 24 bits and emits four letters of six bits each. The bytes 01 00 00 give
// the values 0, 16, 0, 0 and so "AQAA".
std::string base64(const std::string& bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter: a signed char of 0x80 or more would be sign-extended and spill ones into
    // the higher bits.
    uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += abc[(v >> s) & 63];
  }
  // One byte left over gives two letters and "==", two give three letters and "=". The 24-byte
  // layer has no tail; the 20-byte one in the malformed cases leaves two bytes.
  if (i < bytes.size()) {
    uint32_t v = uint8_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0);
    out += abc[(v >> 18) & 63];
    out += abc[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Writes each gid as four bytes, lowest first, whatever the byte order of the host: 0x80000003
// becomes 03 00 00 80. Six gids make the 24 bytes that a 3 x 2 layer must decode to.
std::string rawBytes(const std::vector<uint32_t>& gids) {
  std::string b;
  for (uint32_t g : gids)
    for (int k = 0; k < 4; ++k) b += char((g >> (8 * k)) & 0xFF);
  return b;
}

// Compresses in one call, with a zlib wrapper or, if gzip is set, a gzip one. The two carry the
// same deflate data but differ in header and checksum, so the reader has to handle both.
std::string deflateBytes(const std::string& in, bool gzip) {
  z_stream zs{};
  // 15 is the largest window; adding 16 is how zlib is asked for a gzip wrapper.
  deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  // compressBound allows for the zlib wrapper; the spare 32 bytes leave room for the larger gzip
  // header and trailer, so a single deflate call can finish.
  std::string out(compressBound(in.size()) + 32, '\0');
  zs.next_in = (Bytef*)in.data();
  zs.avail_in = in.size();
  zs.next_out = (Bytef*)out.data();
  zs.avail_out = out.size();
  deflate(&zs, Z_FINISH);
  // Cuts the buffer to the bytes written; otherwise zero padding would follow the stream into the
  // base64 text.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string zstdBytes(const std::string& in) {
  std::string out(ZSTD_compressBound(in.size()), '\0');
  // The arguments are evaluated first, so the compressor sees the full buffer, and resize then
  // trims it to the size returned.
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
  return out;
}

// Builds a whole map around one data element, placed in a layer named "jewels". Its tileset covers
// gids 1 to 4. extra goes in after that layer, just before the closing tag, so it can hold further
// tilesets, groups or layers.
std::string mapXml(const std::string& dataElement, const std::string& extra = "", int w = 3, int h = 2) {
  return "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) +
         "\" tilewidth=\"16\" tileheight=\"16\">\n"
         " <tileset firstgid=\"1\" name=\"a\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\">\n"
         "  <image source=\"cells.png\" width=\"32\" height=\"32\"/>\n </tileset>\n"
         " <layer name=\"jewels\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">\n  " +
         dataElement + "\n </layer>\n" + extra + "</map>\n";
}

// Relative paths in the text are resolved against kData, and "test.tmx" is the name that error
// messages must start with.
eng::TmxLoadResult load(const std::string& xml) { return TmxMap::loadString(xml, kData, "test.tmx"); }

}  // namespace

TEST(TmxMap, ReadsWhatTiledSaved) {
  auto result = TmxMap::loadFile(kData + "/saved_by_tiled.tmx");
  // The result is true only with a map; the assertion has to stop the test before the dereference
  // below.
  ASSERT_TRUE(result) << result.error;
  const TmxMap& map = *result.map;
  EXPECT_EQ(map.width(), 3);
  EXPECT_EQ(map.height(), 2);
  EXPECT_EQ(map.tileWidth(), 16);
  EXPECT_EQ(map.property("moves"), "25");
  EXPECT_EQ(map.property("note"), "two\nlines");
  EXPECT_FALSE(map.hasProperty("fishes"));
  EXPECT_EQ(map.property("fishes", "none"), "none");

  ASSERT_EQ(map.tilesets().size(), 1u);
  const auto& ts = map.tilesets()[0];
  EXPECT_EQ(ts.firstGid, 1u);
  // source stays as the map wrote it, while the name, tile count and image come from the external
  // file; firstGid belongs to the map, since the same tileset may start elsewhere in another one.
  EXPECT_EQ(ts.source, "cells.tsx");
  EXPECT_EQ(ts.name, "cells");
  EXPECT_EQ(ts.tileCount, 4);
  EXPECT_EQ(ts.imagePath, kData + "/cells.png");
  EXPECT_EQ(ts.properties.at("kind"), "test");

  const auto* layer = map.findLayer("jewels");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->gids, kGids);  // zstd data as Tiled wrote it
  EXPECT_EQ(layer->flipAt(2, 0), eng::TMX_FLIP_HORIZONTAL);
  EXPECT_EQ(layer->flipAt(2, 1), eng::TMX_FLIP_VERTICAL);
  // Compares addresses: the lookup must return the element in the map's own list, not a copy.
  EXPECT_EQ(map.tilesetForLayer(*layer), &ts);

  const auto* group = map.findObjectGroup("spots");
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->visible);
  EXPECT_EQ(group->offsetX, 4);
  ASSERT_EQ(group->objects.size(), 1u);
  EXPECT_EQ(group->objects[0].name, "start");
  EXPECT_EQ(group->objects[0].type, "spawn");
  EXPECT_EQ(group->objects[0].properties.at("level"), "3");
}

TEST(TmxMap, DecodesEveryLayerEncoding) {
  std::string xmlTiles = "<data>";
  // An empty cell is written as a tile without a gid attribute, which the reader must take as 0.
  for (uint32_t g : kRaw) xmlTiles += g ? "<tile gid=\"" + std::to_string(g) + "\"/>" : "<tile/>";
  xmlTiles += "</data>";
  std::string csv = "<data encoding=\"csv\">\n";
  // Breaks the line after each third value and leaves no comma after the last, giving
  // "1,2,2147483651," and "0,4,1073741825". The flipped ids need unsigned parsing, as the first is
  // beyond the int range.
  for (size_t i = 0; i < kRaw.size(); ++i) csv += std::to_string(kRaw[i]) + (i + 1 < kRaw.size() ? (i % 3 == 2 ? ",\n" : ",") : "\n");
  csv += "</data>";
  const std::string raw = rawBytes(kRaw);
  // The same six tiles in each form, so one set of checks serves them all. The plain base64 case
  // has line breaks and spaces around its text, which the decoder must skip.
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {
      {"xml", xmlTiles},
      {"csv", csv},
      {"base64", "<data encoding=\"base64\">\n   " + base64(raw) + "\n  </data>"},
      {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64(deflateBytes(raw, false)) + "</data>"},
      {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + base64(deflateBytes(raw, true)) + "</data>"},
      {"zstd", "<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdBytes(raw)) + "</data>"},
  };
  for (const auto& c : cases) {
    auto r = load(mapXml(c.data));
    ASSERT_TRUE(r) << c.name << ": " << r.error;
    const auto* layer = r.map->findLayer("jewels");
    ASSERT_NE(layer, nullptr) << c.name;
    EXPECT_EQ(layer->gids, kGids) << c.name;
    // Lookups take column, then row: (0, 1) is index 1 * 3 + 0 = 3, the empty cell, and (1, 1) is
    // index 4, which holds 4.
    EXPECT_EQ(layer->gidAt(0, 1), 0u) << c.name;
    EXPECT_EQ(layer->gidAt(1, 1), 4u) << c.name;
    EXPECT_EQ(layer->flipAt(0, 0), eng::TMX_FLIP_NONE) << c.name;
    // The flip is kept apart from the gid, so equal gids alone would not show that it survived
    // decoding.
    EXPECT_EQ(layer->flipAt(2, 0), eng::TMX_FLIP_HORIZONTAL) << c.name;
  }
}

TEST(TmxMap, LayersGroupsAndTilesets) {
  // The second tileset has six tiles from gid 5, so it covers 5 to 10; the inner layer uses the
  // first and the last of them. That layer sits in a hidden, shifted group to check what it takes
  // over from its parent.
  const std::string extra =
      " <tileset firstgid=\"5\" name=\"b\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"6\" columns=\"3\" spacing=\"2\" margin=\"1\">\n"
      "  <image source=\"sub/b.png\" width=\"54\" height=\"36\"/>\n </tileset>\n"
      " <group name=\"deco\" visible=\"0\" offsetx=\"10\">\n"
      "  <layer name=\"inner\" width=\"3\" height=\"2\" offsetx=\"5\" offsety=\"-90\" opacity=\"0.5\">"
      "<properties><property name=\"k\" value=\"v\"/></properties>"
      "<data encoding=\"csv\">0,0,5,0,10,0</data></layer>\n </group>\n";
  auto r = load(mapXml("<data encoding=\"csv\">1,2,3,0,4,1</data>", extra));
  ASSERT_TRUE(r) << r.error;
  const TmxMap& map = *r.map;
  EXPECT_EQ(map.findLayer("missing"), nullptr);
  const auto* inner = map.findLayer("inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->visible);  // hidden through its group
  // The group's 10 plus the layer's own 5.
  EXPECT_FLOAT_EQ(inner->offsetX, 15);
  EXPECT_FLOAT_EQ(inner->offsetY, -90);
  EXPECT_FLOAT_EQ(inner->opacity, 0.5f);
  EXPECT_EQ(inner->properties.at("k"), "v");
  EXPECT_TRUE(map.findLayer("jewels")->visible);
  // Cells outside the layer read as 0, the same as an empty cell, so callers need no range check
  // of their own.
  EXPECT_EQ(inner->gidAt(-1, 0), 0u);
  EXPECT_EQ(inner->gidAt(3, 0), 0u);

  ASSERT_EQ(map.tilesets().size(), 2u);
  // 0 means no tile, so it has no tileset. 4 and 5 below are the last id of one set and the first
  // of the next, where an off-by-one would show.
  EXPECT_EQ(map.tilesetForGid(0), nullptr);
  EXPECT_EQ(map.tilesetForGid(4)->name, "a");
  EXPECT_EQ(map.tilesetForGid(5)->name, "b");
  // The layer's zeros must be passed over when its tileset is looked up.
  EXPECT_EQ(map.tilesetForLayer(*inner)->name, "b");
  EXPECT_EQ(map.tilesetForLayer(*map.findLayer("jewels"))->name, "a");
  const auto& b = map.tilesets()[1];
  EXPECT_EQ(b.imagePath, kData + "/sub/b.png");
  // tileRect takes the index within the set, from 0, not a gid. With 3 columns, 4 % 3 = 1 and 4 /
  // 3 = 1; each step is the 16 pixel tile plus 2 spacing, after a margin of 1.
  auto rect = b.tileRect(4);  // column 1, row 1
  EXPECT_EQ(rect.x, 1 + 18);
  EXPECT_EQ(rect.y, 1 + 18);
  EXPECT_EQ(rect.width, 16);
}

TEST(TmxMap, MalformedMapsFailWithTheFileAndProblem) {
  const std::string raw = rawBytes(kGids);
  // A valid stream that holds two gids, 8 bytes instead of 24: decompression succeeds and only the
  // size check can refuse it.
  std::string zlibShort = deflateBytes(raw.substr(0, 8), false);
  // The opposite case, 48 bytes: the output must be stopped at the expected size, not grown to
  // fit.
  std::string zlibLong = deflateBytes(raw + raw, false);
  std::string corrupt = deflateBytes(raw, false);
  // Changes bytes in the middle and leaves the zlib header intact, so the damage has to be found
  // while inflating or by the checksum.
  corrupt[corrupt.size() / 2] ^= 0x5A;
  corrupt[corrupt.size() / 2 + 1] ^= 0x33;
  // An opening tag only; the users append their content and the closing tag.
  const std::string oneByOne = "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">";
  std::string deepGroups = oneByOne;
  // Far past the limit of 32, and deep enough that a reader recursing without a limit could run
  // out of stack.
  for (int i = 0; i < 50000; ++i) deepGroups += "<group>";
  for (int i = 0; i < 50000; ++i) deepGroups += "</group>";
  deepGroups += "</map>";
  std::string manyLayers = oneByOne;
  // One layer more than the 256 allowed. Each one is valid by itself, so the count alone must
  // cause the failure.
  for (int i = 0; i < 257; ++i) manyLayers += "<layer name=\"l\"><data encoding=\"csv\">0</data></layer>";
  // Five layers of a 1024 x 1024 map: small files, far too many tiles.
  const std::string zeros = base64(zstdBytes(std::string(size_t(1024) * 1024 * 4, '\0')));
  // One such layer has 1024 * 1024 = 1048576 tiles. Four reach the limit of 4194304 exactly, and
  // the fifth goes over it. The limit has to be on the sum, because each layer fits by itself.
  std::string bigLayers = "<map orientation=\"orthogonal\" width=\"1024\" height=\"1024\" tilewidth=\"16\" tileheight=\"16\">";
  for (int i = 0; i < 5; ++i)
    bigLayers += "<layer name=\"l\"><data encoding=\"base64\" compression=\"zstd\">" + zeros + "</data></layer>";
  // In "unknown gid" the 9 is the fifth value, index 4 of a layer 3 wide, hence column 1, row 1;
  // the tileset ends at 4. In "point beyond float" 1e39 is a valid double but above the largest
  // float, about 3.4e38. In "tsx device" the file has no end, so its type must be checked before
  // it is read.
  struct Case {
    const char* name;
    std::string xml;
    const char* expect;  // part of the message
  } cases[] = {
      {"not xml", "<map width=\"3\"", "not a valid XML"},
      {"no map", "<?xml version=\"1.0\"?><tileset/>", "no <map>"},
      {"isometric", "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "orientation"},
      {"infinite", "<map orientation=\"orthogonal\" infinite=\"1\" width=\"1\" height=\"1\"/>", "infinite"},
      {"no width", "<map orientation=\"orthogonal\" height=\"1\"/>", "'width'"},
      {"bad width", "<map orientation=\"orthogonal\" width=\"x3\" height=\"1\"/>", "not an integer"},
      {"huge", "<map orientation=\"orthogonal\" width=\"100000\" height=\"100000\"/>", "out of range"},
      {"csv short", mapXml("<data encoding=\"csv\">1,2,3</data>"), "holds 3 tiles, expected 6"},
      {"csv long", mapXml("<data encoding=\"csv\">1,2,3,1,2,3,1</data>"), "more than 6"},
      {"csv word", mapXml("<data encoding=\"csv\">1,2,x,1,2,3</data>"), "'x' is not a tile id"},
      {"csv empty item", mapXml("<data encoding=\"csv\">1,,3,1,2,3</data>"), "not a tile id"},
      {"base64 chars", mapXml("<data encoding=\"base64\">AQ*A</data>"), "invalid base64"},
      {"base64 short", mapXml("<data encoding=\"base64\">" + base64(raw.substr(0, 20)) + "</data>"), "holds 20 bytes, expected 24"},
      {"zlib short", mapXml("<data encoding=\"base64\" compression=\"zlib\">" + base64(zlibShort) + "</data>"), "expected 24"},
      {"zlib long", mapXml("<data encoding=\"base64\" compression=\"zlib\">" + base64(zlibLong) + "</data>"), "more tiles"},
      {"zlib corrupt", mapXml("<data encoding=\"base64\" compression=\"zlib\">" + base64(corrupt) + "</data>"), "corrupt"},
      {"zstd garbage", mapXml("<data encoding=\"base64\" compression=\"zstd\">" + base64(raw) + "</data>"), "zstd"},
      {"zstd long", mapXml("<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdBytes(raw + raw)) + "</data>"), "zstd"},
      {"compression", mapXml("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>"), "unsupported layer compression"},
      {"encoding", mapXml("<data encoding=\"hex\">00</data>"), "unsupported layer encoding"},
      {"no data", mapXml(""), "no <data>"},
      {"xml tiles", mapXml("<data><tile gid=\"1\"/></data>"), "1 <tile> elements, expected 6"},
      {"xml gid", mapXml("<data><tile gid=\"-1\"/></data>"), "not a tile id"},
      {"unknown gid", mapXml("<data encoding=\"csv\">1,2,3,0,9,1</data>"), "tile id 9 at column 1, row 1 belongs to no tileset"},
      {"chunks", mapXml("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\">1</chunk></data>"), "chunked"},
      {"tsx missing",
       "<map orientation=\"orthogonal\" width=\"1\" height=\"1\"><tileset firstgid=\"1\" source=\"nope.tsx\"/></map>",
       "external tileset nope.tsx: cannot open"},
      {"tsx not tileset",
       "<map orientation=\"orthogonal\" width=\"1\" height=\"1\"><tileset firstgid=\"1\" source=\"saved_by_tiled.tmx\"/></map>",
       "no <tileset>"},
      {"no firstgid", "<map orientation=\"orthogonal\" width=\"1\" height=\"1\"><tileset name=\"x\"/></map>", "firstgid"},
      {"firstgid 0", "<map orientation=\"orthogonal\" width=\"1\" height=\"1\"><tileset firstgid=\"0\"/></map>", "at least 1"},
      {"deep groups", deepGroups, "groups nested deeper than 32"},
      {"many layers", manyLayers + "</map>", "more than 256 layers"},
      {"layer beyond the map", oneByOne + "<layer name=\"l\" width=\"4096\" height=\"4096\"><data/></layer></map>",
       "size 4096 x 4096 is out of range (the map is 1 x 1)"},
      {"tiles in all", bigLayers + "</map>", "more than 4194304 tiles in all"},
      {"map tiles", "<map orientation=\"orthogonal\" width=\"4096\" height=\"4096\"/>", "out of range"},
      {"offset beyond float", mapXml("<data encoding=\"csv\">1,2,3,1,2,3</data>", "<group offsetx=\"1e300\"/>"),
       "'offsetx' is not a number"},
      {"point beyond float", mapXml("<data encoding=\"csv\">1,2,3,1,2,3</data>",
                                    "<objectgroup><object id=\"1\"><polygon points=\"0,0 1e39,1\"/></object></objectgroup>"),
       "bad point"},
      {"property not utf-8", oneByOne + "<properties><property name=\"p\" value=\"a\xff\"/></properties></map>",
       "property 'p' is not valid UTF-8"},
      {"tsx device", oneByOne + "<tileset firstgid=\"1\" source=\"/dev/zero\"/></map>", "/dev/zero is not a regular file"},
      {"unnamed property", "<map orientation=\"orthogonal\" width=\"1\" height=\"1\"><properties><property value=\"1\"/></properties></map>", "without a name"},
  };
  for (const auto& c : cases) {
    auto r = load(c.xml);
    EXPECT_FALSE(r) << c.name;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.error.rfind("test.tmx: ", 0), 0u) << c.name << ": " << r.error;
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << c.name << ": " << r.error;
  }
  auto missing = TmxMap::loadFile(kData + "/absent.tmx");
  EXPECT_FALSE(missing);
  // A file that fails to load is named by the path given, not by a fixed name as in load.
  EXPECT_EQ(missing.error, kData + "/absent.tmx: cannot open the file");
}

TEST(TmxMap, TileOffsetsBeyondTheIntRangeStayExact) {
  // x and y count tiles and are turned into pixels by the tile size of 16. 2147483647 * 16 does
  // not fit an int, so the product has to be formed in a wider or floating type.
  auto r = load("<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
                "<layer name=\"l\" x=\"2147483647\" y=\"-2147483648\"><data encoding=\"csv\">0</data></layer></map>");
  ASSERT_TRUE(r) << r.error;
  EXPECT_FLOAT_EQ(r.map->tileLayers()[0].offsetX, 2147483647.0f * 16);
  EXPECT_FLOAT_EQ(r.map->tileLayers()[0].offsetY, -2147483648.0f * 16);
}

TEST(TmxMap, TruncatedAndDamagedFilesNeverCrash) {
  std::ifstream in(kData + "/saved_by_tiled.tmx", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(text.empty());
  size_t failures = 0;
  // Tries each proper prefix, from the empty text to one byte short of the whole.
  for (size_t n = 0; n < text.size(); ++n) {
    auto r = load(text.substr(0, n));
    // Success is allowed, since a cut that loses nothing needed may still load; a failure must
    // name the file.
    if (!r) {
      ++failures;
      EXPECT_EQ(r.error.rfind("test.tmx: ", 0), 0u) << n;
    }
  }
  // Guards against a reader that accepts nearly anything, which the loop alone would let through.
  EXPECT_GT(failures, text.size() / 2);
  // Bytes changed one at a time (a fixed pattern, so the run repeats).
  for (size_t i = 0; i < text.size(); i += 3) {
    std::string damaged = text;
    // The mask runs from 0x20 to 0x26 and is never 0, so the byte does change. At i = 9 it is 0x20
    // + 2 = 0x22.
    damaged[i] = static_cast<char>(damaged[i] ^ (0x20 + i % 7));
    auto r = load(damaged);
    if (r) {
      // A damaged map that still loads must be consistent, with exactly width times height gids in
      // each layer. The cast comes before the product so that it is not computed as int.
      for (const auto& layer : r.map->tileLayers())
        EXPECT_EQ(layer.gids.size(), static_cast<size_t>(layer.width) * layer.height);
    } else {
      EXPECT_FALSE(r.error.empty());
    }
  }
}
