#pragma once
// Tiled map (TMX) reader: orthogonal maps with tile layers, object groups,
// embedded or external (".tsx") tilesets and string properties.
//
// Supported: layer data as XML <tile> elements, CSV, or base64 (uncompressed,
// zlib, gzip, zstd); tile layers inside group layers (flattened, offsets and
// visibility combined); flip bits are split off the gids.
// Not supported (reported as an error): non-orthogonal orientations, infinite
// (chunked) maps.
//
// The reader returns data only; what a layer or property means is up to the
// caller. Building a drawable layer from it needs the tileset image path and
// `TmxTileset::tileRect`.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Property name -> value as text (ints, bools, colours and files are kept as
// Tiled wrote them).
using TmxProperties = std::map<std::string, std::string>;

// The three high bits of a stored gid; the rest is the tile's global id.
enum TmxFlip : uint8_t {
  TMX_FLIP_NONE = 0,
  TMX_FLIP_DIAGONAL = 1,
  TMX_FLIP_VERTICAL = 2,
  TMX_FLIP_HORIZONTAL = 4,
};

struct TmxRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct TmxTileset {
  std::string name;
  uint32_t firstGid = 1;
  std::string source;       // the ".tsx" file as written in the map; empty when embedded
  int tileWidth = 0, tileHeight = 0;
  int tileCount = 0, columns = 0;
  int spacing = 0, margin = 0;
  std::string imageSource;  // as written in the tileset file
  std::string imagePath;    // resolved against the folder of the file that names it
  int imageWidth = 0, imageHeight = 0;
  TmxProperties properties;
  std::map<int, TmxProperties> tileProperties;  // by local tile id
  std::map<int, std::string> tileImagePaths;    // image-collection tilesets, by local id

  // Whether gid (flip bits removed) falls in this tileset's range.
  bool containsGid(uint32_t gid) const {
    return gid >= firstGid && (tileCount <= 0 || gid < firstGid + static_cast<uint32_t>(tileCount));
  }
  // Pixel rectangle of a local tile id in the tileset image.
  TmxRect tileRect(int localId) const;
};

struct TmxTileLayer {
  std::string name;
  int width = 0, height = 0;       // in tiles
  bool visible = true;
  float opacity = 1.0f;
  float offsetX = 0, offsetY = 0;  // pixels, y down as Tiled shows it
  TmxProperties properties;
  std::vector<uint32_t> gids;      // row-major from the top-left, flip bits removed, 0 = empty
  std::vector<uint8_t> flips;      // TmxFlip bits per cell, same order

  // Global id at tile column x, row y (row 0 is the top row); 0 when empty or outside.
  uint32_t gidAt(int x, int y) const;
  uint8_t flipAt(int x, int y) const;
};

struct TmxPoint {
  float x = 0, y = 0;
};

struct TmxObject {
  int id = 0;
  std::string name, type;
  float x = 0, y = 0, width = 0, height = 0, rotation = 0;
  uint32_t gid = 0;  // tile objects; flip bits removed
  bool visible = true;
  std::vector<TmxPoint> points;  // polygon or polyline, relative to (x, y)
  TmxProperties properties;
};

struct TmxObjectGroup {
  std::string name;
  bool visible = true;
  float opacity = 1.0f;
  float offsetX = 0, offsetY = 0;
  TmxProperties properties;
  std::vector<TmxObject> objects;
};

struct TmxLoadResult;

class TmxMap {
 public:
  // Reads a map file. On failure the result has no map and an error of the
  // form "<file>: <problem>".
  [[nodiscard]] static TmxLoadResult loadFile(const std::string& path);
  // Reads a map from memory; external tilesets and images are resolved
  // against baseDir, and errors name `nameForErrors`.
  [[nodiscard]] static TmxLoadResult loadString(std::string_view xml, const std::string& baseDir,
                                                const std::string& nameForErrors);

  const std::string& path() const { return m_path; }
  int width() const { return m_width; }    // in tiles
  int height() const { return m_height; }  // in tiles
  int tileWidth() const { return m_tileWidth; }
  int tileHeight() const { return m_tileHeight; }

  const TmxProperties& properties() const { return m_properties; }
  bool hasProperty(const std::string& name) const { return m_properties.count(name) != 0; }
  // The property's text, or `fallback` when the map has no such property.
  std::string property(const std::string& name, const std::string& fallback = {}) const;

  const std::vector<TmxTileset>& tilesets() const { return m_tilesets; }
  const std::vector<TmxTileLayer>& tileLayers() const { return m_tileLayers; }
  const std::vector<TmxObjectGroup>& objectGroups() const { return m_objectGroups; }

  // First tile layer of that name, or null.
  const TmxTileLayer* findLayer(std::string_view name) const;
  const TmxObjectGroup* findObjectGroup(std::string_view name) const;
  // The tileset a gid belongs to (largest firstgid <= gid), or null for 0.
  const TmxTileset* tilesetForGid(uint32_t gid) const;
  // The one tileset a layer is drawn from: the tileset of its highest gid.
  // Null for an empty layer.
  const TmxTileset* tilesetForLayer(const TmxTileLayer& layer) const;

 private:
  friend class TmxParser;
  std::string m_path;
  int m_width = 0, m_height = 0, m_tileWidth = 0, m_tileHeight = 0;
  TmxProperties m_properties;
  std::vector<TmxTileset> m_tilesets;  // sorted by firstGid
  std::vector<TmxTileLayer> m_tileLayers;
  std::vector<TmxObjectGroup> m_objectGroups;
};

struct TmxLoadResult {
  std::unique_ptr<TmxMap> map;
  std::string error;
  explicit operator bool() const { return map != nullptr; }
};

}  // namespace eng
