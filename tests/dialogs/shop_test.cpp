// Buy-booster and get-coins dialogs: prices, enough and too few coins, the
// saves made at once, adverts, the rewarded video and the free gift, and
// the line that says what a booster does.
#include <algorithm>

#include "dialog_fixture.hpp"
#include "app/game_constants.hpp"
#include "dialogs/buy_coin_layer.hpp"
#include "dialogs/buy_item_layer.hpp"
#include "dialogs/continue_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "level/booster_catalogue.hpp"

namespace {

// One tap on one button, with the purse before and after. When the coins don't suffice, coinsLeft
// equals coins and countAfter stays 0.
struct BuyCase {
  int booster;
  const char* button;  // buttonBuy: one, buttonBuy_0: three
  int coins;
  int coinsLeft;
  int countAfter;  // starting from 0
  bool shopOpened;
};

}  // namespace

// The index is the booster's number. Three together cost less than three single ones, such as 21
// against 27 for booster 0, so the triple price can't be worked out by multiplying.
TEST_F(DialogTest, PricesOfOneAndThreeBoosters) {
  const int one[5] = {9, 12, 12, 15, 7};
  const int three[5] = {21, 30, 30, 39, 15};
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(BuyItemLayer::priceOf(b, 1), one[b]) << b;
    EXPECT_EQ(BuyItemLayer::priceOf(b, 3), three[b]) << b;
  }
}

TEST_F(DialogTest, BuyingBoostersTakesCoinsOnlyWhenThereAreEnoughAndSavesAtOnce) {
  // Hammer rows come in pairs, at the exact price and one coin below it, to fix the comparison at
  // its edge: 9 buys, 8 opens the shop. The rainbow row checks the change, 50 - 39 = 11.
  const BuyCase cases[] = {
      {BOOSTER_HAMMER, "buttonBuy", 9, 0, 1, false},   {BOOSTER_HAMMER, "buttonBuy", 8, 8, 0, true},
      {BOOSTER_HAMMER, "buttonBuy_0", 21, 0, 3, false}, {BOOSTER_HAMMER, "buttonBuy_0", 20, 20, 0, true},
      {BOOSTER_RAINBOW, "buttonBuy_0", 50, 11, 3, false}, {BOOSTER_MOVES, "buttonBuy", 7, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " booster " + std::to_string(c.booster) + " coins " + std::to_string(c.coins));
    for (auto& b : g_BoosterInfos) b.nCount = 0;
    g_nCoin = c.coins;
    calls.clear();
    screen->setTag(10006);
    auto dialog = BuyItemLayer::create();
    ASSERT_TRUE(dialog);
    // Placed off the origin on purpose. The shop becomes a child of this dialog, so it must be
    // moved by (-100, 200) to end up at the screen's own origin.
    dialog->setPosition(100, -200);
    dialog->setInitInfo(c.booster);
    screen->addChild(dialog, 10);
    seconds(0.5f);
    tap(find(dialog.get(), c.button));
    EXPECT_EQ(g_nCoin, c.coinsLeft);
    EXPECT_EQ(g_BoosterInfos[c.booster].nCount, c.countAfter);
    // A shop that was opened is the dialog's last child; if nothing was opened, the cast of
    // whatever child is last gives null.
    auto* shop = dynamic_cast<BuyCoinLayer*>(dialog->getChildren().back().get());
    EXPECT_EQ(shop != nullptr, c.shopOpened);
    if (shop) { EXPECT_EQ(shop->getPosition(), eng::Vec2(-100, 200)) << "the shop stands at the screen origin"; }
    if (!c.shopOpened) {
      auto disk = stored();
      EXPECT_EQ(disk.getInt("Coins", -1), c.coinsLeft);
      // The stored form has a comma after every count, the last included, so one hammer reads
      // "1,0,0,0,0,".
      std::string counts;
      for (const auto& b : g_BoosterInfos) counts += std::to_string(b.nCount) + ",";
      EXPECT_EQ(disk.getString("BoosterCount", ""), counts);
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "updateBooster"), 1);
      seconds(0.5f);
      EXPECT_EQ(dialog->getParent(), nullptr) << "a purchase closes the dialog";
    }
    // In the rows with too few coins the dialog is still open, with the shop inside it, and has to
    // go before the next row.
    dialog->removeFromParent();
  }
}

TEST_F(DialogTest, ABoosterPurchaseReachesTheStoredCountsAtOnce) {
  for (auto& b : g_BoosterInfos) b.nCount = 1;
  g_nCoin = 100;
  auto dialog = BuyItemLayer::create();
  dialog->setInitInfo(BOOSTER_SHOVEL);
  screen->addChild(dialog, 10);
  seconds(0.5f);
  tap(find(dialog.get(), "buttonBuy_0"));
  // Starting from one of each makes a write to the wrong place visible: only the third count
  // grows, 1 + 3 = 4, and 100 - 30 leaves 70 coins.
  EXPECT_EQ(stored().getString("BoosterCount", ""), "1,1,4,1,1,");
  EXPECT_EQ(stored().getInt("Coins", -1), 70);
}

TEST_F(DialogTest, TheInterstitialOfferPaysFiveOnceAndRefreshesTheMap) {
  openMapHooks();
  g_nCoin = 3;
  auto shop = OnBuyCoin(screen.get(), eng::Vec2(0, 0));
  ASSERT_TRUE(shop);
  EXPECT_EQ(BuyCoinLayer::g_buyCoinThis, shop.get());
  seconds(0.5f);
  auto* offer = find(shop.get(), "butBuyCoin0");
  tap(offer);
  // The dialog is still in the scene while it leaves and can be touched again; a second payment
  // would make 13 coins instead of 8.
  tap(offer);  // while the dialog leaves
  EXPECT_EQ(g_nCoin, 8);
  EXPECT_EQ(stored().getInt("Coins", -1), 8);
  EXPECT_EQ(host.count("interstitial"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "mapStartUpdate"), 1);
  seconds(0.5f);
  EXPECT_EQ(shop->getParent(), nullptr);
  // The test's own reference keeps the detached dialog alive, so it is dropped before checking
  // that the global pointer no longer refers to it.
  shop = nullptr;
  EXPECT_EQ(BuyCoinLayer::g_buyCoinThis, nullptr);
}

TEST_F(DialogTest, NoAdvertReadyShowsTheToastAndChangesNothing) {
  // Both offers are unavailable, so each tap must give one toast, and the dialog stays open for
  // another try.
  host.interstitial = host.video = false;
  g_nCoin = 3;
  auto shop = OnBuyCoin(screen.get(), eng::Vec2(0, 0));
  seconds(0.5f);
  tap(find(shop.get(), "butBuyCoin0"));
  tap(find(shop.get(), "butBuyCoin1"));
  EXPECT_EQ(host.count("toast Ads not yet."), 2);
  EXPECT_EQ(g_nCoin, 3);
  EXPECT_NE(shop->getParent(), nullptr);
}

TEST_F(DialogTest, ARewardedVideoPaysWhenTheHostReportsItEvenAfterTheDialogClosed) {
  g_nCoin = 2;
  auto cont = ContinueLayer::create();
  screen->addChild(cont, 100000);
  auto shop = OnBuyCoin(cont.get(), eng::Vec2(0, 0));
  seconds(0.5f);
  tap(find(shop.get(), "butBuyCoin1"));
  EXPECT_EQ(host.count("video"), 1);
  EXPECT_EQ(g_nCoin, 2) << "nothing until the video is finished";
  GGBridge::rewardedVideoFinished();
  // The payment is checked after one frame, not straight after the host's report.
  frames(1);
  EXPECT_EQ(g_nCoin, 20);
  EXPECT_EQ(stored().getInt("Coins", -1), 20);
  // The 18 coins earned are spread over 20 steps of 0.9, so the label climbs from 2 to 20 while
  // g_nCoin already holds the full amount.
  EXPECT_FLOAT_EQ(cont->m_fCoinStep, 18 / 20.0f) << "the continue dialog counts the coins out";
  seconds(1.2f);
  EXPECT_EQ(shop->getParent(), nullptr);
  EXPECT_FLOAT_EQ(cont->m_fShownCoins, 20);

  // A second video finishing with no dialog open still pays and stores.
  GGBridge::rewardedVideoFinished();
  // Pays again with the shop gone, 20 + 18 = 38, so the reward can't depend on the dialog that
  // asked for the video.
  frames(1);
  EXPECT_EQ(g_nCoin, 38);
  EXPECT_EQ(stored().getInt("Coins", -1), 38);
}

TEST_F(DialogTest, TheBoosterShopCardStaysOnScreenWhereverItsButtonPutsIt) {
  // The game screen places the dialog at its button's position minus the
  // design centre; the hammer's and the five-moves buttons are the extremes.
  const eng::Vec2 offsets[] = {{160 - VIRT_WIDTH / 2.0f, 63 - VIRT_HEIGHT / 2.0f},
                               {530 - VIRT_WIDTH / 2.0f, 63 - VIRT_HEIGHT / 2.0f}};
  for (const auto& offset : offsets) {
    SCOPED_TRACE(offset.x);
    auto dialog = BuyItemLayer::create();
    dialog->setPosition(offset);
    dialog->setInitInfo(BOOSTER_HAMMER);
    screen->addChild(dialog, 10);
    seconds(0.5f);
    // Checks the centres of the widgets, the point a tap uses; an edge may still reach past the
    // screen.
    for (const char* name : {"buttonClose", "buttonBuy", "buttonBuy_0", "LabelTotalCoin"}) {
      eng::Vec2 at = centreOf(find(dialog.get(), name));
      EXPECT_TRUE(at.x > 0 && at.x < VIRT_WIDTH && at.y > 0 && at.y < VIRT_HEIGHT)
          << name << " at " << at.x << ", " << at.y;
    }
    dialog->removeFromParent();
  }
}

namespace {
// A host like the desktop's: no adverts, the rewarded offer a gift on a cool-down.
struct GiftHost : ScriptedHost {
  // Doesn't count down by itself: a test sets it, and 0 means the gift is ready, which is also
  // when a rewarded video is reported as available.
  int giftLeft = 0;
  bool hasRewardVideoAds() override { return giftLeft == 0; }
  int rewardedGiftSecondsLeft() override { return giftLeft; }
  bool showsAdverts() override { return false; }
};
}  // namespace

TEST_F(DialogTest, OnAHostWithAGiftTheShopOffersOnlyTheGiftAndSaysWhenItIsReady) {
  GiftHost gift;
  GGBridge::setHost(&gift);
  // 720 seconds, shown as "12:00" on the button and in the toast.
  gift.giftLeft = 12 * 60;
  auto shop = OnBuyCoin(screen.get(), eng::Vec2(0, 0));
  seconds(0.5f);
  EXPECT_FALSE(find(shop.get(), "butBuyCoin0")->isVisible()) << "no advert offer that can never pay";
  auto* button = find<eng::ui::Button>(shop.get(), "butBuyCoin1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(find<eng::ui::Text>(shop.get(), "lblOffer1")->getString(), "Free gift");
  EXPECT_EQ(button->getTitleText(), "12:00");
  tap(button);
  EXPECT_EQ(gift.count("toast Next free gift in 12:00"), 1);
  EXPECT_EQ(gift.count("video"), 0);
  gift.giftLeft = 0;
  // The dialog refreshes its button as time passes and not when the host's value changes, so a
  // little over a second is run before the text is read.
  seconds(1.1f);
  EXPECT_EQ(button->getTitleText(), "Get");
  tap(button);
  EXPECT_EQ(gift.count("video"), 1) << "a ready gift goes the rewarded video's way";
  // `gift` ends with this test body, while TearDown still takes the app down with a host set, so
  // the fixture's own host goes back first.
  GGBridge::setHost(&host);
}

TEST_F(DialogTest, TheBoosterShopSaysWhatEachBoosterDoes) {
  std::vector<std::string> lines;
  for (int b = 0; b < BOOSTER_COUNT; ++b) {
    auto dialog = BuyItemLayer::create();
    dialog->setInitInfo(b);
    auto* info = find<eng::ui::Text>(dialog.get(), "lblBoosterInfo");
    ASSERT_NE(info, nullptr);
    lines.push_back(info->getString());
    // Looking backwards from position 0 can only match at the very start, so the line must begin
    // with the first four letters of the booster's name.
    EXPECT_EQ(lines.back().rfind(std::string(g_BoosterInfos[b].strName).substr(0, 4), 0), 0u) << lines.back();
  }
  // unique only drops equal neighbours, so the lines are sorted first to bring any duplicates
  // together.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(std::unique(lines.begin(), lines.end()), lines.end()) << "one line per booster";
}
