package org.glacey.host;

/**
 * Every host method name, each with a shape the game does not call: other
 * arguments, another result, or not static. None may be reached.
 */
public final class WrongShapes {
  public void showToast(String text) { HostRecord.called("WrongShapes.showToast", text); }

  public static void sendLevelLog(long level, long kind) { HostRecord.called("WrongShapes.sendLevelLog", level, kind); }

  public static int hasInterstitial() {
    HostRecord.called("WrongShapes.hasInterstitial");
    return 1;
  }

  public static Boolean hasRewardVideoAds() {
    HostRecord.called("WrongShapes.hasRewardVideoAds");
    return Boolean.TRUE;
  }

  public static void showRewardVideoAds(int which) { HostRecord.called("WrongShapes.showRewardVideoAds", which); }

  public static void delayShowInterstitial(double delay, int kind) {
    HostRecord.called("WrongShapes.delayShowInterstitial", delay, kind);
  }

  public static boolean rateApp() {
    HostRecord.called("WrongShapes.rateApp");
    return true;
  }

  public void exitAlert() { HostRecord.called("WrongShapes.exitAlert"); }

  public static void showPopWindow(String where) { HostRecord.called("WrongShapes.showPopWindow", where); }
}
