package org.glacey.host;

/** Stand-in for the host's ads controller: answers as told, records the rest. */
public final class AdsController {
  static { System.loadLibrary("glacey"); }

  private AdsController() {}

  /** Implemented by the game. */
  public static native void RewardedVideoFinish();

  public static boolean hasInterstitial() {
    HostRecord.called("AdsController.hasInterstitial");
    return HostRecord.answer();
  }

  public static boolean hasRewardVideoAds() {
    HostRecord.called("AdsController.hasRewardVideoAds");
    return HostRecord.answer();
  }

  public static void showRewardVideoAds() {
    HostRecord.called("AdsController.showRewardVideoAds");
    HostRecord.playVideo();
  }

  public static void delayShowInterstitial(float delay, int kind) {
    HostRecord.called("AdsController.delayShowInterstitial", delay, kind);
  }
}
