// TmxMap queries: layer, tileset and property lookups.
#include "engine/tmx_map.hpp"

#include <algorithm>

namespace eng {

// Answers lookups on a loaded map: the pixel rectangle of a tile, the gid or flip bits of a cell,
// and layers, properties or tilesets by name or gid. Cells outside a layer read as empty.
// tilesetForLayer builds on tilesetForGid, which needs m_tilesets sorted by ascending firstGid.
TmxRect TmxTileset::tileRect(int localId) const {
  if (columns <= 0 || localId < 0) return {0, 0, tileWidth, tileHeight};
  int col = localId % columns;
  int row = localId / columns;
  return {margin + col * (tileWidth + spacing), margin + row * (tileHeight + spacing), tileWidth, tileHeight};
}

uint32_t TmxTileLayer::gidAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Widening y first keeps the row-major index out of int arithmetic.
  return gids[static_cast<size_t>(y) * width + x];
}

uint8_t TmxTileLayer::flipAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return TMX_FLIP_NONE;
  return flips[static_cast<size_t>(y) * width + x];
}

std::string TmxMap::property(const std::string& name, const std::string& fallback) const {
  auto it = m_properties.find(name);
  return it == m_properties.end() ? fallback : it->second;
}

const TmxTileLayer* TmxMap::findLayer(std::string_view name) const {
  for (const auto& layer : m_tileLayers)
    if (layer.name == name) return &layer;
  return nullptr;
}

const TmxObjectGroup* TmxMap::findObjectGroup(std::string_view name) const {
  for (const auto& group : m_objectGroups)
    if (group.name == name) return &group;
  return nullptr;
}

const TmxTileset* TmxMap::tilesetForGid(uint32_t gid) const {
  if (gid == 0) return nullptr;
  const TmxTileset* found = nullptr;
  // The last match wins: with first gids 1 and 101, gid 150 selects the tileset at 101.
  for (const auto& ts : m_tilesets)
    if (ts.firstGid <= gid) found = &ts;
  return found;
}

// A layer mixing several tilesets yields the one for its highest gid; a layer without tiles yields
// null.
const TmxTileset* TmxMap::tilesetForLayer(const TmxTileLayer& layer) const {
  uint32_t highest = 0;
  for (uint32_t gid : layer.gids) highest = std::max(highest, gid);
  return tilesetForGid(highest);
}

}  // namespace eng
