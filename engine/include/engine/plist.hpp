#pragma once
// Reader for XML property lists (the particle definition files).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class PlistValue {
public:
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    explicit PlistValue(bool b) : m_value(b) {}
    explicit PlistValue(int64_t i) : m_value(i) {}
    explicit PlistValue(double d) : m_value(d) {}
    explicit PlistValue(std::string s) : m_value(std::move(s)) {}
    explicit PlistValue(Dict d) : m_value(std::move(d)) {}
    explicit PlistValue(Array a) : m_value(std::move(a)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isDict() const { return std::holds_alternative<Dict>(m_value); }
    bool isArray() const { return std::holds_alternative<Array>(m_value); }
    bool isString() const { return std::holds_alternative<std::string>(m_value); }
    bool isNumber() const { return std::holds_alternative<int64_t>(m_value) || std::holds_alternative<double>(m_value); }

    // Numbers and booleans convert to each other; a numeric string is read
    // as a number (files written by hand often store numbers as strings).
    double asDouble(double fallback = 0.0) const;
    std::string asString(const std::string& fallback = {}) const;
    const Dict* asDict() const { return std::get_if<Dict>(&m_value); }
    const Array* asArray() const { return std::get_if<Array>(&m_value); }

    // Dictionary member or nullptr (also when this is not a dictionary).
    const PlistValue* find(const std::string& key) const;
    double number(const std::string& key, double fallback = 0.0) const;
    std::string string(const std::string& key, const std::string& fallback = {}) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Dict, Array> m_value;
};

// Parses a property-list file; returns nullopt and fills `error` (naming the
// file) when it is missing or malformed.
[[nodiscard]] std::optional<PlistValue> parsePlistFile(const std::string& path, std::string* error = nullptr);
[[nodiscard]] std::optional<PlistValue> parsePlistString(const std::string& text, std::string* error = nullptr,
                                                         const std::string& sourceName = "<memory>");

} // namespace eng
