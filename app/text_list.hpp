#pragma once
// The list format of level files and stored settings: items separated by a
// separator string, empty pieces dropped, items read as integers the C way.
#include <string>
#include <string_view>
#include <vector>

// Pieces of `text` between occurrences of `separator`, in order, without
// empty pieces. An empty separator gives the whole text as one piece.
std::vector<std::string> componentsSeparatedByString(std::string_view text, std::string_view separator);

// Leading blanks, an optional sign and leading digits; anything else is 0.
// Values beyond the int range are clamped.
int toInt(std::string_view text);

// Whether `text` is an integer and nothing else (used by checks that want
// to report a non-number instead of reading it as 0).
bool isInteger(std::string_view text);
