#pragma once
// XmlDict: the nested, insertion-ordered string dictionary the animation
// sheet reader produces. Leaves are text; numbers are parsed when used.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ref.hpp"

class XmlDict : public eng::RefCounted {
public:
    struct Entry {
        std::string key;
        std::string text;          // leaf value (empty for a dictionary)
        eng::Ref<XmlDict> dict;    // child dictionary, or null for a leaf
    };

    static eng::Ref<XmlDict> create() { return eng::Ref<XmlDict>(new XmlDict()); }

    // Setting an existing key replaces its value and keeps its place.
    void setText(std::string_view key, std::string_view value);
    void setDict(std::string_view key, eng::Ref<XmlDict> value);

    const Entry* find(std::string_view key) const;
    // "" when absent or not a leaf.
    const std::string& text(std::string_view key) const;
    // null when absent or a leaf.
    XmlDict* dict(std::string_view key) const;

    const std::vector<Entry>& entries() const { return m_entries; }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    Entry& slot(std::string_view key);

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

// Text-to-number as the sheet files need it: leading decimal, invalid text 0.
float xmlFloat(const std::string& text);
int xmlInt(const std::string& text);
