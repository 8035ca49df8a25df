package org.glacey.host;

/** A host class whose set-up fails: every method has the right shape, none can run. */
public final class BrokenHost {
  static { failToStart(); }

  private BrokenHost() {}

  private static void failToStart() { throw new IllegalStateException("host not ready"); }

  public static void showToast(String text) { HostRecord.called("BrokenHost.showToast", text); }

  public static boolean hasInterstitial() {
    HostRecord.called("BrokenHost.hasInterstitial");
    return true;
  }

  public static void rateApp() { HostRecord.called("BrokenHost.rateApp"); }
}
