/*
 * Writes the fields out as TMX text and parses it with the engine's string loader, so tests go
 * through real parsing without a file. The defaults make a 3 x 3 map with equal weights and an
 * empty jewels layer; a test changes only what matters to it.
 */
#pragma once
// Builds small level maps in memory: one tileset at a chosen firstgid and
// CSV layers given as rows of gids from the top.
#include <map>
#include <string>
#include <vector>

#include "engine/tmx_map.hpp"

struct TestMap {
  int width = 3, height = 3;
  unsigned firstGid = 1;
  std::map<std::string, std::string> properties{{"ColorProbability", "1,1,1"}};
  std::vector<std::pair<std::string, std::vector<unsigned>>> layers{{"jewels", {}}};

  std::string xml() const {
    std::string s = "<map orientation=\"orthogonal\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\" tilewidth=\"128\" tileheight=\"128\"><properties>";
    for (const auto& [k, v] : properties) s += "<property name=\"" + k + "\" value=\"" + v + "\"/>";
    s += "</properties><tileset firstgid=\"" + std::to_string(firstGid) +
         "\" name=\"t\" tilewidth=\"128\" tileheight=\"128\" tilecount=\"200\" columns=\"10\"/>";
    for (const auto& [name, gids] : layers) {
      s += "<layer name=\"" + name + "\"><data encoding=\"csv\">";
      // Cells past the end of gids get 0, no tile: {5} fills only the top-left cell.
      for (int i = 0; i < width * height; ++i)
        s += (i ? "," : "") + std::to_string(i < static_cast<int>(gids.size()) ? gids[i] : 0);
      s += "</data></layer>";
    }
    return s + "</map>";
  }

  eng::TmxLoadResult load() const { return eng::TmxMap::loadString(xml(), "", "crafted.tmx"); }
};
