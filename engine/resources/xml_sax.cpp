/*
 * Feeds an XML document to a delegate as start, text and end events. The text is first parsed into
 * a pugixml tree and checked for syntax, a single root and depth; only then does walk replay the
 * tree in document order. A delegate therefore gets no events at all from a rejected document.
 */
#include "engine/xml_sax.hpp"

#include "resource_file.hpp"

#include <pugixml.hpp>

#include <algorithm>

namespace eng {
namespace {

// Recurses once per element level, so parseString has to bound the depth beforehand. Plain text
// and CDATA reach the delegate alike, and text interrupted by a child element arrives in several
// calls.
void walk(const pugi::xml_node& node, XmlSaxDelegate& delegate) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_element: {
            std::vector<XmlAttribute> attributes;
            for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
                attributes.push_back({a.name(), a.value()});
            const std::string name = child.name();
            delegate.startElement(name, attributes);
            walk(child, delegate);
            delegate.endElement(name);
            break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata:
            delegate.textHandler(child.value());
            break;
        default:
            break;
        }
    }
}

// Deepest element nesting; the walk above recurses, so it is bounded first.
constexpr int kMaxXmlDepth = 256;

struct DepthProbe : pugi::xml_tree_walker {
    int deepest = 0;
    bool for_each(pugi::xml_node&) override {
        deepest = std::max(deepest, depth());
        // Returning false stops the traversal at the first node past the limit. deepest is then
        // 257, which is how parseString recognises the case.
        return deepest <= kMaxXmlDepth;  // pugixml walks without recursing
    }
};

} // namespace

// Lays the attributes out as name, value, name, value, null; id="a" gives {"id", "a", null} and no
// attributes give {null}. The pointers refer to the strings in attributes, which must stay alive
// and unchanged while the result is used.
std::vector<const char*> flattenAttributes(const std::vector<XmlAttribute>& attributes) {
    std::vector<const char*> flat;
    flat.reserve(attributes.size() * 2 + 1);
    for (const auto& a : attributes) {
        flat.push_back(a.name.c_str());
        flat.push_back(a.value.c_str());
    }
    flat.push_back(nullptr);
    return flat;
}

bool XmlSaxParser::parseString(std::string_view xml, XmlSaxDelegate& delegate, std::string* error,
                               const std::string& sourceName) {
    pugi::xml_document doc;
    const std::string text(xml);
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        // pugixml reports a byte offset, which is turned into a line number for the message.
        if (error)
            *error = sourceName + ":" + std::to_string(detail::lineOfOffset(text, size_t(result.offset))) +
                     ": malformed XML: " + result.description();
        return false;
    }
    if (!doc.document_element()) {
        if (error) *error = sourceName + ": no root element";
        return false;
    }
    // pugixml accepts several top-level elements, though XML allows only one, so they are counted
    // here. Comments and other node types do not count.
    int roots = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) ++roots;
    if (roots > 1) {
        if (error) *error = sourceName + ": more than one root element";
        return false;
    }
    DepthProbe probe;
    doc.traverse(probe);
    if (probe.deepest > kMaxXmlDepth) {
        if (error) *error = sourceName + ": elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels";
        return false;
    }
    walk(doc, delegate);
    return true;
}

bool XmlSaxParser::parseFile(const std::string& path, XmlSaxDelegate& delegate, std::string* error) {
    std::string text, readError;
    if (!detail::readResourceText(path, text, readError)) {
        if (error) *error = readError;
        return false;
    }
    // The path doubles as the source name, so parse errors point at the file.
    return parseString(text, delegate, error, path);
}

} // namespace eng
