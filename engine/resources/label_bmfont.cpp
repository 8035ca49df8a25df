/*
 * Draws text with a bitmap font described by a text file and one page image. loadFont() caches
 * parsed fonts by resolved path, parseBMFont() collects glyph rectangles and kerning line by line,
 * and setFntFile() joins a font with its texture. A new font or text runs layout(), which decodes
 * the UTF-8 and stores pairs of texture and local rectangles in m_quads. draw() only replays these
 * quads, so they must be rebuilt whenever the font or the text changes.
 */
#include "engine/label_bmfont.hpp"

#include "quad.hpp"
#include "resource_file.hpp"

#include <algorithm>
#include <mutex>
#include <sstream>

namespace eng {

namespace {

// key=value pairs after the keyword; values may be quoted.
std::map<std::string, std::string> readPairs(const std::string& line) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        // Words without '=' are skipped: from "foo x=3" the key is cut to "x".
        if (auto sp = key.find_last_of(" \t"); sp != std::string::npos) key = key.substr(sp + 1);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) close = line.size();
            // Quotes let a value hold blanks, as in file="my page.png"; without a closing quote
            // the value runs to the end of the line.
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            value = line.substr(i, end - i);
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// An absent key succeeds and leaves the default in out. std::stoi throws on text without a number
// or beyond int, and the count in used refuses trailing characters, so "12px" fails with 2 of 4
// characters read.
bool toInt(const std::map<std::string, std::string>& m, const char* key, int& out) {
    auto it = m.find(key);
    if (it == m.end()) return true;
    try {
        size_t used = 0;
        out = std::stoi(it->second, &used);
        return used == it->second.size();
    } catch (...) {
        return false;
    }
}

// Decodes UTF-8; invalid bytes come out one by one as themselves.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = uint8_t(s[i]);
        // The lead byte tells how many continuation bytes follow. For C3 A9, extra is 1, the mask
        // 0x3F >> 1 keeps 3, and (3 << 6) | 0x29 gives 0xE9.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A sequence cut off by the end of the string is also taken byte by byte, which keeps s[i
        // + k] below in range.
        if (extra == 0 || i + size_t(extra) >= s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        uint32_t cp = c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t cc = uint8_t(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            // Advance by one only, so a valid character right after the bad lead byte is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace

std::optional<BMFontData> parseBMFont(const std::string& text, const std::string& fntPath, std::string* error) {
    BMFontData font;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // lineNo is captured by reference, so the message carries the line reached at the time of the
    // failure.
    auto fail = [&](const std::string& msg) -> std::optional<BMFontData> {
        if (error) *error = fntPath + ":" + std::to_string(lineNo) + ": " + msg;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        // Only blanks can precede the keyword, so the first match is the keyword itself.
        const auto pairs = readPairs(line.substr(line.find(keyword) + keyword.size()));
        if (keyword == "common") {
            if (!toInt(pairs, "lineHeight", font.lineHeight) || !toInt(pairs, "base", font.base))
                return fail("bad number in \"common\"");
        } else if (keyword == "page") {
            auto f = pairs.find("file");
            if (f == pairs.end() || f->second.empty()) return fail("page without a file");
            if (!font.pagePath.empty()) continue; // one page only
            font.pagePath = detail::folderOf(fntPath) + f->second;
        } else if (keyword == "char") {
            // Starting from -1 lets a missing id be told from id 0.
            int id = -1;
            BMFontGlyph g;
            if (!toInt(pairs, "id", id) || !toInt(pairs, "x", g.x) || !toInt(pairs, "y", g.y) ||
                !toInt(pairs, "width", g.width) || !toInt(pairs, "height", g.height) ||
                !toInt(pairs, "xoffset", g.xOffset) || !toInt(pairs, "yoffset", g.yOffset) ||
                !toInt(pairs, "xadvance", g.xAdvance))
                return fail("bad number in \"char\"");
            if (id < 0) return fail("char without an id");
            if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) return fail("char " + std::to_string(id) + " has a bad rectangle");
            font.glyphs[uint32_t(id)] = g;
        } else if (keyword == "kerning") {
            int first = -1, second = -1, amount = 0;
            if (!toInt(pairs, "first", first) || !toInt(pairs, "second", second) || !toInt(pairs, "amount", amount))
                return fail("bad number in \"kerning\"");
            font.kerning[{uint32_t(first), uint32_t(second)}] = amount;
        }
    }
    lineNo = 0;
    if (font.pagePath.empty()) return fail("no page image");
    if (font.lineHeight <= 0) return fail("no positive lineHeight in \"common\"");
    return font;
}

static std::shared_ptr<const BMFontData> loadFont(const std::string& fntPath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const BMFontData>> cache;
    // The lock is held through the load, so threads asking for the same font do not parse it side
    // by side. Failures are not cached, and a later call tries again.
    std::lock_guard lock(mutex);
    const std::string key = detail::resolveResourcePath(fntPath); // another root holds other files
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string text, error;
    if (!detail::readResourceText(fntPath, text, error)) {
        detail::logResourceError(error);
        return nullptr;
    }
    auto font = parseBMFont(text, fntPath, &error);
    if (!font) {
        detail::logResourceError(error);
        return nullptr;
    }
    auto shared = std::make_shared<const BMFontData>(std::move(*font));
    cache[key] = shared;
    return shared;
}

Ref<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntPath) {
    return createInit<LabelBMFont>(text, fntPath);
}

Ref<LabelBMFont> LabelBMFont::create() { return createInit<LabelBMFont>(); }

bool LabelBMFont::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

bool LabelBMFont::init(const std::string& text, const std::string& fntPath) {
    // setFntFile() already lays out the empty text, so the label gets its one-line height even
    // when setString() returns early for an empty string.
    if (!init() || !setFntFile(fntPath)) return false;
    setString(text);
    return true;
}

bool LabelBMFont::setFntFile(const std::string& fntPath) {
    auto font = loadFont(fntPath);
    if (!font) return false;
    Ref<Texture> texture = detail::loadTexture(font->pagePath);
    if (!texture) {
        detail::logResourceError(fntPath + ": cannot load its page \"" + font->pagePath + "\"");
        return false;
    }
    // Both members change only after both loads have succeeded, so a failure leaves the earlier
    // font and texture in use together.
    m_font = std::move(font);
    m_texture = std::move(texture);
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    layout();
}

void LabelBMFont::layout() {
    m_quads.clear();
    if (!m_font) {
        setContentSize(Size());
        return;
    }
    const auto codes = decodeUtf8(m_text);
    const int lines = 1 + int(std::count(codes.begin(), codes.end(), uint32_t('\n')));
    const float height = float(lines * m_font->lineHeight);
    // Y grows upwards, so the first line's top is at the full height. Two lines of 32 have their
    // tops at 64 and 32, and a glyph with yOffset 4 and height 20 on the first line has its bottom
    // at 64 - 4 - 20 = 40.
    float x = 0, widest = 0, lineTop = height;
    uint32_t previous = 0;
    for (uint32_t cp : codes) {
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0;
            lineTop -= float(m_font->lineHeight);
            // Reset so that kerning does not carry over the line break.
            previous = 0;
            continue;
        }
        auto g = m_font->glyphs.find(cp);
        // A code without a glyph takes no space and leaves previous alone, so kerning joins the
        // characters on either side of it.
        if (g == m_font->glyphs.end()) continue;
        if (auto k = m_font->kerning.find({previous, cp}); k != m_font->kerning.end()) x += float(k->second);
        const BMFontGlyph& glyph = g->second;
        // A glyph without an area, as a blank may be, gets no quad and only moves x on.
        if (glyph.width > 0 && glyph.height > 0)
            m_quads.push_back({Rect(float(glyph.x), float(glyph.y), float(glyph.width), float(glyph.height)),
                               Rect(x + float(glyph.xOffset), lineTop - float(glyph.yOffset) - float(glyph.height),
                                    float(glyph.width), float(glyph.height))});
        x += float(glyph.xAdvance);
        previous = cp;
    }
    widest = std::max(widest, x);
    setContentSize(Size(widest, height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    for (const auto& q : m_quads)
        detail::drawQuad(renderer, m_texture.get(), q.tex, q.local, toWorld, tint, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

} // namespace eng
