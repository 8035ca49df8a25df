/*
 * Checks the event-based XML reader through a delegate that turns each callback into a string, so
 * a whole document can be compared as one list. The parser gets the text or a file path, calls the
 * delegate and returns whether it succeeded, with a message on failure. Malformed input must be
 * refused before the first callback, so a delegate has no half-read document to undo.
 */
#include "engine/xml_sax.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace eng;

namespace {

// Attributes are written in the order received, and text is put in quotes so it stands apart from
// element names.
struct Recorder : XmlSaxDelegate {
    std::vector<std::string> events;
    void startElement(const std::string& name, const std::vector<XmlAttribute>& attributes) override {
        std::string e = "<" + name;
        for (const auto& a : attributes) e += " " + a.name + "=" + a.value;
        events.push_back(e + ">");
    }
    void endElement(const std::string& name) override { events.push_back("</" + name + ">"); }
    void textHandler(const std::string& text) override { events.push_back("'" + text + "'"); }
};

} // namespace

TEST(XmlSax, EventsArriveInDocumentOrderWithAttributesInOrder) {
    Recorder r;
    std::string error;
    const char* xml = "<?xml version=\"1.0\"?>\n<sheet z=\"2\" a=\"1\">\n  <part name=\"arm\" x=\"-3.5\"/>\n"
                      "  <frame>12<![CDATA[&raw]]></frame>\n</sheet>";
    ASSERT_TRUE(XmlSaxParser::parseString(xml, r, &error)) << error;
    // The self-closing part yields a start and an end. The declaration and the line breaks and
    // indents between elements yield nothing. The CDATA block is a text event of its own, with its
    // & left as it is.
    std::vector<std::string> expected = {"<sheet z=2 a=1>", "<part name=arm x=-3.5>", "</part>", "<frame>",
                                         "'12'",            "'&raw'",                 "</frame>", "</sheet>"};
    EXPECT_EQ(r.events, expected);
}

TEST(XmlSax, MalformedInputIsRejectedBeforeAnyEvent) {
    struct Case {
        const char* xml;
        const char* expectInError;
    };
    // In the first two rows the opening <a> is fine, so a reader that reported elements as it met
    // them would already have sent an event.
    const Case cases[] = {
        {"<a><b></a>", "broken.xml:1: malformed XML"},
        {"<a>\n<b x=\"1></b></a>", "broken.xml:2"},
        {"", "broken.xml:"},
        {"<a></a><b/>", "broken.xml: more than one root element"},
    };
    for (const auto& c : cases) {
        Recorder r;
        std::string error;
        EXPECT_FALSE(XmlSaxParser::parseString(c.xml, r, &error, "broken.xml")) << c.xml;
        EXPECT_NE(error.find(c.expectInError), std::string::npos) << c.xml << " -> " << error;
        EXPECT_TRUE(r.events.empty()) << c.xml;
    }
}

TEST(XmlSax, FlatAttributeListEndsWithNull) {
    const std::vector<XmlAttribute> attributes = {{"name", "arm"}, {"x", "1"}};
    const auto flat = flattenAttributes(attributes);
    // Name and value for each attribute plus a closing null: 2 × 2 + 1 = 5. An empty list still
    // gives the null, hence size 1 below.
    ASSERT_EQ(flat.size(), 5u);
    EXPECT_STREQ(flat[0], "name");
    EXPECT_STREQ(flat[3], "1");
    EXPECT_EQ(flat[4], nullptr);
    EXPECT_EQ(flattenAttributes({}).size(), 1u);
}

TEST(XmlSax, MissingFileErrorNamesTheFile) {
    Recorder r;
    std::string error;
    // No display name is passed, so the path in the message has to come from parseFile itself.
    EXPECT_FALSE(XmlSaxParser::parseFile("no/such/sheet.xml", r, &error));
    EXPECT_NE(error.find("no/such/sheet.xml"), std::string::npos) << error;
}

TEST(XmlSax, ReadsAFile) {
    restest::TempFolder folder("glacey_res_sax");
    auto path = folder.path / "sheet.xml";
    std::ofstream(path) << "<root><item v=\"x\"/></root>";
    Recorder r;
    std::string error;
    ASSERT_TRUE(XmlSaxParser::parseFile(path.string(), r, &error)) << error;
    // A start and an end for each of root and item.
    EXPECT_EQ(r.events.size(), 4u);
}
