#pragma once
// SAX-style XML reading: the delegate sees element starts (with attributes in
// document order), text runs and element ends, in document order.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct XmlAttribute {
    std::string name;
    std::string value;
};

// The attributes as one flat list: name, value, name, value, ..., nullptr.
// The pointers are into `attributes` and live as long as it does.
std::vector<const char*> flattenAttributes(const std::vector<XmlAttribute>& attributes);

class XmlSaxDelegate {
public:
    virtual ~XmlSaxDelegate() = default;
    virtual void startElement(const std::string& name, const std::vector<XmlAttribute>& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    // Character data (text and CDATA) directly inside the current element.
    virtual void textHandler(const std::string& text) { (void)text; }
};

class XmlSaxParser {
public:
    // Reads the whole file first and reports events only when it is well
    // formed, so a malformed file never leaves the delegate half-fed.
    // On failure returns false and, when `error` is given, stores a message
    // naming the file, the line and the problem.
    [[nodiscard]] static bool parseFile(const std::string& path, XmlSaxDelegate& delegate,
                                        std::string* error = nullptr);
    [[nodiscard]] static bool parseString(std::string_view xml, XmlSaxDelegate& delegate,
                                          std::string* error = nullptr,
                                          const std::string& sourceName = "<memory>");
};

} // namespace eng
