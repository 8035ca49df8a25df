// Headless director and generated stand-in images for the effects tests.
#include "effects_world.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Bitwise CRC-32 as PNG uses it. The register is inverted on entry and on exit, so passing an
// earlier result as crc continues that checksum over more bytes.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the high byte first, the order PNG lengths, sizes and CRCs need, as does the checksum
// that ends a zlib stream.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The length field counts only the data, while the CRC covers the four type letters as well, which
// is why both are joined in body first.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()));
}

}  // namespace

void writeTestPng(const std::string& path, int width, int height) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Each row begins with filter type 0, meaning unfiltered bytes follow. A 32 x 32 image
        // therefore takes 32 * (1 + 128) = 4128 raw bytes.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            raw.push_back(255); raw.push_back(255); raw.push_back(255); raw.push_back(255);
        }
    }
    // zlib stream of stored (uncompressed) blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length, so larger images are split: 256 x 256 gives 262400
        // raw bytes, written as four full blocks and one of 260.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement go low byte first, unlike the values written by put32.
        z.push_back(uint8_t(n)); z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n)); z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    // Adler-32 over the uncompressed bytes. Reducing at each step keeps both sums within 16 bits,
    // ready to be packed into one word.
    for (uint8_t c : raw) { a = (a + c) % 65521; b = (b + a) % 65521; }
    put32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    // Eight bits per channel and colour type 6 (RGBA), then the default compression and filter
    // methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

EffectsWorld::EffectsWorld() {
    char tmpl[] = "/tmp/glacey-effects-XXXXXX";
    // mkdtemp fills in the X's in place, so it needs a writable array, and each world gets a
    // directory of its own.
    m_root = mkdtemp(tmpl);
    const std::string fx = m_root + "/Glacey_res/pic/effect/";
    const std::map<std::string, std::pair<int, int>> images = {
        {"explo_eff_circle.png", {255, 255}},   {"row_col_effect1.png", {256, 64}},
        {"row_col_effect2.png", {64, 64}},      {"explo_eff_piece.png", {128, 192}},
        {"star_effect.png", {32, 32}},          {"jewel_block_fragments.png", {128, 128}},
        {"sandwich_pieces.png", {128, 128}},    {"choco_sandwich_pieces.png", {64, 64}},
        {"spreadsheet_effect.png", {256, 173}}, {"wall_fragments.png", {64, 64}},
        {"candle_effect.png", {64, 64}},        {"lock_pieces.png", {64, 64}},
        {"deadweight_fragments.png", {128, 128}}, {"ice_fragments.png", {256, 256}},
        {"splitter_fragments.png", {64, 64}},   {"snowflake.png", {32, 32}},
        {"snow_piece.png", {32, 32}},           {"snow_effect.png", {512, 256}},
        {"row_col_effect_piece.png", {32, 32}}, {"color_wipe_effect.png", {512, 32}},
        {"button.png", {100, 40}},              {"button_down.png", {100, 40}},
        {"button_off.png", {100, 40}},
    };
    for (const auto& [name, size] : images) writeTestPng(fx + name, size.first, size.second);
    writeTestPng(m_root + "/Glacey_res/pic_particle/explode_effect.png", 32, 32);
    // Must follow the image loop, which creates the fx folder as a side effect of writing into it.
    std::filesystem::copy_file(std::string(GLACEY_RES_DIR) + "/Glacey_res/pic/effect/pinata_explode.plist",
                               fx + "pinata_explode.plist");

    m_backend = std::make_unique<eng::headless::HeadlessBackend>();
    m_backend->setResourceRoot(m_root);
    m_director = eng::Director::create(*m_backend);
    m_scene = eng::Scene::create();
    m_director->runWithScene(m_scene);
}

EffectsWorld::~EffectsWorld() {
    // The scene handle goes first, then the director, then the files. The backend is a member, so
    // it is still alive throughout this body.
    m_scene = nullptr;
    m_director.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

void EffectsWorld::frame(float dt) { m_director->mainLoopStep(dt); }

void EffectsWorld::run(float seconds) {
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.4 s gives 24.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) frame();
}

std::string EffectsWorld::animFolder() { return std::string(GLACEY_SOURCE_DIR) + "/tests/effects/data/anim"; }
