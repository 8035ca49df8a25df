/*
 * Checks the two steps that turn particle definition text into a config: parsePlistString builds a
 * value tree, and particleConfigFromPlist reads the known keys from it. Both take a file name that
 * is used in their error messages, and the config step also uses it when working out the texture
 * path. The text is given in memory, so no definition file is needed. Bad input splits in two:
 * text that fails as a plist, and text that parses but cannot make a usable config.
 */
#include "engine/particle_config.hpp"
#include "engine/plist.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Holds cases the readers must cope with: a number written as a string, a colour with green and
// blue left out, a negative end size, and an array of mixed types.
const char* kExplode = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>300</integer>
  <key>duration</key><real>0.1</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>particleLifespanVariance</key><real>0.2</real>
  <key>speed</key><string>150</string>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>360</real>
  <key>gravityy</key><real>-20.5</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorAlpha</key><real>0.5</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>spark.png</string>
  <key>frames</key><array><integer>1</integer><true/></array>
</dict>
</plist>)";

} // namespace

TEST(Plist, ParsesNestedValues) {
    std::string error;
    auto p = parsePlistString(kExplode, &error, "explode.plist");
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->number("maxParticles"), 300);
    EXPECT_DOUBLE_EQ(p->number("gravityy"), -20.5);
    EXPECT_DOUBLE_EQ(p->number("speed"), 150); // numeric string
    EXPECT_EQ(p->string("textureFileName"), "spark.png");
    const auto* frames = p->find("frames");
    ASSERT_TRUE(frames && frames->isArray());
    ASSERT_EQ(frames->asArray()->size(), 2u);
    // A <true/> element reads as 1.0 when asked for a number.
    EXPECT_EQ((*frames->asArray())[1].asDouble(), 1.0);
    // A key that is not there gives the caller's fallback.
    EXPECT_EQ(p->number("absent", 7), 7);
}

TEST(Plist, MalformedDefinitionsNameFileAndProblem) {
    struct Case {
        const char* text;
        const char* expect;
    };
    // Numbers must be finite: nan is refused, and so is 1e999, which is too large for a double. An
    // element cut off before its end tag counts as malformed XML, while a complete but empty plist
    // gets its own message.
    const Case cases[] = {
        {"<plist><dict><key>a</key></dict></plist>", "key \"a\" has no value"},
        {"<plist><dict><real>1</real></dict></plist>", "expected <key>"},
        {"<plist><dict><key>a</key><real>x</real></dict></plist>", "bad <real>"},
        {"<plist><dict><key>a</key><real>nan</real></dict></plist>", "bad <real>"},
        {"<plist><dict><key>a</key><real>1e999</real></dict></plist>", "bad <real>"},
        {"<plist><dict><key>a</key><widget/></dict></plist>", "unknown element <widget>"},
        {"<plist><dict>", "malformed XML"},
        {"<plist></plist>", "holds no value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parsePlistString(c.text, &error, "bad.plist")) << c.text;
        // rfind with position 0 matches only at the start, so this checks that the message begins
        // with the file name.
        EXPECT_EQ(error.rfind("bad.plist", 0), 0u) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ParticleConfig, ReadsTheUsualKeys) {
    std::string error;
    auto p = parsePlistString(kExplode, &error, "fx/explode.plist");
    ASSERT_TRUE(p);
    auto c = particleConfigFromPlist(*p, "fx/explode.plist", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->totalParticles, 300);
    EXPECT_FLOAT_EQ(c->duration, 0.1f);
    EXPECT_FLOAT_EQ(c->life, 0.5f);
    EXPECT_FLOAT_EQ(c->lifeVar, 0.2f);
    EXPECT_FLOAT_EQ(c->angleVar, 360);
    EXPECT_FLOAT_EQ(c->gravity.y, -20.5f);
    EXPECT_FLOAT_EQ(c->startColor.r, 1);
    // startColorGreen is not in the definition, so the channel is 0.
    EXPECT_FLOAT_EQ(c->startColor.g, 0);
    EXPECT_FLOAT_EQ(c->startColor.a, 0.5f);
    // The negative size is kept as read and not clamped to zero.
    EXPECT_FLOAT_EQ(c->endSize, -1);
    // The source and destination values 770 and 1 together give the additive blend.
    EXPECT_EQ(c->blend, BlendFunc::ADDITIVE);
    EXPECT_FLOAT_EQ(c->effectiveEmissionRate(), 600); // 300 particles / 0.5 s
    EXPECT_EQ(c->texturePath, "spark.png");           // not beside the file: taken from the root
}

TEST(ParticleConfig, RejectsUnusableDefinitions) {
    // All of these parse as plists and fail only in the config step: no particles, a blend value
    // that is not accepted, a root that is not a dictionary, and a nan that gets past the parser
    // because it sits in a <string>.
    const char* cases[] = {
        "<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>",
        "<plist><dict><key>maxParticles</key><integer>10</integer><key>blendFuncSource</key><integer>99</integer></dict></plist>",
        "<plist><array/></plist>",
        "<plist><dict><key>maxParticles</key><string>nan</string></dict></plist>",
    };
    for (const char* text : cases) {
        std::string error;
        auto p = parsePlistString(text, &error, "p.plist");
        ASSERT_TRUE(p) << error;
        EXPECT_FALSE(particleConfigFromPlist(*p, "p.plist", &error)) << text;
        EXPECT_EQ(error.rfind("p.plist: ", 0), 0u) << error;
    }
}
