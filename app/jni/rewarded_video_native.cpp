// The native method the host's ads controller declares,
//   static native void RewardedVideoFinish();
// called when the player has watched a rewarded video, on whatever thread
// the host's ad network uses. GGBridge queues the reward for the main thread.
#include <jni.h>

#include <exception>
#include <iostream>

#include "app/gg_bridge.hpp"

// The exported name spells ADS_CONTROLLER_CLASS (jni_host.hpp).
extern "C" JNIEXPORT void JNICALL Java_org_glacey_host_AdsController_RewardedVideoFinish(JNIEnv*, jclass) {
  // A C++ exception must not unwind into the VM's frames.
  try {
    GGBridge::rewardedVideoFinished();
  } catch (const std::exception& e) {
    std::cerr << "glacey: rewarded video not paid: " << e.what() << "\n";
  }
}
