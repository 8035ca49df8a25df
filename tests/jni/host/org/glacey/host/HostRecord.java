package org.glacey.host;

import java.util.ArrayList;
import java.util.List;

/**
 * What the stand-in host classes were asked, and how they answer; driven by
 * the native test over JNI. Text is recorded with every character outside
 * printable ASCII as \\u{hex code point}, so the record shows what Java got.
 */
public final class HostRecord {
  private static final List<String> calls = new ArrayList<>();
  private static final List<Thread> videoPlayers = new ArrayList<>();
  private static boolean answer;
  private static String failingMethod = "";
  private static boolean videosReportWatched;

  private HostRecord() {}

  /** What the host application does first: start its activity (which loads the game). */
  public static void startActivity() throws ClassNotFoundException {
    Class.forName("org.glacey.host.GlaceyActivity");
  }

  public static synchronized void reset() {
    calls.clear();
    answer = false;
    failingMethod = "";
    videosReportWatched = false;
  }

  /** What hasInterstitial and hasRewardVideoAds answer. */
  public static synchronized void answer(boolean yes) { answer = yes; }

  /** The host method of this name throws (after recording its call). */
  public static synchronized void failIn(String method) { failingMethod = method; }

  /** showRewardVideoAds reports the video watched, from a thread of its own. */
  public static synchronized void videosReportWatched(boolean yes) { videosReportWatched = yes; }

  public static void awaitVideoPlayers() throws InterruptedException {
    List<Thread> players;
    synchronized (HostRecord.class) {
      players = new ArrayList<>(videoPlayers);
      videoPlayers.clear();
    }
    for (Thread t : players) t.join();
  }

  /** The calls recorded since the last take, oldest first. */
  public static synchronized String[] takeCalls() {
    String[] taken = calls.toArray(new String[0]);
    calls.clear();
    return taken;
  }

  static synchronized boolean answer() { return answer; }

  static synchronized void called(String method, Object... args) {
    StringBuilder call = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) call.append(", ");
      call.append(args[i] instanceof String ? escaped((String) args[i]) : String.valueOf(args[i]));
    }
    calls.add(call.append(')').toString());
    if (method.endsWith("." + failingMethod)) {
      throw new IllegalStateException("kaputt in " + method + ": \u00dcber \ud83c\udf6c");
    }
  }

  static synchronized void playVideo() {
    if (!videosReportWatched) return;
    Thread player = new Thread(() -> {
      try {
        AdsController.RewardedVideoFinish();
        called("video player: RewardedVideoFinish returned");
      } catch (Throwable t) {
        called("video player: RewardedVideoFinish failed", t.toString());
      }
    }, "video player");
    videoPlayers.add(player);
    player.start();
  }

  private static String escaped(String text) {
    StringBuilder out = new StringBuilder();
    text.codePoints().forEach(cp -> {
      if (cp >= 0x20 && cp < 0x7f) out.appendCodePoint(cp);
      else out.append("\\u{").append(Integer.toHexString(cp).toUpperCase()).append('}');
    });
    return out.toString();
  }
}
