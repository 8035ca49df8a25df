// XmlDict: ordered dictionary storage and the lenient number reading.
#include "effects/xml_dict.hpp"

#include <cstdlib>

namespace {
// Stores entries in a vector, which keeps their order, and finds them through a hash index from
// key to position. New keys enter through slot(), which extends both together. text() returns a
// reference, and kEmpty gives it a lasting string to refer to when there is no leaf.
const std::string kEmpty;
}

XmlDict::Entry& XmlDict::slot(std::string_view key) {
    auto it = m_index.find(std::string(key));
    if (it != m_index.end()) return m_entries[it->second];
    // The size before push_back is the position the new entry is about to take.
    m_index.emplace(std::string(key), m_entries.size());
    m_entries.push_back(Entry{std::string(key), {}, {}});
    return m_entries.back();
}

void XmlDict::setText(std::string_view key, std::string_view value) {
    Entry& e = slot(key);
    e.text = std::string(value);
    // A null dict is what marks an entry as a leaf for text() and dict().
    e.dict = {};
}

void XmlDict::setDict(std::string_view key, eng::Ref<XmlDict> value) {
    Entry& e = slot(key);
    e.text.clear();
    e.dict = std::move(value);
}

const XmlDict::Entry* XmlDict::find(std::string_view key) const {
    auto it = m_index.find(std::string(key));
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

const std::string& XmlDict::text(std::string_view key) const {
    const Entry* e = find(key);
    return (e && !e->dict) ? e->text : kEmpty;
}

XmlDict* XmlDict::dict(std::string_view key) const {
    const Entry* e = find(key);
    return e ? e->dict.get() : nullptr;
}

float xmlFloat(const std::string& text) {
    // strtof reads the leading number and gives 0 for text without one.
    return std::strtof(text.c_str(), nullptr);
}

int xmlInt(const std::string& text) {
    // Reading stops at the first character that is not a digit, so "12.7" gives 12.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}
