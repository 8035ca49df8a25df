// TMX/TSX parsing with pugixml. Every problem becomes "<file>: <problem>".
#include <pugixml.hpp>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/data_file.hpp"
#include "engine/file_stamp.hpp"
#include "engine/tmx_map.hpp"
#include "tmx_layer_data.hpp"

namespace eng {
namespace {

// Loads a TMX map from a file or a string into a TmxMap, pulling in external tilesets on the way.
// A TmxParser reads the map header first, then the tilesets, then walks the layers recursively,
// because the tile ids in the layers are checked against the tilesets. The first problem found
// stops the parse and becomes the error of the result. loadFile also keeps parsed maps in a
// mutex-guarded table and hands out copies while the file stamps still match; loadString parses
// each time.
constexpr uint32_t kFlipMask = 0xF0000000u;  // three flip bits and the hex-rotation bit
// Bounds that keep a hostile file from asking for absurd allocations or
// recursing without end: checked before anything is allocated.
constexpr long kMaxTilesPerSide = 4096;
constexpr long long kMaxMapTiles = 1 << 20;    // width x height of the map
constexpr long long kMaxTotalTiles = 1 << 22;  // over all its tile layers
// Tile layers and object groups share this one counter, also across nested groups.
constexpr int kMaxLayers = 256;                // tile layers and object groups
constexpr int kMaxGroupDepth = 32;
// Applies to each object group separately, and again to the points of a single polygon or
// polyline.
constexpr size_t kMaxObjects = 1 << 16;

// Keeps the trailing slash so that joinPath can simply concatenate: maps/a.tmx gives maps/, and a
// bare file name gives an empty string.
std::string dirOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string joinPath(const std::string& dir, const std::string& rel) {
  // An empty rel stays empty instead of turning into the directory itself, and an absolute rel
  // ignores dir.
  if (rel.empty() || rel.front() == '/' || dir.empty()) return rel;
  return dir + rel;
}

// A float attribute's value; false beyond the float range (converting
// such a double is undefined).
bool toFloat(double d, float& out) {
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(d);
  return true;
}

// Whether `s` is well-formed UTF-8 (XML text must be).
bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start a sequence, such
    // as a stray continuation byte.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    // Takes the payload bits of the lead byte; the loop adds six from each continuation byte. E2
    // 82 AC starts at 2, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values beyond Unicode and surrogates. C0 80 decodes to 0 in two
    // bytes, which is below the least value 0x80 for that length.
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace

// Holds the state of one parse: the error, the map being filled and the running totals. None of it
// is reset, so each load creates its own parser.
class TmxParser {
 public:
  TmxParser(std::string fileName, std::string baseDir) : m_file(std::move(fileName)), m_baseDir(std::move(baseDir)) {}

  // Fills a map that is handed out only at the very end; a failure on the way drops the partial
  // map and returns just the error.
  TmxLoadResult parse(std::string_view xml) {
    auto map = std::make_unique<TmxMap>();
    map->m_path = m_file;
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) return fail("not a valid XML file (" + std::string(res.description()) + " at byte " +
                          std::to_string(res.offset) + ")");
    pugi::xml_node root = doc.child("map");
    if (!root) return fail("no <map> element: not a TMX map");
    std::string orientation = root.attribute("orientation").as_string("orthogonal");
    if (orientation != "orthogonal") return fail("unsupported orientation '" + orientation + "' (only orthogonal maps)");
    if (root.attribute("infinite").as_int(0) != 0) return fail("infinite maps are not supported");
    // Width and height pass -1 and are therefore required, while a missing tile size becomes 0.
    if (!intAttr(root, "width", map->m_width, -1, "map") || !intAttr(root, "height", map->m_height, -1, "map") ||
        !intAttr(root, "tilewidth", map->m_tileWidth, 0, "map") ||
        !intAttr(root, "tileheight", map->m_tileHeight, 0, "map"))
      return failed();
    if (map->m_width < 1 || map->m_height < 1 || map->m_width > kMaxTilesPerSide || map->m_height > kMaxTilesPerSide ||
        static_cast<long long>(map->m_width) * map->m_height > kMaxMapTiles)
      return fail("map size " + std::to_string(map->m_width) + " x " + std::to_string(map->m_height) +
                  " is missing or out of range");
    // The read methods below work through this pointer while the local unique_ptr keeps ownership,
    // so it must be set before the first of them runs.
    m_map = map.get();
    if (!readProperties(root, map->m_properties, "map")) return failed();
    for (pugi::xml_node ts : root.children("tileset"))
      if (!readTilesetRef(ts)) return failed();
    // Tilesets may be listed in any order, but tilesetForGid takes the last one whose firstGid
    // fits. The sort must come before readLayers, which relies on that lookup.
    std::sort(map->m_tilesets.begin(), map->m_tilesets.end(),
              [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
    // After sorting, equal first gids are neighbours, so comparing each entry with the one before
    // finds every duplicate.
    for (size_t i = 1; i < map->m_tilesets.size(); ++i)
      if (map->m_tilesets[i].firstGid == map->m_tilesets[i - 1].firstGid)
        return fail("two tilesets share firstgid " + std::to_string(map->m_tilesets[i].firstGid));
    if (!readLayers(root, Inherited{}, 0)) return failed();
    return {std::move(map), {}};
  }

 private:
  // What the enclosing groups add to a layer. The defaults are neutral, so layers directly under
  // the map keep their own values.
  struct Inherited {
    float offsetX = 0, offsetY = 0, opacity = 1;
    bool visible = true;
  };

  // Builds the failed result for parse. An error already recorded is kept, so the first problem is
  // the one reported.
  TmxLoadResult fail(const std::string& problem) {
    if (m_error.empty()) m_error = m_file + ": " + problem;
    return {nullptr, m_error};
  }
  // Used after a read method has returned false and recorded its message through problem.
  TmxLoadResult failed() { return {nullptr, m_error}; }
  // Returns false so that a read method can record the message and give up in a single return
  // statement.
  bool problem(const std::string& what) {
    if (m_error.empty()) m_error = m_file + ": " + what;
    return false;
  }

  // Reads an integer attribute; absent -> fallback (or an error when the
  // fallback is -1, meaning "required").
  bool intAttr(pugi::xml_node node, const char* name, int& out, int fallback, const std::string& where) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
      if (fallback == -1) return problem(where + ": missing attribute '" + name + "'");
      out = fallback;
      return true;
    }
    std::string_view v = a.value();
    // Parsing into a wider type lets the check below refuse 3000000000 as out of range instead of
    // truncating it.
    long long value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || value < INT32_MIN || value > INT32_MAX)
      return problem(where + ": attribute '" + name + "' is not an integer ('" + std::string(v) + "')");
    out = static_cast<int>(value);
    return true;
  }

  bool floatAttr(pugi::xml_node node, const char* name, float& out, float fallback, const std::string& where) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
      out = fallback;
      return true;
    }
    const char* s = a.value();
    char* end = nullptr;
    double d = std::strtod(s, &end);
    // end == s means no number was found at all, and a character left at end means trailing text
    // such as the px in 12px.
    if (end == s || *end != '\0' || !toFloat(d, out))
      return problem(where + ": attribute '" + name + "' is not a number ('" + std::string(s) + "')");
    return true;
  }

  // Adds to out without clearing it; when a name occurs twice, the later value replaces the
  // earlier one. An owner without a properties element adds nothing and succeeds.
  bool readProperties(pugi::xml_node owner, TmxProperties& out, const std::string& where) {
    for (pugi::xml_node p : owner.child("properties").children("property")) {
      pugi::xml_attribute name = p.attribute("name");
      if (!name) return problem(where + ": a property without a name");
      pugi::xml_attribute value = p.attribute("value");
      std::string_view text = value ? value.value() : p.text().get();  // multi-line text is the element's content
      if (!validUtf8(name.value()) || !validUtf8(text))
        return problem(where + ": property '" + std::string(name.value()) + "' is not valid UTF-8 text");
      out[name.value()] = std::string(text);
    }
    return true;
  }

  // Handles both forms of a tileset: embedded in the map, or a reference to an external file. In
  // both, firstgid comes from the map's own element, since it depends on the map and not on the
  // tileset.
  bool readTilesetRef(pugi::xml_node node) {
    TmxTileset ts;
    int firstGid = 0;
    if (!intAttr(node, "firstgid", firstGid, -1, "tileset")) return false;
    // Gid 0 stands for an empty cell, so no tileset may start there.
    if (firstGid < 1) return problem("tileset: firstgid " + std::to_string(firstGid) + " must be at least 1");
    ts.firstGid = static_cast<uint32_t>(firstGid);
    std::string source = node.attribute("source").as_string();
    if (source.empty()) {
      if (!readTilesetBody(node, m_baseDir, ts, "tileset '" + std::string(node.attribute("name").as_string()) + "'"))
        return false;
    } else {
      // A non-empty source marks the tileset as external; loadFile uses it later to find the files
      // to stamp.
      ts.source = source;
      std::string tsxPath = joinPath(m_baseDir, source);
      std::string text;
      const std::string where = "external tileset " + source;
      std::string why;
      const DataFileStatus status = readDataFile(tsxPath, text, why);
      if (status == DataFileStatus::CannotOpen) return problem(where + ": cannot open " + tsxPath);
      if (status != DataFileStatus::Ok) return problem(where + ": " + tsxPath + " is " + why);
      pugi::xml_document doc;
      auto res = doc.load_buffer(text.data(), text.size());
      if (!res) return problem(where + ": not a valid XML file (" + std::string(res.description()) + ")");
      pugi::xml_node root = doc.child("tileset");
      if (!root) return problem(where + ": no <tileset> element");
      // Image paths in an external tileset are relative to that file, not to the map. A map in
      // maps/ using sets/a.tsx with image b.png gets maps/sets/b.png.
      if (!readTilesetBody(root, dirOf(tsxPath), ts, where)) return false;
    }
    m_map->m_tilesets.push_back(std::move(ts));
    return true;
  }

  // Shared by embedded and external tilesets. dir is the directory image paths are joined to, and
  // where is the prefix for error messages.
  bool readTilesetBody(pugi::xml_node node, const std::string& dir, TmxTileset& ts, const std::string& where) {
    ts.name = node.attribute("name").as_string();
    if (!intAttr(node, "tilewidth", ts.tileWidth, 0, where) || !intAttr(node, "tileheight", ts.tileHeight, 0, where) ||
        !intAttr(node, "tilecount", ts.tileCount, 0, where) || !intAttr(node, "columns", ts.columns, 0, where) ||
        !intAttr(node, "spacing", ts.spacing, 0, where) || !intAttr(node, "margin", ts.margin, 0, where))
      return false;
    // Zero is allowed for both: gidKnown then treats the tileset as having no fixed end, and
    // tileRect returns the rectangle at the origin.
    if (ts.tileCount < 0 || ts.columns < 0) return problem(where + ": negative tile count or columns");
    if (!readProperties(node, ts.properties, where)) return false;
    if (pugi::xml_node image = node.child("image")) {
      ts.imageSource = image.attribute("source").as_string();
      if (ts.imageSource.empty()) return problem(where + ": <image> without a source");
      ts.imagePath = joinPath(dir, ts.imageSource);
      if (!intAttr(image, "width", ts.imageWidth, 0, where) || !intAttr(image, "height", ts.imageHeight, 0, where))
        return false;
    }
    for (pugi::xml_node tile : node.children("tile")) {
      int id = 0;
      if (!intAttr(tile, "id", id, -1, where + ": <tile>")) return false;
      if (id < 0) return problem(where + ": negative tile id " + std::to_string(id));
      TmxProperties props;
      if (!readProperties(tile, props, where + ": tile " + std::to_string(id))) return false;
      // Only tiles that carry properties get an entry, so an id absent from this map may still be
      // a listed tile.
      if (!props.empty()) ts.tileProperties[id] = std::move(props);
      if (pugi::xml_node image = tile.child("image"))
        ts.tileImagePaths[id] = joinPath(dir, image.attribute("source").as_string());
    }
    return true;
  }

  // Walks the children in document order and recurses into groups, so grouped layers end up
  // flattened. Tile layers and object groups go to separate lists, which keep the order within
  // each kind but not between the two.
  bool readLayers(pugi::xml_node parent, const Inherited& inherited, int depth) {
    for (pugi::xml_node node : parent.children()) {
      std::string kind = node.name();
      // The counter advances only for these two kinds, because && stops before the increment for
      // others.
      if ((kind == "layer" || kind == "objectgroup") && ++m_layerCount > kMaxLayers)
        return problem("more than " + std::to_string(kMaxLayers) + " layers");
      if (kind == "layer") {
        if (!readTileLayer(node, inherited)) return false;
      } else if (kind == "objectgroup") {
        if (!readObjectGroup(node, inherited)) return false;
      } else if (kind == "group") {
        // Works on a copy, so what this group adds reaches its children but not its siblings.
        Inherited inner = inherited;
        std::string where = "group '" + std::string(node.attribute("name").as_string()) + "'";
        float ox = 0, oy = 0, opacity = 1;
        if (!floatAttr(node, "offsetx", ox, 0, where) || !floatAttr(node, "offsety", oy, 0, where) ||
            !floatAttr(node, "opacity", opacity, 1, where))
          return false;
        // Offsets add up and opacities multiply: a group at offset 10 and opacity 0.5, inside one
        // at 5 and 0.5, passes on 15 and 0.25.
        inner.offsetX += ox;
        inner.offsetY += oy;
        inner.opacity *= opacity;
        inner.visible = inherited.visible && node.attribute("visible").as_int(1) != 0;
        // Tested before recursing, so the call depth stays bounded. The map itself is depth 0,
        // which allows 32 nested groups.
        if (depth + 1 > kMaxGroupDepth)
          return problem(where + ": groups nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
        if (!readLayers(node, inner, depth + 1)) return false;
      }
      // Image layers carry nothing a tile reader needs.
    }
    return true;
  }

  // Combines the node's own offset, opacity and visibility with what its groups hand down. The
  // outputs are overwritten, not accumulated, and a hidden group hides everything inside it.
  bool readCommon(pugi::xml_node node, const Inherited& inherited, const std::string& where, float& offsetX,
                  float& offsetY, float& opacity, bool& visible) {
    if (!floatAttr(node, "offsetx", offsetX, 0, where) || !floatAttr(node, "offsety", offsetY, 0, where) ||
        !floatAttr(node, "opacity", opacity, 1, where))
      return false;
    offsetX += inherited.offsetX;
    offsetY += inherited.offsetY;
    opacity *= inherited.opacity;
    visible = inherited.visible && node.attribute("visible").as_int(1) != 0;
    return true;
  }

  // Checks the size limits first, then decodes the data to raw ids, and finally splits those into
  // gids and flips. The layer joins the map only if every step succeeds.
  bool readTileLayer(pugi::xml_node node, const Inherited& inherited) {
    TmxTileLayer layer;
    layer.name = node.attribute("name").as_string();
    const std::string where = "layer '" + layer.name + "'";
    // A layer without its own size takes that of the map.
    if (!intAttr(node, "width", layer.width, m_map->m_width, where) ||
        !intAttr(node, "height", layer.height, m_map->m_height, where))
      return false;
    // A finite map's layers are the map's size at most.
    if (layer.width < 1 || layer.height < 1 || layer.width > m_map->m_width || layer.height > m_map->m_height)
      return problem(where + ": size " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                     " is out of range (the map is " + std::to_string(m_map->m_width) + " x " +
                     std::to_string(m_map->m_height) + ")");
    // The sum runs over all layers and is checked before this layer's data is decoded, so many
    // layers that are each within bounds cannot add up without limit.
    m_totalTiles += static_cast<long long>(layer.width) * layer.height;
    if (m_totalTiles > kMaxTotalTiles)
      return problem(where + ": the layers hold more than " + std::to_string(kMaxTotalTiles) + " tiles in all");
    // Must come before the x/y step, which adds to the offsets that this call overwrites.
    if (!readCommon(node, inherited, where, layer.offsetX, layer.offsetY, layer.opacity, layer.visible)) return false;
    // The old x/y attributes are tile offsets.
    int tx = 0, ty = 0;
    // These count in tiles and are converted to pixels: x of 2 with 16-pixel tiles adds 32 to
    // offsetX.
    if (!intAttr(node, "x", tx, 0, where) || !intAttr(node, "y", ty, 0, where)) return false;
    // In double: the int product may overflow.
    layer.offsetX += static_cast<float>(static_cast<double>(tx) * m_map->m_tileWidth);
    layer.offsetY += static_cast<float>(static_cast<double>(ty) * m_map->m_tileHeight);
    if (!readProperties(node, layer.properties, where)) return false;

    pugi::xml_node data = node.child("data");
    if (!data) return problem(where + ": no <data> element");
    if (data.child("chunk")) return problem(where + ": chunked (infinite) layer data is not supported");
    // The size was limited above, so this also bounds the reserve calls and decoders that use it.
    // Each branch below must leave exactly this many entries in raw, because the final loop
    // indexes it unchecked.
    const size_t expected = static_cast<size_t>(layer.width) * layer.height;
    std::vector<uint32_t> raw;
    std::string encoding = data.attribute("encoding").as_string();
    std::string compression = data.attribute("compression").as_string();
    std::string err;
    if (encoding.empty()) {
      if (!compression.empty()) return problem(where + ": compression '" + compression + "' without base64 encoding");
      raw.reserve(expected);
      for (pugi::xml_node tile : data.children("tile")) {
        // Tested before the push, so surplus elements stop the loop instead of growing raw.
        if (raw.size() == expected) return problem(where + ": more than " + std::to_string(expected) + " <tile> elements");
        pugi::xml_attribute gid = tile.attribute("gid");
        // A tile element without a gid is an empty cell.
        std::string_view v = gid ? gid.value() : "0";
        uint32_t value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (v.empty() || ec != std::errc() || end != v.data() + v.size())
          return problem(where + ": tile gid '" + std::string(v) + "' is not a tile id");
        raw.push_back(value);
      }
      if (raw.size() != expected)
        return problem(where + ": " + std::to_string(raw.size()) + " <tile> elements, expected " +
                       std::to_string(expected));
    } else if (encoding == "csv") {
      if (!compression.empty()) return problem(where + ": compression '" + compression + "' with CSV encoding");
      if (!tmx::decodeCsv(data.text().get(), expected, raw, err)) return problem(where + ": " + err);
    } else if (encoding == "base64") {
      if (!tmx::decodeBase64(data.text().get(), compression, expected, raw, err)) return problem(where + ": " + err);
    } else {
      return problem(where + ": unsupported layer encoding '" + encoding + "'");
    }

    layer.gids.resize(expected);
    layer.flips.resize(expected);
    for (size_t i = 0; i < expected; ++i) {
      // For raw value 0x80000005 the mask leaves gid 5, and the shift by 29 below gives flips 4.
      // The shift keeps just the top three bits, so the hex-rotation bit lands in neither.
      uint32_t gid = raw[i] & ~kFlipMask;
      layer.gids[i] = gid;
      layer.flips[i] = static_cast<uint8_t>(raw[i] >> 29);
      // Empty cells belong to no tileset and skip the lookup. The message turns the index back
      // into a cell: with width 10, index 23 is column 3, row 2.
      if (gid != 0 && !gidKnown(gid))
        return problem(where + ": tile id " + std::to_string(gid) + " at column " + std::to_string(i % layer.width) +
                       ", row " + std::to_string(i / layer.width) + " belongs to no tileset");
    }
    m_map->m_tileLayers.push_back(std::move(layer));
    return true;
  }

  // Valid only once the tilesets are loaded and sorted, as it goes through tilesetForGid.
  bool gidKnown(uint32_t gid) const {
    const TmxTileset* ts = m_map->tilesetForGid(gid);
    // No tileset starts at or below this gid.
    if (!ts) return false;
    // Image-collection tilesets may have sparse ids; only sheet tilesets have a hard end.
    if (ts->columns > 0 && ts->tileCount > 0) return ts->containsGid(gid);
    return true;
  }

  bool readObjectGroup(pugi::xml_node node, const Inherited& inherited) {
    TmxObjectGroup group;
    group.name = node.attribute("name").as_string();
    const std::string where = "object group '" + group.name + "'";
    if (!readCommon(node, inherited, where, group.offsetX, group.offsetY, group.opacity, group.visible)) return false;
    if (!readProperties(node, group.properties, where)) return false;
    for (pugi::xml_node o : node.children("object")) {
      TmxObject obj;
      std::string ow = where + ": object";
      if (!intAttr(o, "id", obj.id, 0, ow)) return false;
      // From here on error messages name the object by its id, which is 0 when the attribute is
      // absent.
      ow += " " + std::to_string(obj.id);
      obj.name = o.attribute("name").as_string();
      // The class attribute is read only when type is absent; a type that is present but empty
      // still wins.
      obj.type = o.attribute("type") ? o.attribute("type").as_string() : o.attribute("class").as_string();
      if (!floatAttr(o, "x", obj.x, 0, ow) || !floatAttr(o, "y", obj.y, 0, ow) ||
          !floatAttr(o, "width", obj.width, 0, ow) || !floatAttr(o, "height", obj.height, 0, ow) ||
          !floatAttr(o, "rotation", obj.rotation, 0, ow))
        return false;
      // Clears the flip bits so the value compares directly with tileset gids; an object without
      // the attribute gets 0.
      obj.gid = static_cast<uint32_t>(o.attribute("gid").as_ullong(0)) & ~kFlipMask;
      obj.visible = o.attribute("visible").as_int(1) != 0;
      // A polygon is preferred if both are present. Both fill the same points list, and an object
      // with neither leaves it empty.
      pugi::xml_node shape = o.child("polygon") ? o.child("polygon") : o.child("polyline");
      if (shape && !readPoints(shape.attribute("points").as_string(), obj.points, ow)) return false;
      if (!readProperties(o, obj.properties, ow)) return false;
      if (group.objects.size() >= kMaxObjects)
        return problem(where + ": more than " + std::to_string(kMaxObjects) + " objects");
      group.objects.push_back(std::move(obj));
    }
    m_map->m_objectGroups.push_back(std::move(group));
    return true;
  }

  // Expects pairs separated by whitespace, as in 0,0 16,8. Splitting at whitespace first means a
  // space after a comma breaks the pair and is an error.
  bool readPoints(const std::string& text, std::vector<TmxPoint>& out, const std::string& where) {
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
      auto comma = pair.find(',');
      char* end1 = nullptr;
      char* end2 = nullptr;
      if (comma == std::string::npos) return problem(where + ": bad point '" + pair + "'");
      std::string xs = pair.substr(0, comma), ys = pair.substr(comma + 1);
      double x = std::strtod(xs.c_str(), &end1), y = std::strtod(ys.c_str(), &end2);
      TmxPoint p;
      // The empty checks are needed because strtod on an empty string stops at its terminator,
      // which would otherwise pass as the number 0.
      if (xs.empty() || ys.empty() || *end1 || *end2 || !toFloat(x, p.x) || !toFloat(y, p.y))
        return problem(where + ": bad point '" + pair + "'");
      if (out.size() >= kMaxObjects) return problem(where + ": more than " + std::to_string(kMaxObjects) + " points");
      out.push_back(p);
    }
    return true;
  }

  // m_file only prefixes error messages, m_baseDir is where relative sources start, and an empty
  // m_error means no problem so far.
  std::string m_file, m_baseDir, m_error;
  // Not owned; valid only while parse holds the map.
  TmxMap* m_map = nullptr;
  int m_layerCount = 0;
  long long m_totalTiles = 0;
};

namespace {
// Maps read whole, by path, with the stamps of the map and its external
// tilesets: a game screen reads its level several times and the simulator
// opens it for every run.
struct ParsedMap {
  FileStamp stamp;
  // The joined path of each external tileset with its stamp; embedded tilesets have no entry,
  // since the map's own stamp covers them.
  std::vector<std::pair<std::string, FileStamp>> tilesets;
  TmxMap map;
};
// Guards g_parsed. It is held for lookups, copies and inserts, but not while a map is read and
// parsed.
std::mutex g_parsedLock;
// Keyed by the path as given, so two spellings of the same file make two entries.
std::map<std::string, ParsedMap> g_parsed;

// An entry counts as current only if the map and all its external tilesets kept their stamps. The
// tilesets are stamped anew on each call, so editing a tileset alone is enough to cause a new
// parse.
bool unchanged(const ParsedMap& p, const FileStamp& stamp) {
  if (!p.stamp.sameVersion(stamp)) return false;
  for (const auto& [file, was] : p.tilesets)
    if (!was.sameVersion(stampOf(file))) return false;
  return true;
}
}  // namespace

// Returns a copy of the stored map when nothing changed; otherwise reads and parses the file, and
// stores the result if the stamps allow it. Failed loads are not stored, so the next call tries
// again.
TmxLoadResult TmxMap::loadFile(const std::string& path) {
  // Taken before reading, so the comparison after the parse can notice a file that changed in
  // between.
  const FileStamp stamp = stampOf(path);
  {
    std::lock_guard<std::mutex> lock(g_parsedLock);
    auto it = g_parsed.find(path);
    // The caller gets its own copy and can change it without touching the stored map.
    if (it != g_parsed.end() && unchanged(it->second, stamp)) return {std::make_unique<TmxMap>(it->second.map), {}};
  }
  std::string text, why;
  const DataFileStatus status = readDataFile(path, text, why);
  if (status == DataFileStatus::CannotOpen) return {nullptr, path + ": cannot open the file"};
  if (status != DataFileStatus::Ok) return {nullptr, path + ": the file is " + why};
  TmxLoadResult result = TmxParser(path, dirOf(path)).parse(text);
  // Leaving here skips only the storing; a map that parsed is still returned to the caller.
  if (!result || !stamp.settled || !stampOf(path).sameVersion(stamp)) return result;
  // Copies the map, because the original goes to the caller.
  ParsedMap parsed{stamp, {}, *result.map};
  for (const TmxTileset& ts : result.map->tilesets()) {
    if (ts.source.empty()) continue;
    // Must be built the same way as in readTilesetRef, so that the stamped file is the one that
    // was read.
    const std::string file = joinPath(dirOf(path), ts.source);
    const FileStamp tileset = stampOf(file);
    // One unsettled tileset is enough to leave the whole map unstored.
    if (!tileset.settled) return result;
    parsed.tilesets.emplace_back(file, tileset);
  }
  std::lock_guard<std::mutex> lock(g_parsedLock);
  // Replaces an outdated entry. Two threads may parse the same path at once; the later insert then
  // wins.
  g_parsed.insert_or_assign(path, std::move(parsed));
  return result;
}

// Relative tileset and image paths start at baseDir, and nameForErrors appears only in messages
// and as the map's path.
TmxLoadResult TmxMap::loadString(std::string_view xml, const std::string& baseDir, const std::string& nameForErrors) {
  std::string dir = baseDir;
  // joinPath adds no separator, so the directory must end in a slash. An empty one stays empty and
  // leaves relative paths as they are.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return TmxParser(nameForErrors, dir).parse(xml);
}

}  // namespace eng
