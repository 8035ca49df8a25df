/*
 * Turns property list XML into a tree of PlistValue nodes and gives tolerant typed access to it.
 * The text goes through pugixml, then Reader walks the elements recursively and stops at the first
 * error. The caller gets either a complete value or nullopt with a message naming the source and,
 * where known, the line. Lookups on the finished tree answer a missing key or an unsuitable type
 * with the caller's fallback or a null pointer.
 */
#include "engine/plist.hpp"

#include "resource_file.hpp"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

namespace eng {

// Converts numbers, booleans and strings that start with a number; the rest gives the fallback.
// "12px" gives 12, while "px" gives the fallback. Integers beyond 2^53 can lose precision.
double PlistValue::asDouble(double fallback) const {
    if (auto* i = std::get_if<int64_t>(&m_value)) return double(*i);
    if (auto* d = std::get_if<double>(&m_value)) return *d;
    if (auto* b = std::get_if<bool>(&m_value)) return *b ? 1.0 : 0.0;
    if (auto* s = std::get_if<std::string>(&m_value)) {
        char* end = nullptr;
        double v = std::strtod(s->c_str(), &end);
        if (end != s->c_str()) return v;
    }
    return fallback;
}

// Does not format other types: a stored integer 5 gives the fallback, not "5".
std::string PlistValue::asString(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&m_value)) return *s;
    return fallback;
}

// The result points into the dictionary, so it must not be kept longer than this value. A value
// that is not a dictionary looks the same as a missing key.
const PlistValue* PlistValue::find(const std::string& key) const {
    auto* d = asDict();
    if (!d) return nullptr;
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

// The fallback serves twice: for an absent key and for a value asDouble cannot convert.
double PlistValue::number(const std::string& key, double fallback) const {
    auto* v = find(key);
    return v ? v->asDouble(fallback) : fallback;
}

std::string PlistValue::string(const std::string& key, const std::string& fallback) const {
    auto* v = find(key);
    return v ? v->asString(fallback) : fallback;
}

namespace {

// Holds references, so the source name and text must outlive it. The text must be the one that was
// parsed, or the line numbers would be wrong.
struct Reader {
    const std::string& source;
    const std::string& text;
    std::string error;

    std::string where(const pugi::xml_node& n) const {
        // pugixml gives a negative offset when it cannot tell the node's position; the message
        // then carries no line.
        const ptrdiff_t offset = n.offset_debug();
        if (offset < 0) return source + ": ";
        return source + ":" + std::to_string(detail::lineOfOffset(text, size_t(offset))) + ": ";
    }

    // Recurses once per nested value. On failure it sets error and leaves out unassigned, so a
    // half-built container is dropped.
    bool read(const pugi::xml_node& n, PlistValue& out, int depth) {
        // The root has depth 0, so depth 64 is still read and 65 fails. This bounds the stack used
        // by deeply nested input.
        if (depth > 64) {
            error = where(n) + "nesting too deep";
            return false;
        }
        const std::string tag = n.name();
        if (tag == "dict") {
            PlistValue::Dict dict;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                if (std::string(c.name()) != "key") {
                    error = where(c) + "expected <key> in <dict>, found <" + c.name() + ">";
                    return false;
                }
                std::string key = c.text().get();
                pugi::xml_node v = c.next_sibling();
                while (v && v.type() != pugi::node_element) v = v.next_sibling();
                if (!v) {
                    error = where(c) + "key \"" + key + "\" has no value";
                    return false;
                }
                PlistValue value;
                if (!read(v, value, depth + 1)) return false;
                // A repeated key replaces the earlier value.
                dict[key] = std::move(value);
                // Continue from the value, so that the loop's own step reaches the next key.
                // Without this the value would be checked as a key and rejected.
                c = v;
            }
            out = PlistValue(std::move(dict));
        } else if (tag == "array") {
            PlistValue::Array array;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                PlistValue value;
                if (!read(c, value, depth + 1)) return false;
                array.push_back(std::move(value));
            }
            out = PlistValue(std::move(array));
        } else if (tag == "string" || tag == "date" || tag == "data") {
            // Dates and binary data stay as their raw text, undecoded.
            out = PlistValue(std::string(n.text().get()));
        } else if (tag == "integer") {
            std::string s = n.text().get();
            char* end = nullptr;
            // Base 0 also accepts hexadecimal, so 0x1F gives 31. Out-of-range numbers are held at
            // the long long limits.
            long long v = std::strtoll(s.c_str(), &end, 0);
            if (s.empty() || end == s.c_str()) {
                error = where(n) + "bad <integer> \"" + s + "\"";
                return false;
            }
            out = PlistValue(int64_t(v));
        } else if (tag == "real") {
            std::string s = n.text().get();
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            // The finite test rejects inf and nan, and also 1e999, which strtod overflows to
            // infinity.
            if (s.empty() || end == s.c_str() || !std::isfinite(v)) {
                error = where(n) + "bad <real> \"" + s + "\"";
                return false;
            }
            out = PlistValue(v);
        } else if (tag == "true") {
            out = PlistValue(true);
        } else if (tag == "false") {
            out = PlistValue(false);
        } else {
            error = where(n) + "unknown element <" + tag + ">";
            return false;
        }
        return true;
    }
};

} // namespace

// A null error is allowed; on success the string is left untouched.
std::optional<PlistValue> parsePlistString(const std::string& text, std::string* error, const std::string& sourceName) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    auto fail = [&](const std::string& message) -> std::optional<PlistValue> {
        if (error) *error = message;
        return std::nullopt;
    };
    if (!result)
        return fail(sourceName + ":" + std::to_string(detail::lineOfOffset(text, size_t(result.offset))) +
                    ": malformed XML: " + result.description());
    pugi::xml_node root = doc.document_element();
    if (!root) return fail(sourceName + ": empty property list");
    // The wrapper element is optional, so a bare dict root is read too. Inside a wrapper the first
    // element is the value and later ones are ignored.
    if (std::string(root.name()) == "plist") {
        root = root.first_child();
        while (root && root.type() != pugi::node_element) root = root.next_sibling();
        if (!root) return fail(sourceName + ": <plist> holds no value");
    }
    Reader reader{sourceName, text, {}};
    PlistValue value;
    if (!reader.read(root, value, 0)) return fail(reader.error);
    return value;
}

std::optional<PlistValue> parsePlistFile(const std::string& path, std::string* error) {
    std::string text, readError;
    if (!detail::readResourceText(path, text, readError)) {
        if (error) *error = readError;
        return std::nullopt;
    }
    return parsePlistString(text, error, path);
}

} // namespace eng
