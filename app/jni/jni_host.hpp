#pragma once
// The host services of a game living inside a Java host application: static
// methods of the host's three classes, called over JNI by class and method
// name. A class or method that cannot be found makes the call do nothing
// (a question then answers false); a Java exception the call raises is
// cleared and reported; a thread the VM does not know is attached for the
// call. Installed like the desktop host, through GGBridge::setHost, by the
// library's JNI_OnLoad (jni_library.cpp).
#include <jni.h>

#include <functional>
#include <string>
#include <string_view>

#include "app/host_services.hpp"

// JNI names of the host classes. The ads controller also declares the
// native RewardedVideoFinish (rewarded_video_native.cpp), whose exported
// name follows from ADS_CONTROLLER_CLASS.
inline constexpr const char* HOST_ACTIVITY_CLASS = "org/glacey/host/GlaceyActivity";
inline constexpr const char* ADS_CONTROLLER_CLASS = "org/glacey/host/AdsController";
inline constexpr const char* CROSS_PROMOTION_CLASS = "org/glacey/host/CrossPromotion";

struct HostClasses {
  std::string activity = HOST_ACTIVITY_CLASS;    // toasts, analytics
  std::string ads = ADS_CONTROLLER_CLASS;        // interstitial and rewarded-video adverts
  std::string promotion = CROSS_PROMOTION_CLASS; // rating, exit and promotion windows
};

class JniHost : public HostServices {
 public:
  // Receives one line per failed call: a class or method not found, an
  // exception thrown by the host, a thread that cannot be attached.
  using Reporter = std::function<void(const std::string&)>;

  // vm is not owned and must outlive the host (a VM lives as long as its
  // process). A null vm refuses every call with a report.
  explicit JniHost(JavaVM* vm, HostClasses classes = {});
  // Set before calls start, as reports come from any calling thread. The
  // default (and an empty reporter) writes a line on stderr.
  void setReporter(Reporter report);

  // Generic callers, one per JNI signature; className in JNI form
  // ("org/glacey/host/AdsController").
  void callStaticVoidMethod(const char* className, const char* method);         // ()V
  bool callStaticBoolMethodBoolean(const char* className, const char* method);  // ()Z, true only on a true answer
  void callStaticVoidMethodWithString(const char* className, const char* method,
                                      std::string_view text);                     // (Ljava/lang/String;)V
  void callStaticVoidMethodWithFloatInt(const char* className, const char* method, float f, int i);  // (FI)V
  void callStaticVoidMethodWithIntAndInt(const char* className, const char* method, int a, int b);   // (II)V

  void showToast(const std::string& text) override;
  void sendLevelLog(int level, int kind) override;
  bool hasInterstitial() override;
  bool hasRewardVideoAds() override;
  void showRewardVideoAds() override;
  void delayShowInterstitial(float delaySeconds, int kind) override;
  void rateApp() override;
  void exitAlert() override;
  void showPopWindow() override;

 private:
  // Looks the method up, runs `call` with it and checks for an exception;
  // true when the method was found and returned normally.
  template <class Call>
  bool callStatic(const char* className, const char* method, const char* signature, Call call);
  // Reports and clears a pending exception; true when there was one.
  bool reportPendingException(JNIEnv* env, const std::string& what);
  void reportLookupFailure(JNIEnv* env, const std::string& what);

  JavaVM* m_pVm;
  HostClasses m_classes;
  Reporter m_report;
};
