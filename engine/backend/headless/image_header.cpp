// PNG and JPEG size from the header bytes.
#include "engine/headless/image_header.hpp"

#include <cstdint>
#include <fstream>

namespace eng::headless {

namespace {
// Reads the width and height of a PNG or JPEG from its header without decoding pixels.
// readImageSize tells the format from the first bytes and hands the open stream to readPng or
// readJpeg, which seek to their own starting points. Both formats store numbers high byte first,
// which be32 and be16 turn into integers.
uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
// The bytes 0x02 0x88 give 2 * 256 + 136 = 648.
uint16_t be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

bool readPng(std::ifstream& in, ImageSize& out) {
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    unsigned char h[24];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    uint32_t w = be32(h + 16), hgt = be32(h + 20);
    // The upper limit keeps both values within int for the casts below.
    if (w == 0 || hgt == 0 || w > 0x7FFFFFFF || hgt > 0x7FFFFFFF) return false;
    out.width = int(w);
    out.height = int(hgt);
    return true;
}

bool isSof(unsigned char m) {
    // Start-of-frame markers; C4 (DHT), C8 (JPG) and CC (DAC) are not frames.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool readJpeg(std::ifstream& in, ImageSize& out) {
    // Skips the two-byte start marker that readImageSize has already checked.
    in.seekg(2);
    for (int segments = 0; segments < 10000; ++segments) {
        int c = in.get();
        // The end of the file also lands here, since EOF is not 0xFF.
        if (c != 0xFF) return false;
        int marker;
        do marker = in.get();
        while (marker == 0xFF);  // fill bytes
        if (marker == EOF) return false;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan data before any frame
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return false;
        uint16_t length = be16(len);
        // The length includes its own two bytes; a smaller value would make the skip below go
        // backwards.
        if (length < 2) return false;
        if (isSof(uint8_t(marker))) {
            unsigned char f[5];  // precision, height, width
            // Seven is the two length bytes plus the five read here.
            if (length < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return false;
            out.height = be16(f + 1);
            out.width = be16(f + 3);
            return out.width > 0 && out.height > 0;
        }
        // The two length bytes are already read, so a segment of length 16 has 14 left to skip.
        in.seekg(length - 2, std::ios::cur);
        if (!in) return false;
    }
    return false;
}
}  // namespace

bool readImageSize(const std::string& path, ImageSize& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char sig[8] = {};
    if (!in.read(reinterpret_cast<char*>(sig), 8)) return false;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool png = true;
    for (int i = 0; i < 8; ++i) png = png && sig[i] == kPng[i];
    if (png) return readPng(in, out);
    if (sig[0] == 0xFF && sig[1] == 0xD8) return readJpeg(in, out);
    return false;
}

}  // namespace eng::headless
