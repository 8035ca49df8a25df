// The generic JNI callers and the host services over them.
#include "app/jni/jni_host.hpp"

#include <iostream>

#include "app/jni/jni_exception.hpp"
#include "app/jni/jni_text.hpp"
#include "app/jni/jni_thread_env.hpp"

// Carries the game's host calls to static Java methods. Each service picks a class name from
// m_classes and goes through a typed caller, which supplies the signature and arguments;
// callStatic() does the lookup, the call and the error handling for them all. Failures become
// lines for the reporter instead of reaching the game, so a failed question answers false and a
// failed command has no further effect.
JniHost::JniHost(JavaVM* vm, HostClasses classes) : m_pVm(vm), m_classes(std::move(classes)) { setReporter({}); }

void JniHost::setReporter(Reporter report) {
  // An empty reporter restores the stderr one, so m_report can be called without a check.
  if (report) m_report = std::move(report);
  else m_report = [](const std::string& line) { std::cerr << "glacey: " << line << "\n"; };
}

// Returns true when an exception was pending; it is then cleared, and JNI calls may go on.
bool JniHost::reportPendingException(JNIEnv* env, const std::string& what) {
  std::string description;
  if (!takeJavaException(env, description)) return false;
  m_report(what + ": " + description);
  return true;
}

void JniHost::reportLookupFailure(JNIEnv* env, const std::string& what) {
  // Gives one line either way: with the exception's text when there is one, else `what` alone.
  if (!reportPendingException(env, what)) m_report(what);
}

// Returns true only when the method was found, `call` ran and no exception was left. The signature
// must match what `call` passes, as JNI does not check arguments against it.
template <class Call>
bool JniHost::callStatic(const char* className, const char* method, const char* signature, Call call) {
  const std::string name = std::string(className) + "." + method + signature;
  JniThreadEnv thread(m_pVm);
  JNIEnv* env = thread.env();
  if (!env) {
    m_report("host call " + name + " refused: " + thread.error());
    return false;
  }
  // Left by other code on this thread, it would make every JNI call below undefined.
  reportPendingException(env, "exception pending before host call " + name);

  // A failed lookup leaves NoClassDefFoundError, NoSuchMethodError or the
  // error of a class set-up that threw.
  jclass type = env->FindClass(className);
  if (!type) {
    reportLookupFailure(env, "host class of " + name + " not found");
    return false;
  }
  bool returned = false;
  jmethodID id = env->GetStaticMethodID(type, method, signature);
  if (!id) {
    reportLookupFailure(env, "host method " + name + " not found");
  } else {
    call(env, type, id);
    // Checked straight after the call, before another JNI call can run with the exception pending.
    // It also catches one raised while `call` prepared its arguments.
    returned = !reportPendingException(env, "host method " + name + " threw");
  }
  // Local references otherwise last until the thread returns to Java or detaches, so repeated
  // calls from a native thread would pile them up.
  env->DeleteLocalRef(type);
  return returned;
}

void JniHost::callStaticVoidMethod(const char* className, const char* method) {
  // "()V" means no arguments and no result, so the argument array may be null.
  callStatic(className, method, "()V",
             [](JNIEnv* env, jclass type, jmethodID id) { env->CallStaticVoidMethodA(type, id, nullptr); });
}

bool JniHost::callStaticBoolMethodBoolean(const char* className, const char* method) {
  jboolean answer = JNI_FALSE;
  const bool returned = callStatic(className, method, "()Z", [&](JNIEnv* env, jclass type, jmethodID id) {
    answer = env->CallStaticBooleanMethodA(type, id, nullptr);
  });
  // The value from a method that threw means nothing, so it counts only when the call returned
  // normally.
  return returned && answer == JNI_TRUE;
}

void JniHost::callStaticVoidMethodWithString(const char* className, const char* method, std::string_view text) {
  callStatic(className, method, "(Ljava/lang/String;)V", [&](JNIEnv* env, jclass type, jmethodID id) {
    jvalue args[1];
    args[0].l = newJavaString(env, text);
    // Without the string (out of memory, a pending OutOfMemoryError) the host is not called.
    if (!args[0].l) {
      // A pending exception is left for callStatic() to report; only a failure without one needs
      // its own line here.
      if (!env->ExceptionCheck()) m_report(std::string("text for host method ") + method + " too long for a Java string");
      return;
    }
    env->CallStaticVoidMethodA(type, id, args);
    // Deleting a local reference is allowed even with an exception pending, so this needs no check
    // first.
    env->DeleteLocalRef(args[0].l);
  });
}

void JniHost::callStaticVoidMethodWithFloatInt(const char* className, const char* method, float f, int i) {
  callStatic(className, method, "(FI)V", [&](JNIEnv* env, jclass type, jmethodID id) {
    jvalue args[2];
    // The slots follow the order of "(FI)V": the float first, then the int. The array form takes
    // the float as it is, where variable arguments would widen it to double.
    args[0].f = f;
    args[1].i = i;
    env->CallStaticVoidMethodA(type, id, args);
  });
}

void JniHost::callStaticVoidMethodWithIntAndInt(const char* className, const char* method, int a, int b) {
  callStatic(className, method, "(II)V", [&](JNIEnv* env, jclass type, jmethodID id) {
    jvalue args[2];
    args[0].i = a;
    args[1].i = b;
    env->CallStaticVoidMethodA(type, id, args);
  });
}

void JniHost::showToast(const std::string& text) {
  callStaticVoidMethodWithString(m_classes.activity.c_str(), "showToast", text);
}
void JniHost::sendLevelLog(int level, int kind) {
  callStaticVoidMethodWithIntAndInt(m_classes.activity.c_str(), "sendLevelLog", level, kind);
}
// A missing class, a missing method or an exception answers false here, so the game sees no advert
// as ready.
bool JniHost::hasInterstitial() { return callStaticBoolMethodBoolean(m_classes.ads.c_str(), "hasInterstitial"); }
bool JniHost::hasRewardVideoAds() { return callStaticBoolMethodBoolean(m_classes.ads.c_str(), "hasRewardVideoAds"); }
void JniHost::showRewardVideoAds() { callStaticVoidMethod(m_classes.ads.c_str(), "showRewardVideoAds"); }
void JniHost::delayShowInterstitial(float delaySeconds, int kind) {
  callStaticVoidMethodWithFloatInt(m_classes.ads.c_str(), "delayShowInterstitial", delaySeconds, kind);
}
void JniHost::rateApp() { callStaticVoidMethod(m_classes.promotion.c_str(), "rateApp"); }
void JniHost::exitAlert() { callStaticVoidMethod(m_classes.promotion.c_str(), "exitAlert"); }
void JniHost::showPopWindow() { callStaticVoidMethod(m_classes.promotion.c_str(), "showPopWindow"); }
