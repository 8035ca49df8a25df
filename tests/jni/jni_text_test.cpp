// UTF-8 <-> UTF-16 for text crossing into and out of Java, without a VM.
#include "app/jni/jni_text.hpp"

#include <gtest/gtest.h>

// Checks the two text converters against tables of exact results. Well-formed text must survive
// both directions, while malformed input on either side must turn into U+FFFD and leave its
// neighbours alone.
TEST(JniText, Utf8ToUtf16AndBack) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"Ads not yet.", u"Ads not yet."},
      {"\xC3\x9C"
       "ber",
       u"\u00DCber"},
      {"\xE5\x85\xB3", u"\u5173"},
      {"\xF0\x9F\x8D\xAC", u"\xD83C\xDF6C"},           // outside the BMP: a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},           // U+10FFFF, the last character
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

// A broken sequence gives one replacement, not one for each byte: F4 90 80 80 becomes a single
// U+FFFD. The six bytes of the encoded surrogates give two, one for each half. A character that
// cuts a sequence short, like the z, is kept.
TEST(JniText, WhatIsNotUtf8BecomesReplacementCharacters) {
  const struct {
    const char* why;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"modified-UTF-8 NUL (overlong)", "a\xC0\x80z", u"a\uFFFDz"},
      {"overlong slash", "\xE0\x80\xAF", u"\uFFFD"},
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"not a lead byte", "\xFF", u"\uFFFD"},
      {"cut at the end", "a\xE2\x82", u"a\uFFFD"},
      {"cut by the next character", "\xE2\x82z", u"\uFFFDz"},
      {"encoded surrogate (CESU-8)", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.why;
}

// The last case has both halves in the wrong order, so they form no pair and each is replaced by
// itself.
TEST(JniText, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(utf16ToUtf8(u"a\xD83Cz"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(utf16ToUtf8(u"a\xDF6C"), "a\xEF\xBF\xBD");
  EXPECT_EQ(utf16ToUtf8(std::u16string(u"\xDF6C\xD83C", 2)), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
