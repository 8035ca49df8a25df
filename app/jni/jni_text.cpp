// UTF-8 <-> UTF-16 for text crossing into and out of the Java host.
#include "app/jni/jni_text.hpp"

#include <climits>

namespace {
constexpr char16_t REPLACEMENT = 0xFFFD;

// Picks the shortest form by range, so U+00E9 becomes C3 A9 and U+FFFD becomes EF BF BD.
// Surrogates are not checked here; utf16ToUtf8 replaces them before it calls.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // One reservation is enough: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    size_t length;
    char32_t cp;
    // The least code point that needs this length. A lower result is an overlong form, such as C0
    // 80, which decodes to 0 where 0x80 is the least.
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
      out += REPLACEMENT;  // a continuation byte without a lead, or 0xF8..0xFF
      ++i;
      continue;
    }
    size_t taken = 1;
    // Stops at the first byte that is not a continuation and leaves it for the next round, so E2
    // 82 41 gives one U+FFFD and then "A".
    while (taken < length && i + taken < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
      ++taken;
    }
    i += taken;
    if (taken < length || cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += REPLACEMENT;
    } else if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here; its upper bits 0x3D and lower ten bits 0x200 give the pair
      // D83D DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t unit = utf16[i];
    // The bounds test must come before the look at the next unit. A high surrogate at the end of
    // the text fails it and is replaced below.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, REPLACEMENT);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
  const std::u16string utf16 = utf8ToUtf16(utf8);
  if (utf16.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  static_assert(sizeof(jchar) == sizeof(char16_t));
  // NewString takes a length, so a NUL inside the text does not end it.
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  std::u16string utf16(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  // Copies into our own buffer, so there are no string characters to release afterwards.
  env->GetStringRegion(text, 0, static_cast<jsize>(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
  return utf16ToUtf8(utf16);
}
