// Every prefix of a valid file, and copies with bytes flipped, must be
// rejected or read without crashing (run under the sanitizers to see it).
#include "engine/armature_data.hpp"
#include "engine/label_bmfont.hpp"
#include "engine/particle_config.hpp"
#include "engine/plist.hpp"
#include "engine/skeleton_data.hpp"
#include "engine/ui/layout_document.hpp"
#include "engine/xml_sax.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace eng;

namespace {

// Text events are not overridden, so the base class handles them.
struct NullDelegate : XmlSaxDelegate {
    void startElement(const std::string&, const std::vector<XmlAttribute>&) override {}
    void endElement(const std::string&) override {}
};

// Nests a ScrollView with its own child inside the panel, and writes scale as a pair, so cuts and
// changed bytes land in nested objects and in arrays as well as in plain fields.
const char* kLayout = R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel", "size": [648, 1151],
  "children": [{"type": "Button", "name": "b", "normal": "a.png", "scale": [0.5, 1]},
               {"type": "TextAtlas", "text": "12", "atlas": "d.png", "itemWidth": 32, "itemHeight": 45},
               {"type": "ScrollView", "innerSize": [10, 20], "children": [{"type": "Node"}]}]}})";
// The slot has no name of its own, yet the animation addresses it as "b", the name of its bone;
// the check on the full text below requires this to be accepted.
const char* kSkeleton = R"({"format": "glacey-skeleton", "version": 1, "bones": [{"name": "a"}, {"name": "b", "parent": "a"}],
  "slots": [{"bone": "b", "attachment": "r"}],
  "animations": {"x": {"bones": {"b": [{"time": 0, "y": 1}, {"time": 1, "rotation": 2, "curve": "stepped"}]},
                       "slots": {"b": [{"time": 0.5, "attachment": null}]}}}})";
const char* kArmature = R"({"format": "glacey-armature", "version": 1, "name": "p", "bones": [{"name": "a", "image": "a.png"}],
  "movements": {"m": {"duration": 1, "loop": true, "bones": {"a": [{"time": 0, "x": 1}]}}}})";
// A plist is XML as well, so this text is fed to the plist reader and again to the bare XML
// parser.
const char* kPlist = "<plist><dict><key>maxParticles</key><integer>10</integer><key>angle</key><real>90</real>"
                     "<key>frames</key><array><string>a</string></array></dict></plist>";
const char* kFnt = "common lineHeight=40 base=30\npage id=0 file=\"d.png\"\n"
                   "char id=49 x=0 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22\nkerning first=49 second=49 amount=-2\n";
const char* kAtlas = "page a.png\nregion r 0 0 10 10\n";

// Calls read with each prefix, from the empty string to the whole text, so a text of n bytes gives
// n + 1 calls, and then with 300 damaged copies. The text must not be empty, as its size is used
// as a divisor.
void tortureEach(const std::string& valid, const std::function<void(const std::string&)>& read) {
    for (size_t n = 0; n <= valid.size(); ++n) read(valid.substr(0, n));
    // A fixed seed gives the same damaged copies in each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int i = 0; i < 300; ++i) {
        std::string s = valid;
        // Overwrites up to three bytes, fewer if a position is drawn twice. The new values stay
        // below 128, so this adds no invalid UTF-8; a row in the next test covers that. The right
        // side is evaluated first, so the value is drawn before the position.
        for (int k = 0; k < 3; ++k) s[rng() % s.size()] = char(rng() % 128);
        read(s);
    }
}

} // namespace

// Most results are thrown away, since a damaged copy may still be valid; what counts in the loops
// is that each call returns. The checks at the end keep the samples honest: if a format changed
// and a sample were refused at its first field, the loops would hardly reach the rest of that
// reader.
TEST(TruncatedInput, ReadersRejectOrReadEveryVariantSafely) {
    std::string error;
    tortureEach(kLayout, [&](const std::string& s) { (void)ui::parseLayoutDocument(s, "l.json", &error); });
    tortureEach(kSkeleton, [&](const std::string& s) { (void)parseSkeletonJson(s, "s.json", &error); });
    tortureEach(kArmature, [&](const std::string& s) { (void)parseArmatureJson(s, "a.ExportJson", &error); });
    tortureEach(kPlist, [&](const std::string& s) {
        // The particle reader runs only on a plist that parsed, so it also sees damaged values
        // inside well-formed XML.
        if (auto p = parsePlistString(s, &error, "p.plist")) (void)particleConfigFromPlist(*p, "p.plist", &error);
    });
    tortureEach(kFnt, [&](const std::string& s) { (void)parseBMFont(s, "f.fnt", &error); });
    tortureEach(kAtlas, [&](const std::string& s) { (void)parseSkeletonAtlas(s, "a.atlas", &error); });
    tortureEach(kPlist, [&](const std::string& s) {
        NullDelegate d;
        (void)XmlSaxParser::parseString(s, d, &error, "x.xml");
    });
    // The full documents are still accepted.
    EXPECT_TRUE(ui::parseLayoutDocument(kLayout, "l.json", &error)) << error;
    EXPECT_TRUE(parseSkeletonJson(kSkeleton, "s.json", &error)) << error;
    EXPECT_TRUE(parseArmatureJson(kArmature, "a.ExportJson", &error)) << error;
    EXPECT_TRUE(parseBMFont(kFnt, "f.fnt", &error)) << error;
    // The first 40 characters end just after "version": 1, which leaves the object unclosed.
    EXPECT_FALSE(ui::parseLayoutDocument(std::string(kLayout).substr(0, 40), "l.json", &error));
}

TEST(HostileInput, EveryReaderReportsTheFileAndTheProblem) {
    using Read = std::function<bool(const std::string&, std::string*)>;
    // The explicit bool conversions bring readers with different result types to one signature, so
    // a single loop can run them all.
    const Read layout = [](const std::string& s, std::string* e) { return bool(ui::parseLayoutDocument(s, "l.json", e)); };
    const Read skeleton = [](const std::string& s, std::string* e) { return bool(parseSkeletonJson(s, "s.json", e)); };
    const Read armature = [](const std::string& s, std::string* e) { return bool(parseArmatureJson(s, "a.ExportJson", e)); };
    const Read particles = [](const std::string& s, std::string* e) {
        auto p = parsePlistString(s, e, "p.plist");
        // The first failure ends the chain, so the message comes from the stage that refused the
        // input. The test of p must come before it is dereferenced.
        return p && particleConfigFromPlist(*p, "p.plist", e);
    };
    const Read sheet = [](const std::string& s, std::string* e) {
        NullDelegate d;
        return XmlSaxParser::parseString(s, d, e, "x.xml");
    };
    // Keeps the rest of the plist valid, so the added entry is the only thing to complain about.
    auto plistWith = [](const std::string& entry) {
        return "<plist><dict><key>maxParticles</key><integer>10</integer>" + entry + "</dict></plist>";
    };
    // The brackets are balanced, so depth is the only fault. The readers stop at 256 levels; one
    // that recursed freely could use up the stack on 100000.
    const std::string deepJson = std::string(100000, '[') + std::string(100000, ']');
    std::string deepXml;
    for (int i = 0; i < 100000; ++i) deepXml += "<a>";
    for (int i = 0; i < 100000; ++i) deepXml += "</a>";
    // Each number row is aimed at one layer. 1e400 does not fit a double, so the JSON parser
    // itself refuses it. 1e39 fits a double but is above the float limit of about 3.4e38, so the
    // message names the field. 5e30 is beyond int64, about 9.2e18, so it is no integer.
    const struct {
        const char* name;
        // Refers to the readers named above, which therefore have to outlive the table.
        const Read& read;
        // An owning string, because some rows are built at run time; a pointer into the result of
        // plistWith would dangle.
        std::string text;
        const char* expect;
    } cases[] = {
        {"layout number overflow", layout, R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel", "rotation": 1e400}})",
         "l.json: invalid JSON: number overflow"},
        {"skeleton number overflow", skeleton, R"({"format": "glacey-skeleton", "version": 1, "bones": [{"name": "a", "x": 4e984}]})",
         "s.json: invalid JSON: number overflow"},
        {"armature number overflow", armature, R"({"format": "glacey-armature", "version": 1e400})", "a.ExportJson: invalid JSON"},
        {"integer beyond int64", layout, R"({"format": "glacey-layout", "version": 5e30, "root": {"type": "Panel"}})",
         "l.json: version: expected an integer"},
        {"float beyond float", layout, R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel", "rotation": 1e39}})",
         "l.json: root.rotation: expected a number"},
        {"scale beyond float", layout, R"({"format": "glacey-layout", "version": 1, "root": {"type": "Panel", "scale": 1e39}})",
         "l.json: root.scale: expected a number"},
        {"deep JSON", skeleton, deepJson, "s.json: invalid JSON: nested deeper than 256 levels"},
        {"bad UTF-8 in JSON", armature, "{\"name\": \"\xff\"}", "a.ExportJson: invalid JSON"},
        {"blend factor beyond int", particles, plistWith("<key>blendFuncSource</key><real>5e30</real>"),
         "p.plist: unknown blendFuncSource 5e+30"},
        {"particle number beyond float", particles, plistWith("<key>speed</key><real>1e300</real>"),
         "p.plist: speed: number out of range"},
        {"deep XML sheet", sheet, deepXml, "x.xml: elements nested deeper than 256 levels"},
    };
    // Only a part of the message is compared, but most rows include the file name at its start, so
    // both the file and the reason have to be there.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(c.read(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
    }
}
