#pragma once
// Interstitial adverts asked for by the game.
class AdsControl {
 public:
  static void delayFullAds(float delaySeconds, int kind);
};
