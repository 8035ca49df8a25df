#pragma once
// The game's calls to its host. Without a host every call does nothing and
// the two questions answer false. Main thread only, except
// rewardedVideoFinished, which any thread may call.
class HostServices;

class GGBridge {
 public:
  // The host stays owned by the caller and must outlive its use here.
  static void setHost(HostServices* host);
  static HostServices* host();

  static void showToast(const char* text);
  static void sendUMEvent(int level, int kind);
  static bool hasInterstitialAd();
  static bool hasRewardVideoAds();
  static void showRewardVideoAds();
  static void delayShowInterstitialAd(float delaySeconds, int kind);
  static void rateApp();
  static void exitCP();
  static void showPopWindow();
  // Seconds until the host's free gift is ready (0: ready); -1 when the
  // rewarded offer is a video (or there is no host).
  static int rewardedGiftSecondsLeft();
  // False when the host never shows adverts.
  static bool showsAdverts();

  // The host's report that a rewarded video was watched: 18 coins, stored at
  // once, applied on the main thread in the next frame.
  static void rewardedVideoFinished();
};

// Coins granted per watched video.
constexpr int REWARD_VIDEO_COINS = 18;
