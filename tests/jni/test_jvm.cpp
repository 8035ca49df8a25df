// The in-process VM of the JNI tests and raw access to the stand-ins' record.
#include "test_jvm.hpp"

#include <gtest/gtest.h>

#include <cstdarg>
#include <iterator>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "app/jni/jni_exception.hpp"
#include "app/jni/jni_text.hpp"

namespace {
std::mutex g_outputMutex;
std::string g_output;

// Keeps a copy of each message and still prints it. Formatting uses up a va_list, so the second
// pass needs its own copy. The kept piece holds at most 4095 characters, while the stream gets the
// message in full.
jint JNICALL captureVmOutput(FILE* stream, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char buffer[4096];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output += buffer;
  }
  std::vfprintf(stream ? stream : stderr, format, copy);
  va_end(copy);
  return n;
}

JavaVM* startVm() {
  // The first option points into this string, so it must live until the VM has been created.
  std::string classPath = std::string("-Djava.class.path=") + GLACEY_HOST_STANDINS_CLASSES;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(captureVmOutput)},
      // Small and quiet: no signal handlers of its own for ^C, no perf files in /tmp.
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-XX:-UsePerfData"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
      {const_cast<char*>("-Xmx64m"), nullptr},
  };
  // JNI_FALSE makes the VM refuse options it does not know, so a mistyped one fails the start and
  // is not quietly ignored.
  JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) {
    std::cerr << "JNI_CreateJavaVM failed: " << rc << "\n";
    return nullptr;
  }
  // The host application's start: its activity class loads the game's library.
  jclass record = env->FindClass("org/glacey/host/HostRecord");
  jmethodID start = record ? env->GetStaticMethodID(record, "startActivity", "()V") : nullptr;
  if (start) env->CallStaticVoidMethod(record, start);
  std::string problem;
  // A failed activity start is only printed and the VM is still returned. The tests notice it when
  // they find no JNI host installed.
  if (takeJavaException(env, problem)) std::cerr << "host activity did not start: " << problem << "\n";
  if (record) env->DeleteLocalRef(record);
  return vm;
}

// Calls a static method of HostRecord; a Java exception fails the test.
enum class Returns { NOTHING, OBJECT };
// The object it returns is a local reference that the caller must delete. It is null when the
// method returns nothing, was not found or threw. It must run on a thread attached to the VM,
// since it uses that thread's env.
jobject callRecord(const char* method, const char* signature, Returns returns, const jvalue* args = nullptr) {
  JNIEnv* env = testEnv();
  jclass record = env->FindClass("org/glacey/host/HostRecord");
  jmethodID id = record ? env->GetStaticMethodID(record, method, signature) : nullptr;
  jobject result = nullptr;
  if (id && returns == Returns::OBJECT) result = env->CallStaticObjectMethodA(record, id, args);
  else if (id) env->CallStaticVoidMethodA(record, id, args);
  std::string problem;
  if (takeJavaException(env, problem)) ADD_FAILURE() << "HostRecord." << method << ": " << problem;
  if (record) env->DeleteLocalRef(record);
  return result;
}

jvalue boolean(bool yes) {
  jvalue v;
  v.z = yes ? JNI_TRUE : JNI_FALSE;
  return v;
}
}  // namespace

// Under LeakSanitizer: the VM is never destroyed (a process can start only
// one), so what it allocated (method ids, class data) is still held at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }

JavaVM* testVm() {
  // Set once for the process: a failed start is remembered as null and not tried again, and
  // threads that ask at the same time wait for the first.
  static JavaVM* vm = startVm();
  return vm;
}

// Gives null on a thread the VM does not know; it never attaches one, so calling it cannot change
// a thread's state.
JNIEnv* testEnv() {
  void* env = nullptr;
  if (!testVm() || testVm()->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

std::string takeVmOutput() {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  std::string taken;
  taken.swap(g_output);
  return taken;
}

namespace host_record {
void reset() { callRecord("reset", "()V", Returns::NOTHING); }
void answer(bool yes) {
  const jvalue args[] = {boolean(yes)};
  callRecord("answer", "(Z)V", Returns::NOTHING, args);
}
void failIn(const std::string& method) {
  jvalue args[1];
  args[0].l = newJavaString(testEnv(), method);
  callRecord("failIn", "(Ljava/lang/String;)V", Returns::NOTHING, args);
  testEnv()->DeleteLocalRef(args[0].l);
}
void videosReportWatched(bool yes) {
  const jvalue args[] = {boolean(yes)};
  callRecord("videosReportWatched", "(Z)V", Returns::NOTHING, args);
}
void awaitVideoPlayers() { callRecord("awaitVideoPlayers", "()V", Returns::NOTHING); }
// Each string's local reference is deleted inside the loop. A test may fetch 40 records at once,
// and holding them all would set off the very warning about local references that the tests look
// for.
std::vector<std::string> takeCalls() {
  JNIEnv* env = testEnv();
  auto calls = static_cast<jobjectArray>(callRecord("takeCalls", "()[Ljava/lang/String;", Returns::OBJECT));
  std::vector<std::string> out;
  if (!calls) return out;
  for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
    auto call = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
    out.push_back(javaStringToUtf8(env, call));
    env->DeleteLocalRef(call);
  }
  env->DeleteLocalRef(calls);
  return out;
}
}  // namespace host_record
