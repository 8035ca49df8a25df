#pragma once
// Decoding of a tile layer's <data> text into raw gids (flip bits still set).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::tmx {

// Each returns false and sets `error` on malformed input; `expected` is the
// number of tiles the layer must hold.
bool decodeCsv(std::string_view text, size_t expected, std::vector<uint32_t>& out, std::string& error);
bool decodeBase64(std::string_view text, std::string_view compression, size_t expected,
                  std::vector<uint32_t>& out, std::string& error);

}  // namespace eng::tmx
