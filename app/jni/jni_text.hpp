#pragma once
// Text between the game (UTF-8) and Java (UTF-16). The JNI calls that take
// or give char* speak modified UTF-8, which differs from UTF-8 for NUL and
// for every character outside the BMP, so text crosses as UTF-16 instead.
#include <jni.h>

#include <string>
#include <string_view>

// Invalid UTF-8 (stray or missing continuation bytes, overlong forms,
// encoded surrogates, values past U+10FFFF) becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// A new local reference, or null (a Java exception then pending, or text
// too long for a Java string).
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// "" for a null string.
std::string javaStringToUtf8(JNIEnv* env, jstring text);
