#pragma once
// Typed reading of optional JSON members with errors that name the file and
// the member path ("file: root.children[2].position: expected [x, y]").
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace eng::detail {

// Deepest nesting of arrays and objects a document may have (room for
// the 64 levels of widgets a layout may nest).
constexpr int kMaxJsonDepth = 256;

class JsonReader {
public:
    explicit JsonReader(std::string source) : m_source(std::move(source)) {}

    // Parses `text`; on failure records the parser's message and returns null.
    std::optional<nlohmann::json> parse(const std::string& text);

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Records the first error only; always returns false.
    bool fail(const std::string& path, const std::string& message);

    // Each reader leaves `out` untouched when the key is absent (or null) and
    // fails when it is present with the wrong type.
    bool number(const nlohmann::json& obj, const char* key, const std::string& path, float& out);
    bool integer(const nlohmann::json& obj, const char* key, const std::string& path, int& out);
    bool boolean(const nlohmann::json& obj, const char* key, const std::string& path, bool& out);
    bool string(const nlohmann::json& obj, const char* key, const std::string& path, std::string& out);
    // [x, y]
    bool pair(const nlohmann::json& obj, const char* key, const std::string& path, float& x, float& y);
    // [r, g, b] or [r, g, b, a], components 0..255; alpha untouched for 3.
    bool color(const nlohmann::json& obj, const char* key, const std::string& path, uint8_t rgba[4]);

    // Checks the "format" and "version" members of a document.
    bool header(const nlohmann::json& doc, const char* format, int version);

private:
    std::string m_source;
    std::string m_error;
};

} // namespace eng::detail
