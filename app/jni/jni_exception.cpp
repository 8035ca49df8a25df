// Clearing and describing a pending Java exception.
#include "app/jni/jni_exception.hpp"

#include "app/jni/jni_text.hpp"

bool takeJavaException(JNIEnv* env, std::string& description) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return false;
  env->ExceptionClear();
  description = "(no description)";
  jclass type = env->GetObjectClass(thrown);
  jmethodID toString = type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // A toString() that throws in turn leaves only the placeholder.
    if (!env->ExceptionCheck() && text) description = javaStringToUtf8(env, text);
    if (text) env->DeleteLocalRef(text);
  }
  env->ExceptionClear();
  if (type) env->DeleteLocalRef(type);
  env->DeleteLocalRef(thrown);
  return true;
}
