/*
 * Parses JSON text and reads typed, optional members out of it, turning parse exceptions into a
 * stored message. parse() checks the nesting and yields a document, header() checks its kind, and
 * the typed readers then fetch one member at a time through member(). Their failures go through
 * fail(), which keeps the first message, so a caller can chain calls with || and report error() at
 * the end. Outputs are written only after the value has passed its check.
 */
#include "json_read.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace eng::detail {

using nlohmann::json;

// The deepest nesting of arrays and objects, strings skipped; stops
// counting past `limit`.
static int nestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<json> JsonReader::parse(const std::string& text) {
    // A document of 256 levels passes and one of 257 is refused before the parser sees it.
    if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        m_error = m_source + ": invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Every error of the library: a syntax error, a number out of range
        // (1e400), a bad UTF-8 sequence.
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        m_error = m_source + ": invalid JSON: " + what;
        return std::nullopt;
    }
}

bool JsonReader::fail(const std::string& path, const std::string& message) {
    // For source a.json and path root.size this gives "a.json: root.size: expected a number"; an
    // empty path leaves its part out.
    if (m_error.empty()) m_error = m_source + ": " + (path.empty() ? "" : path + ": ") + message;
    return false;
}

static std::string join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

// A null value counts as absent. The pointer leads into obj, so it is valid only while obj lives
// unchanged.
static const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

// A JSON number that fits a float (a double beyond its range does not
// convert: undefined behaviour).
static bool asFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) return false;
    out = float(d);
    return true;
}

bool JsonReader::number(const json& obj, const char* key, const std::string& path, float& out) {
    const json* v = member(obj, key);
    if (!v) return true;
    float f = 0;
    if (!asFloat(*v, f)) return fail(join(path, key), "expected a number");
    out = f;
    return true;
}

bool JsonReader::integer(const json& obj, const char* key, const std::string& path, int& out) {
    const json* v = member(obj, key);
    if (!v) return true;
    if (!v->is_number()) return fail(join(path, key), "expected an integer");
    // Reading as a double lets 5.0 pass as 5, while 5.5 and 3000000000 are refused below.
    const double d = v->get<double>();
    // The range first: converting a double beyond int64 is undefined.
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != std::trunc(d))
        return fail(join(path, key), "expected an integer");
    out = int(d);
    return true;
}

bool JsonReader::boolean(const json& obj, const char* key, const std::string& path, bool& out) {
    const json* v = member(obj, key);
    if (!v) return true;
    // Nothing is converted: 0 and 1 are refused as booleans.
    if (!v->is_boolean()) return fail(join(path, key), "expected true or false");
    out = v->get<bool>();
    return true;
}

bool JsonReader::string(const json& obj, const char* key, const std::string& path, std::string& out) {
    const json* v = member(obj, key);
    if (!v) return true;
    if (!v->is_string()) return fail(join(path, key), "expected a string");
    out = v->get<std::string>();
    return true;
}

bool JsonReader::pair(const json& obj, const char* key, const std::string& path, float& x, float& y) {
    const json* v = member(obj, key);
    if (!v) return true;
    // Both numbers go to locals first, so a bad y does not leave a new x behind.
    float fx = 0, fy = 0;
    if (!v->is_array() || v->size() != 2 || !asFloat((*v)[0], fx) || !asFloat((*v)[1], fy))
        return fail(join(path, key), "expected [x, y] (two numbers)");
    x = fx;
    y = fy;
    return true;
}

bool JsonReader::color(const json& obj, const char* key, const std::string& path, uint8_t rgba[4]) {
    const json* v = member(obj, key);
    if (!v) return true;
    if (!v->is_array() || (v->size() != 3 && v->size() != 4))
        return fail(join(path, key), "expected [r, g, b] or [r, g, b, a]");
    // All components are checked before any is written, so a failure leaves rgba as it was.
    for (size_t i = 0; i < v->size(); ++i) {
        const json& c = (*v)[i];
        if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 255)
            return fail(join(path, key), "colour components must be numbers in 0..255");
    }
    // Adding 0.5 rounds to the nearest value: 127.6 becomes 128, while 255 gives 255.5, which is
    // cut back to 255 and still fits.
    for (size_t i = 0; i < v->size(); ++i) rgba[i] = uint8_t((*v)[i].get<double>() + 0.5);
    return true;
}

bool JsonReader::header(const json& doc, const char* format, int version) {
    if (!doc.is_object()) return fail("", "the document is not a JSON object");
    std::string f;
    int ver = 0;
    // A missing member leaves "" or 0 in place, so a document without a version is reported below
    // as version 0.
    if (!string(doc, "format", "", f) || !integer(doc, "version", "", ver)) return false;
    if (f != format) return fail("format", std::string("expected \"") + format + "\", found \"" + f + "\"");
    if (ver != version) return fail("version", "unsupported version " + std::to_string(ver) + " (expected " + std::to_string(version) + ")");
    return true;
}

} // namespace eng::detail
