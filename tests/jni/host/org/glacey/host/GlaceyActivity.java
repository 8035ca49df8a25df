package org.glacey.host;

/** Stand-in for the host activity: toasts and analytics, recorded. */
public final class GlaceyActivity {
  static { System.loadLibrary("glacey"); }

  private GlaceyActivity() {}

  public static void showToast(String text) { HostRecord.called("GlaceyActivity.showToast", text); }

  public static void sendLevelLog(int level, int kind) {
    HostRecord.called("GlaceyActivity.sendLevelLog", level, kind);
  }
}
