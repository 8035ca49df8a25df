#pragma once
// MyXMLDelegator: turns an animation sheet or animation XML file, read by the
// engine's SAX reader, into nested XmlDicts. Parsed files are cached for the
// life of the process (m_totalDict), so two sprites loading the same files
// parse them once.

#include <string>

#include "effects/xml_dict.hpp"

class MyXMLDelegator {
public:
    // Root dictionary of the file at `path` (a resource path), from the cache
    // when parsed before. A file that cannot be read or parsed yields an empty
    // dictionary; null only when the reader cannot be set up.
    static eng::Ref<XmlDict> getData(const char* path);

    // SAX callbacks. `attributes` is name, value, name, value, ..., nullptr.
    void startElement(void* ctx, const char* name, const char** attributes);
    void endElement(void* ctx, const char* name);
    void textHandler(void* ctx, const char* text, int length);

    // Drops every cached file (tests; the game never releases them).
    static void clearCache();
    // How many files have been parsed (not served from the cache) so far.
    static int parseCount();

    eng::Ref<XmlDict> m_pRoot;
    eng::Ref<XmlDict> m_pCurAnimation;
    eng::Ref<XmlDict> m_pCurPart;
};
