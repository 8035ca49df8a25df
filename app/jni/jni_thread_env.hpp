#pragma once
// The JNIEnv of the calling thread for the length of one host call. A
// thread the VM does not know is attached for the call and detached after
// it, so no thread is left attached when it ends; a thread that was
// attached already is left as it was.
#include <jni.h>

#include <string>

class JniThreadEnv {
 public:
  explicit JniThreadEnv(JavaVM* vm);
  ~JniThreadEnv();
  JniThreadEnv(const JniThreadEnv&) = delete;
  JniThreadEnv& operator=(const JniThreadEnv&) = delete;

  // Null when the call is refused; error() then says why.
  JNIEnv* env() const { return m_pEnv; }
  const std::string& error() const { return m_error; }

 private:
  JavaVM* m_pVm;
  JNIEnv* m_pEnv = nullptr;
  bool m_bAttachedHere = false;
  std::string m_error;
};
