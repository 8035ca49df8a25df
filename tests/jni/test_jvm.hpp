#pragma once
// One Java VM per test process, started in-process with the stand-in host
// classes on its class path and JNI checking on (-Xcheck:jni): a missed
// exception check or too many live local references makes the VM print a
// warning, which vmOutput() catches.
#include <jni.h>

#include <string>
#include <vector>

// Starts the VM on first use, then the stand-in activity (as the Java host
// starts its activity, which loads the game's library). Null on failure.
JavaVM* testVm();
// The calling thread's env; the test's main thread is attached from the start.
JNIEnv* testEnv();

// Everything the VM printed so far, and forget it.
std::string takeVmOutput();

// The stand-ins' record (org.glacey.host.HostRecord), over raw JNI.
namespace host_record {
void reset();
void answer(bool yes);
void failIn(const std::string& method);
void videosReportWatched(bool yes);
void awaitVideoPlayers();
std::vector<std::string> takeCalls();
}  // namespace host_record
