#pragma once
// MyXMLDelegator: turns an animation sheet or animation XML file, read by the
// engine's SAX reader, into nested XmlDicts. Parsed files are cached for the
// life of the process (m_totalDict), so two sprites loading the same files
// parse them once.

#include <string>
#include <vector>

#include "effects/xml_dict.hpp"
#include "engine/xml_sax.hpp"

class MyXMLDelegator : public eng::XmlSaxDelegate {
public:
    // Root dictionary of the file at `path` (a resource path), from the cache
    // when parsed before. A file that cannot be read or parsed yields an empty
    // dictionary (and a message naming the file on stderr).
    static eng::Ref<XmlDict> getData(const char* path);

    void startElement(const std::string& name, const std::vector<eng::XmlAttribute>& attributes) override;
    void endElement(const std::string& name) override;
    void textHandler(const std::string& text) override;

    // Drops every cached file (tests; the game never releases them).
    static void clearCache();
    // How many files have been parsed (not served from the cache) so far.
    static int parseCount();

    eng::Ref<XmlDict> m_pRoot;
    eng::Ref<XmlDict> m_pCurAnimation;
    eng::Ref<XmlDict> m_pCurPart;
};
