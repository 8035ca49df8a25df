package org.glacey.host;

/** Stand-in for the host's cross-promotion controller, recorded. */
public final class CrossPromotion {
  private CrossPromotion() {}

  public static void rateApp() { HostRecord.called("CrossPromotion.rateApp"); }

  public static void exitAlert() { HostRecord.called("CrossPromotion.exitAlert"); }

  public static void showPopWindow() { HostRecord.called("CrossPromotion.showPopWindow"); }
}
