// The list format of level files and stored settings.
#include <gtest/gtest.h>

#include "app/text_list.hpp"

using List = std::vector<std::string>;

// Matches are taken from the left and the search resumes after each one: in "a:::b" the first two
// colons separate, leaving ":b". An empty separator returns the text whole.
TEST(TextList, SplitDropsEmptyPieces) {
  struct Case {
    const char* text;
    const char* sep;
    List expect;
  } cases[] = {
      {"|2,4|3,4|", "|", {"2,4", "3,4"}},
      {"1,2,3,", ",", {"1", "2", "3"}},
      {",,1,,2", ",", {"1", "2"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"abc", ",", {"abc"}},
      {"a::b::::c", "::", {"a", "b", "c"}},
      {"a:::b", "::", {"a", ":b"}},  // pieces do not overlap
      {"1;2", "", {"1;2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(componentsSeparatedByString(c.text, c.sep), c.expect) << c.text;
}

// toInt() reads the leading number and cuts it to the int range, giving 0 if there is none.
// isInteger() demands that the whole text be a number that fits, so "12abc" reads 12 but is
// refused.
TEST(TextList, IntegerRule) {
  struct Case {
    const char* text;
    int value;
    bool integer;
  } cases[] = {
      {"42", 42, true},  {"-7", -7, true},     {"+3", 3, true},          {" 12", 12, true},
      {"12abc", 12, false}, {"abc", 0, false}, {"", 0, false},          {"-", 0, false},
      {"99999999999", 2147483647, false},      {"-99999999999", -2147483647 - 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toInt(c.text), c.value) << c.text;
    EXPECT_EQ(isInteger(c.text), c.integer) << c.text;
  }
}
