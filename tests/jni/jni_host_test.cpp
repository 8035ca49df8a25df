// The JNI host services against a real VM and the stand-in host classes:
// every GGBridge function reaches its host method, lookups that fail do
// nothing, host exceptions are cleared and reported, text keeps every
// character, unknown threads are attached for the call, and a video watched
// on a host thread pays once, on the main thread, saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "app/ads_control.hpp"
#include "app/game_app.hpp"
#include "app/gg_bridge.hpp"
#include "app/jni/jni_host.hpp"
#include "app/player_state.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "test_jvm.hpp"

using ::testing::HasSubstr;

namespace {

// Each call of a case runs this often in one local frame. The checking VM
// warns when a frame holds some 33 references more than it asked for, so a
// call that leaves a single local reference behind is caught.
constexpr int REPETITIONS = 40;

// One row of the table that three tests walk. The host method name is also what gets told to throw
// and what a report must contain. The record's text before its first dot gives the host class, so
// "AdsController.hasInterstitial()" yields AdsController. The function name only labels failures.
struct BridgeCase {
  const char* function;
  const char* hostMethod;
  std::function<std::optional<bool>()> call;  // the answer, for the two questions
  const char* record;                          // what the stand-in host saw
};

// Wraps a call that has no answer. The empty optional lets a test run questions and plain calls
// through one loop: value_or then supplies the value the check expects, so only questions can fail
// on their answer.
template <class F>
std::function<std::optional<bool>()> act(F f) {
  return [f] {
    f();
    return std::optional<bool>();
  };
}
// Wraps a question so that its answer arrives as a filled optional, which value_or cannot cover
// up.
std::function<std::optional<bool>()> ask(bool (*question)()) {
  return [question] { return std::optional<bool>(question()); };
}

// Built once, on first use. Two rows end in delayShowInterstitial because AdsControl::delayFullAds
// must reach the same host method as the bridge's own function. Their different arguments, (2.5,
// 7) and (0.3, 0), keep the two records apart.
const std::vector<BridgeCase>& bridgeCases() {
  static const std::vector<BridgeCase> cases = {
      {"showToast", "showToast", act([] { GGBridge::showToast("Ads not yet."); }),
       "GlaceyActivity.showToast(Ads not yet.)"},
      {"sendUMEvent", "sendLevelLog", act([] { GGBridge::sendUMEvent(12, 2); }), "GlaceyActivity.sendLevelLog(12, 2)"},
      {"hasInterstitialAd", "hasInterstitial", ask(GGBridge::hasInterstitialAd), "AdsController.hasInterstitial()"},
      {"hasRewardVideoAds", "hasRewardVideoAds", ask(GGBridge::hasRewardVideoAds),
       "AdsController.hasRewardVideoAds()"},
      {"showRewardVideoAds", "showRewardVideoAds", act(GGBridge::showRewardVideoAds),
       "AdsController.showRewardVideoAds()"},
      {"delayShowInterstitialAd", "delayShowInterstitial", act([] { GGBridge::delayShowInterstitialAd(2.5f, 7); }),
       "AdsController.delayShowInterstitial(2.5, 7)"},
      {"AdsControl::delayFullAds", "delayShowInterstitial", act([] { AdsControl::delayFullAds(0.3f, 0); }),
       "AdsController.delayShowInterstitial(0.3, 0)"},
      {"rateApp", "rateApp", act(GGBridge::rateApp), "CrossPromotion.rateApp()"},
      {"exitCP", "exitAlert", act(GGBridge::exitCP), "CrossPromotion.exitAlert()"},
      {"showPopWindow", "showPopWindow", act(GGBridge::showPopWindow), "CrossPromotion.showPopWindow()"},
  };
  return cases;
}

class JniHostTest : public ::testing::Test {
 protected:
  // The order matters. testVm() starts the VM, which loads the library that installs the host, so
  // GGBridge::host() is read only afterwards. The record and the VM's output are emptied last, so
  // that start-up calls and messages are not counted against the test.
  void SetUp() override {
    ASSERT_NE(testVm(), nullptr);
    env = testEnv();
    ASSERT_NE(env, nullptr);
    installed = dynamic_cast<JniHost*>(GGBridge::host());
    ASSERT_NE(installed, nullptr) << "loading the game's library did not install the JNI host";
    installed->setReporter(recordReport());
    host_record::reset();
    takeVmOutput();
  }
  // Runs even when SetUp stopped at a failed assertion, hence the null check. The installed host
  // is put back first, because a test that left early may still have the bridge pointing at a host
  // of its own. The reporter is dropped because it captures this fixture, which is about to go
  // away.
  void TearDown() override {
    if (!installed) return;
    GGBridge::setHost(installed);
    installed->setReporter({});
    EXPECT_FALSE(env->ExceptionCheck());
    const std::string vm = takeVmOutput();
    EXPECT_EQ(vm.find("WARNING"), std::string::npos) << vm;
  }

  // The answers of REPETITIONS calls (empty ones for calls that answer
  // nothing); no exception may be left pending by any of them.
  std::vector<std::optional<bool>> repeat(const BridgeCase& c) {
    std::vector<std::optional<bool>> answers;
    // Asking for a single slot puts the checker's limit near 34 references, so 40 calls that each
    // leave one behind go past it, and TearDown finds the warning. A larger request would raise
    // the limit and could hide the leak.
    EXPECT_EQ(env->PushLocalFrame(1), JNI_OK);
    for (int i = 0; i < REPETITIONS; ++i) {
      answers.push_back(c.call());
      EXPECT_FALSE(env->ExceptionCheck());
    }
    // Drops whatever the calls left in the frame, so that one case cannot add to the count of the
    // next. The answers are plain C++ values and outlive it.
    env->PopLocalFrame(nullptr);
    return answers;
  }

  // The lambda keeps a pointer to this fixture, so no host may hold it after the fixture is gone.
  // It locks because a report comes on whichever thread made the host call.
  JniHost::Reporter recordReport() {
    return [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(reportMutex);
      reports.push_back(line);
    };
  }
  // Swapping empties the list in the same step, so each call returns only what was reported since
  // the last one.
  std::vector<std::string> takeReports() {
    std::lock_guard<std::mutex> lock(reportMutex);
    std::vector<std::string> taken;
    taken.swap(reports);
    return taken;
  }

  JNIEnv* env = nullptr;
  JniHost* installed = nullptr;
  std::mutex reportMutex;
  std::vector<std::string> reports;
};

}  // namespace

// Both answers are tried so that a question that always gives the same result fails one of the
// rounds. Comparing the whole list of 40 records catches lost calls, doubled calls and calls to a
// wrong method alike.
TEST_F(JniHostTest, EveryBridgeFunctionReachesItsHostMethod) {
  for (bool answer : {true, false}) {
    host_record::answer(answer);
    for (const BridgeCase& c : bridgeCases()) {
      SCOPED_TRACE(std::string(c.function) + (answer ? ", host says yes" : ", host says no"));
      for (const std::optional<bool>& result : repeat(c)) EXPECT_EQ(result.value_or(answer), answer);
      EXPECT_EQ(host_record::takeCalls(), std::vector<std::string>(REPETITIONS, c.record));
    }
  }
  EXPECT_TRUE(takeReports().empty());
}

TEST_F(JniHostTest, TextReachesTheHostWithEveryCharacter) {
  const struct {
    // Some literals are split after an escape because a hex escape in C++ takes every hex digit
    // that follows: "\x9Cber" would swallow the b and the e. The text with a NUL gives its length
    // of 3, or it would end after the a.
    std::string text;
    const char* record;
  } cases[] = {
      {"Ads not yet.", "GlaceyActivity.showToast(Ads not yet.)"},
      {"\xC3\x9C"
       "ber 20 Level",
       "GlaceyActivity.showToast(\\u{DC}ber 20 Level)"},
      {"\xE5\x85\xB3\xE5\x8D\xA1 7", "GlaceyActivity.showToast(\\u{5173}\\u{5361} 7)"},
      // Outside the BMP: a surrogate pair in Java, one character.
      {"Zuckerl \xF0\x9F\x8D\xAC", "GlaceyActivity.showToast(Zuckerl \\u{1F36C})"},
      {std::string("a\0b", 3), "GlaceyActivity.showToast(a\\u{0}b)"},
      // Not UTF-8 (a modified-UTF-8 NUL, a stray byte, a cut sequence): replaced, not passed raw.
      {"x\xC0\x80y\xFFz\xE2\x82", "GlaceyActivity.showToast(x\\u{FFFD}y\\u{FFFD}z\\u{FFFD})"},
      {"", "GlaceyActivity.showToast()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    GGBridge::host()->showToast(c.text);
    EXPECT_EQ(host_record::takeCalls(), std::vector<std::string>{c.record});
  }
  EXPECT_TRUE(takeReports().empty());
}

TEST_F(JniHostTest, MissingHostClassesOrMethodsDoNothing) {
  const std::string none = "org/glacey/host/NoSuchClass";
  const std::string wrong = "org/glacey/host/WrongShapes";
  const std::string broken = "org/glacey/host/BrokenHost";
  const struct {
    const char* what;
    JavaVM* vm;
    HostClasses classes;
    // A Java class whose static set-up failed throws one error on first use and another on later
    // uses, so that row names only the package both share.
    const char* reported;  // in every report, besides the host method
  } variants[] = {
      {"no such classes", testVm(), {none, none, none}, "not found: java.lang.NoClassDefFoundError"},
      {"methods of other shapes", testVm(), {wrong, wrong, wrong}, "not found: java.lang.NoSuchMethodError"},
      {"a class whose set-up throws", testVm(), {broken, broken, broken}, "not found: java.lang."},
      {"no VM", nullptr, {}, "refused: no Java VM"},
  };
  host_record::answer(true);  // a question that reached a host would say yes
  for (const auto& v : variants) {
    SCOPED_TRACE(v.what);
    // A fresh host for each variant, living only for this round of the loop. The bridge is pointed
    // back at the installed host before the round ends, so it does not keep a pointer to a
    // destroyed one.
    JniHost host(v.vm, v.classes);
    host.setReporter(recordReport());
    GGBridge::setHost(&host);
    for (const BridgeCase& c : bridgeCases()) {
      SCOPED_TRACE(c.function);
      for (const std::optional<bool>& result : repeat(c)) EXPECT_FALSE(result.value_or(false));
      const std::vector<std::string> lines = takeReports();
      // One report for each call, not one for each method: a lookup that failed is reported again
      // on every later try.
      ASSERT_EQ(lines.size(), static_cast<size_t>(REPETITIONS));
      EXPECT_THAT(lines[0], HasSubstr(std::string(".") + c.hostMethod + "("));
      EXPECT_THAT(lines[0], HasSubstr(v.reported));
    }
    EXPECT_TRUE(host_record::takeCalls().empty());
    GGBridge::setHost(installed);
  }
}

// Each function is called 40 times with its host method throwing, then once with the fault
// switched off. The 40 records show that each call got as far as the host, and the last call shows
// that no earlier exception blocks the next one.
TEST_F(JniHostTest, AHostExceptionIsClearedAndReportedAndTheNextCallWorks) {
  host_record::answer(true);
  for (const BridgeCase& c : bridgeCases()) {
    SCOPED_TRACE(c.function);
    host_record::failIn(c.hostMethod);
    // A question whose host threw answers no.
    for (const std::optional<bool>& result : repeat(c)) EXPECT_FALSE(result.value_or(false));
    EXPECT_EQ(host_record::takeCalls(), std::vector<std::string>(REPETITIONS, c.record));
    const std::vector<std::string> lines = takeReports();
    ASSERT_EQ(lines.size(), static_cast<size_t>(REPETITIONS));
    // The message crossed back from Java with its non-ASCII text intact.
    const std::string className = std::string(c.record).substr(0, std::string(c.record).find('.'));
    // For hasInterstitial this looks for "host method
    // org/glacey/host/AdsController.hasInterstitial(". It stops at the bracket because the
    // method's signature follows, which the table does not hold.
    EXPECT_THAT(lines[0], HasSubstr("host method org/glacey/host/" + className + "." + c.hostMethod + "("));
    EXPECT_THAT(lines[0], HasSubstr(" threw: java.lang.IllegalStateException: kaputt in " + className + "." +
                                    c.hostMethod + ": \xC3\x9C"
                                    "ber \xF0\x9F\x8D\xAC"));

    // An empty name matches no host method, so nothing throws any more. The host still answers yes
    // from the start of the test, which is why true is expected of the questions.
    host_record::failIn("");
    EXPECT_TRUE(c.call().value_or(true));
    EXPECT_EQ(host_record::takeCalls(), std::vector<std::string>{c.record});
    EXPECT_TRUE(takeReports().empty());
  }
}

TEST_F(JniHostTest, AnExceptionLeftPendingByOtherCodeIsClearedBeforeTheCall) {
  jclass type = env->FindClass("java/lang/IllegalStateException");
  ASSERT_NE(type, nullptr);
  env->ThrowNew(type, "left over");
  // Deleting a local reference is one of the few JNI calls allowed while an exception is pending,
  // so the checking VM does not warn about this line.
  env->DeleteLocalRef(type);
  GGBridge::rateApp();
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(host_record::takeCalls(), std::vector<std::string>{"CrossPromotion.rateApp()"});
  const std::vector<std::string> lines = takeReports();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("pending before host call org/glacey/host/CrossPromotion.rateApp()V: "
                                  "java.lang.IllegalStateException: left over"));
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedForTheCallOnly) {
  // Both start as true, the value that fails the test, so the checks pass only if the thread
  // really ran and wrote its findings.
  bool attachedBefore = true;
  bool attachedAfter = true;
  std::thread gameThread([&] {
    void* threadEnv = nullptr;
    // GetEnv only asks and attaches nothing, so looking does not change what is being tested.
    attachedBefore = testVm()->GetEnv(&threadEnv, JNI_VERSION_1_6) != JNI_EDETACHED;
    GGBridge::sendUMEvent(3, 0);
    GGBridge::showToast("from a game thread");
    attachedAfter = testVm()->GetEnv(&threadEnv, JNI_VERSION_1_6) != JNI_EDETACHED;
  });
  gameThread.join();
  EXPECT_FALSE(attachedBefore);
  EXPECT_FALSE(attachedAfter);
  EXPECT_EQ(host_record::takeCalls(), (std::vector<std::string>{"GlaceyActivity.sendLevelLog(3, 0)",
                                                                "GlaceyActivity.showToast(from a game thread)"}));

  // A thread attached by someone else stays attached.
  bool stillAttached = false;
  std::thread javaThread([&] {
    JNIEnv* threadEnv = nullptr;
    // A failed assertion here leaves only the lambda. stillAttached then stays false, and the
    // check after the join fails as well.
    ASSERT_EQ(testVm()->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr), JNI_OK);
    GGBridge::rateApp();
    void* envAfter = nullptr;
    stillAttached = testVm()->GetEnv(&envAfter, JNI_VERSION_1_6) == JNI_OK;
    // This thread attached itself, so it must also detach itself before it ends. The bridge leaves
    // that to whoever did the attaching.
    testVm()->DetachCurrentThread();
  });
  javaThread.join();
  EXPECT_TRUE(stillAttached);
  EXPECT_EQ(host_record::takeCalls(), std::vector<std::string>{"CrossPromotion.rateApp()"});
  EXPECT_TRUE(takeReports().empty());
}

TEST_F(JniHostTest, AVideoWatchedOnAHostThreadPaysOnceOnTheMainThreadSaved) {
  char tmpl[] = "/tmp/glacey-jni-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  // The coins are global and would carry over from another test in the same process, so the player
  // state is reset here and again at the end.
  resetPlayerState();
  eng::headless::HeadlessBackend backend;
  auto director = eng::Director::create(backend);
  ASSERT_TRUE(director);
  director->runWithScene(eng::Scene::create());
  {
    GameApp app;
    LaunchOptions options;
    options.dataDir = dir.string();
    options.resDir = GLACEY_RES_DIR;
    ASSERT_TRUE(app.launch(*director, options));
    // Launched inside the Java host, the game keeps the host it found.
    EXPECT_EQ(app.desktopHost(), nullptr);
    EXPECT_EQ(GGBridge::host(), installed);

    g_nCoin = 5;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> paidOn;
    app.setCoinListener([&] { paidOn.push_back(std::this_thread::get_id()); });
    host_record::videosReportWatched(true);
    GGBridge::showRewardVideoAds();
    // Waits until the host's thread has reported, so that the next check really sees a payment
    // that is queued and not one that has yet to arrive.
    host_record::awaitVideoPlayers();
    EXPECT_EQ(host_record::takeCalls(), (std::vector<std::string>{"AdsController.showRewardVideoAds()",
                                                                  "video player: RewardedVideoFinish returned()"}));
    EXPECT_EQ(g_nCoin, 5);  // the host's thread only queued it
    director->mainLoopStep(1.0f / 60.0f);
    EXPECT_EQ(g_nCoin, 5 + REWARD_VIDEO_COINS);
    // A new store is opened from the file, so this reads what was written to disk and not a value
    // still held in memory.
    EXPECT_EQ(eng::SettingsStore::open((dir / "settings.txt").string()).getInt("Coins", 0), 5 + REWARD_VIDEO_COINS);
    EXPECT_EQ(paidOn, std::vector<std::thread::id>{mainThread});
    // A second step with nothing new queued: coins paid again here would show that the payment was
    // not taken off the queue.
    director->mainLoopStep(1.0f / 60.0f);
    EXPECT_EQ(g_nCoin, 5 + REWARD_VIDEO_COINS);
    // The listener refers to paidOn, which is declared after the app and so destroyed before it.
    // Clearing it keeps the app from calling into a dead list while it shuts down.
    app.setCoinListener({});
  }
  EXPECT_EQ(GGBridge::host(), installed);  // the app leaves a host it did not install
  director.reset();
  std::filesystem::remove_all(dir);
  resetPlayerState();
  EXPECT_TRUE(takeReports().empty());
}
