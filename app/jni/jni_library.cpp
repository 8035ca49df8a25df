// The game as the JNI library "glacey" of its Java host: the host's
// System.loadLibrary("glacey") installs the JNI host services, before the
// game launches, so GameApp::launch keeps them instead of the desktop host.
// A shared library gets JNI_OnLoad; a library linked into the executable
// that starts the VM itself gets JNI_OnLoad_glacey.
#include <jni.h>

#include "app/gg_bridge.hpp"
#include "app/jni/jni_host.hpp"

namespace {
jint installHost(JavaVM* vm, jint version) {
  // One VM per process, and it outlives the game: the host is never destroyed.
  static JniHost* host = new JniHost(vm);
  if (!GGBridge::host()) GGBridge::setHost(host);
  return version;
}
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return installHost(vm, JNI_VERSION_1_6); }

#ifdef JNI_VERSION_1_8
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_glacey(JavaVM* vm, void*) { return installHost(vm, JNI_VERSION_1_8); }
#endif
