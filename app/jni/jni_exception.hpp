#pragma once
// Taking a pending Java exception off the calling thread, so that it can be
// reported and does not make the next JNI call undefined.
#include <jni.h>

#include <string>

// False when none was pending. Otherwise clears it and returns its
// toString() in `description` (or "(no description)" when even that fails).
bool takeJavaException(JNIEnv* env, std::string& description);
