// Attaching the calling thread to the Java VM for one call.
#include "app/jni/jni_thread_env.hpp"

JniThreadEnv::JniThreadEnv(JavaVM* vm) : m_pVm(vm) {
  if (!vm) {
    m_error = "no Java VM";
    return;
  }
  void* env = nullptr;
  const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) {
    m_pEnv = static_cast<JNIEnv*>(env);
    return;
  }
  // Attaching helps only a detached thread. Any other state is a refusal, with m_pEnv left null.
  if (state != JNI_EDETACHED) {
    m_error = "the Java VM does not offer JNI 1.6 (GetEnv: " + std::to_string(state) + ")";
    return;
  }
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("glacey-host-call"), nullptr};
  JNIEnv* attached = nullptr;
#ifdef __ANDROID__
  const jint rc = vm->AttachCurrentThread(&attached, &args);
#else
  const jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
#endif
  if (rc != JNI_OK || !attached) {
    m_error = "this thread cannot be attached to the Java VM (AttachCurrentThread: " + std::to_string(rc) + ")";
    return;
  }
  m_pEnv = attached;
  // Set only after a successful attach. Detaching a thread that was attached before would take the
  // JNIEnv from callers further up its stack.
  m_bAttachedHere = true;
}

JniThreadEnv::~JniThreadEnv() {
  // Detaches the calling thread, so the object must be destroyed on the thread that built it.
  if (m_bAttachedHere) m_pVm->DetachCurrentThread();
}
