// The theme shop: locks, the purchase panel, paying, and unlocks that last.

#include <string>

#include "DesktopTestSupport.h"
#include "MenuFixture.h"
#include "art/Art.h"
#include "desktop/FilePreferenceStore.h"
#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "settings/Settings.h"

namespace checkers::testing {
namespace {

// Ties a shop item's id to the preference key that records the purchase and to the scene objects
// for it: the toggle that selects the theme and the lock that stands in its way.
struct Item {
    int id;
    const char* key;
    const char* toggle;
    const char* lock;
};
// Ordered by id, so item n sits at index n - 1: kItems[4] is id 5, BOARD3.
const Item kItems[] = {
    {1, "PIECE2", "_piece2Toggle", "_lockPiece2"}, {2, "PIECE3", "_piece3Toggle", "_lockPiece3"},
    {3, "PIECE4", "_piece4Toggle", "_lockPiece4"}, {4, "BOARD2", "_board2Toggle", "_lockBoard2"},
    {5, "BOARD3", "_board3Toggle", "_lockBoard3"}, {6, "BOARD4", "_board4Toggle", "_lockBoard4"},
};

class ShopTest : public MenuTest {
  protected:
    // Overwrites just these two values, so unlocks that a test stored beforehand are still there.
    // They must be set before Start, because the wallet reads its balance from the store when it
    // is created.
    GameRun& StartWith(int coins) {
        fakes.prefs.values["CONSENT"] = 1;
        fakes.prefs.values["COINS"] = coins;
        return Start();
    }
    // Also checks that the lock and the toggle agree: a theme can be chosen exactly when its lock
    // is hidden. A mismatch fails the test whatever the caller expects of the returned value.
    bool Locked(const GameRun& r, const Item& item) const {
        const bool lockShown = r.Shown(item.lock);
        EXPECT_EQ(r.Get<Toggle>(item.toggle).interactable, !lockShown) << item.toggle;
        return lockShown;
    }
};

TEST_F(ShopTest, AFreshInstallHasEveryExtraThemeLockedAtTheShownPrice) {
    GameRun& r = StartWith(0);
    for (const Item& item : kItems)
        EXPECT_TRUE(Locked(r, item)) << item.key;
    EXPECT_EQ(r.TextOf("_pricePerItem"), "20");
    // A tap meant for a locked toggle lands on its lock and offers the theme instead.
    EXPECT_FALSE(r.Tap("_board2Toggle"));
    EXPECT_TRUE(r.Shown("_shopPanel"));
    EXPECT_FALSE(r.Get<Toggle>("_board2Toggle").isOn());
    EXPECT_EQ(r.Get<Image>("_imageItemSelected").picture, r.Get<ShopManager>("Menu")._board2Sprite);
}

TEST_F(ShopTest, AnyStoredValueAboveZeroUnlocks) {
    for (int stored : {1, 5}) {
        SCOPED_TRACE(stored);
        // Replaces the whole store, so nothing carries over from the first round. The -2 shows
        // that a value below zero leaves a theme locked, just as a missing key does.
        fakes.prefs.values = {{"PIECE3", stored}, {"BOARD4", -2}};
        GameRun& r = StartWith(0);
        for (const Item& item : kItems)
            EXPECT_EQ(Locked(r, item), std::string(item.key) != "PIECE3") << item.key;
        EXPECT_TRUE(r.Tap("_piece3Toggle"));
        EXPECT_TRUE(r.On("_piece3Toggle"));
        EXPECT_EQ(Settings::_topPiece, art::Piece(3, art::PieceKind::TopMan));
    }
}

TEST_F(ShopTest, BuyingEachItemChargesTheExactPriceAndUnlocksOnlyIt) {
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.key);
        fakes.prefs.values.clear();
        GameRun& r = StartWith(20);
        EXPECT_TRUE(r.Tap(item.lock));
        ASSERT_TRUE(r.Shown("_shopPanel"));
        const std::size_t flushes = fakes.prefs.flushed.size();
        fakes.log.Clear();
        EXPECT_TRUE(r.Tap("_yesBuy"));
        EXPECT_EQ(CoinManager::_myCoins, 0);
        // Made durable at once, and never the price without the theme, whatever the crash.
        ASSERT_GT(fakes.prefs.flushed.size(), flushes);
        for (std::size_t i = flushes; i < fakes.prefs.flushed.size(); ++i) {
            const auto& kept = fakes.prefs.flushed[i];
            const bool paid = kept.contains("COINS") && kept.at("COINS") < 20;
            EXPECT_EQ(paid, kept.contains(item.key) && kept.at(item.key) == 1) << "flush " << i;
        }
        EXPECT_EQ(fakes.prefs.flushed.back().at("COINS"), 0);
        EXPECT_EQ(r.TextOf("_coinsText"), "0");
        EXPECT_EQ(Pref(item.key), 1);
        EXPECT_FALSE(r.Shown("_shopPanel"));
        for (const Item& other : kItems)
            EXPECT_EQ(Locked(r, other), other.id != item.id) << other.key;
        // Bought to be played with: chosen at once, and kept for the next start.
        const std::string key(item.key);
        const bool board = key.starts_with("BOARD");
        const std::string theme(1, key.back());
        EXPECT_TRUE(r.On(item.toggle));
        EXPECT_EQ(Pref(board ? "BOARDTHEME" : "PIECETHEME"), key.back() - '0');
        EXPECT_EQ(fakes.log.Texts(), (std::vector<std::string>{
                                         "Item selected:" + std::to_string(item.id), "coins:20",
                                         (board ? "Board theme " : "Piece theme ") + theme + " selected"}));
    }
}

// However the purchase is reached (here straight, not from a tap), its price and its theme become
// durable in one flush: no crash can keep the one without the other.
TEST_F(ShopTest, APurchaseReachesStorageInOneFlush) {
    GameRun& r = StartWith(20);
    EXPECT_TRUE(r.Tap("_lockBoard3"));
    const std::size_t flushes = fakes.prefs.flushed.size();
    // UnlockItem takes no argument: it buys the item last chosen, which the tap on the lock has
    // set.
    ShopManager::instance->UnlockItem();
    ASSERT_EQ(fakes.prefs.flushed.size(), flushes + 1);
    EXPECT_EQ(fakes.prefs.flushed.back().at("COINS"), 0);
    EXPECT_EQ(fakes.prefs.flushed.back().at("BOARD3"), 1);
}

TEST_F(ShopTest, ShortOfCoinsTheRewardOfferOpensAndNothingIsCharged) {
    // One coin below the price of 20, the closest balance that must still be refused.
    GameRun& r = StartWith(19);
    EXPECT_TRUE(r.Tap("_lockBoard3"));
    EXPECT_TRUE(r.Tap("UnlockItem"));
    EXPECT_TRUE(r.Shown("_rewardMenu"));
    // The offer opens while the shop panel stays up, so the two are dismissed one after the other
    // below.
    EXPECT_TRUE(r.Shown("_shopPanel"));
    EXPECT_EQ(CoinManager::_myCoins, 19);
    EXPECT_FALSE(fakes.prefs.Has("BOARD3"));
    EXPECT_TRUE(fakes.log.Contains("coins:19"));
    EXPECT_TRUE(r.Tap("_noCoin"));
    EXPECT_FALSE(r.Shown("_rewardMenu"));
    EXPECT_TRUE(r.Tap("_noBuy"));
    EXPECT_FALSE(r.Shown("_shopPanel"));
    EXPECT_TRUE(Locked(r, kItems[4]));
}

// Two copies of the game on one preference file with no lock to be had, each showing 20 coins: the
// other copy buys first, and this copy's purchase is refused at its save, against the balance as
// merged there. Nothing is spent, the theme stays locked, and the menu shows what is left.
TEST_F(ShopTest, APurchaseIsRefusedWhenTheOtherCopySpentTheCoinsFirst) {
    test::TempFolder temp;
    std::filesystem::create_directories(temp / "preferences.lock");  // no lock can be taken on this
    test::WriteText(temp / "preferences", FormatPreferences({{"CONSENT", 1}, {"COINS", 20}}));
    const std::set<std::string, std::less<>> totals = {"COINS"};
    FilePreferenceStore mine(fakes.log, temp.path(), FilePreferenceStore::kFileName, totals);
    FilePreferenceStore other(fakes.log, temp.path(), FilePreferenceStore::kFileName, totals);
    Platform platform{fakes.log,    mine,    fakes.audio,    fakes.device,
                      fakes.random, nullptr, &fakes.matches, &fakes.documents};
    GameRun r(platform);
    r.Load(0);
    EXPECT_EQ(r.TextOf("_coinsText"), "20");
    {
        PreferenceStore::Batch purchase(other);
        other.SetInt("PIECE2", 1);
        other.SetInt("COINS", 0);
    }
    EXPECT_TRUE(r.Tap("_lockBoard2"));
    fakes.log.Clear();
    EXPECT_TRUE(r.Tap("_yesBuy"));
    EXPECT_TRUE(fakes.log.Contains("Not enough coins")) << ::testing::PrintToString(fakes.log.Texts());
    EXPECT_EQ(CoinManager::_myCoins, 0);
    EXPECT_EQ(r.TextOf("_coinsText"), "0");
    EXPECT_TRUE(r.Shown("_rewardMenu"));
    EXPECT_TRUE(Locked(r, kItems[3]));
    // The theme was chosen as it was bought; the one chosen before is back.
    EXPECT_FALSE(r.On("_board2Toggle"));
    EXPECT_EQ(Settings::_blackTileColor, Settings::_blackTheme1);
    EXPECT_EQ(test::ReadText(temp / "preferences"),
              FormatPreferences({{"CONSENT", 1}, {"COINS", 0}, {"PIECE2", 1}}));
}

TEST_F(ShopTest, AnUnknownItemShowsNoPanelAndBuysNothing) {
    // 25 coins would pay for a theme, so a refusal here comes from the id and not from the
    // balance.
    GameRun& r = StartWith(25);
    ShopManager& shop = r.Get<ShopManager>("Menu");
    // The valid ids run from 1 to 6, so 7 and 0 lie just outside at either end.
    for (int id : {7, 0, -1}) {
        SCOPED_TRACE(id);
        fakes.log.Clear();
        shop.OpenShopPanel(id);
        EXPECT_FALSE(r.Shown("_shopPanel"));
        ASSERT_EQ(fakes.log.lines.size(), 1u);
        EXPECT_EQ(fakes.log.lines[0], (LogLine{LogLevel::Error, "missing item selected!"}));
        // Called although no panel is open. The rejected id is still the one it logs, and the
        // balance must not move.
        shop.UnlockItem();
        EXPECT_EQ(CoinManager::_myCoins, 25);
        EXPECT_TRUE(fakes.log.Contains("Item selected:" + std::to_string(id)));
    }
    for (const Item& item : kItems)
        EXPECT_TRUE(Locked(r, item));
}

TEST_F(ShopTest, AnUnlockLastsAcrossRuns) {
    GameRun& first = StartWith(45);
    EXPECT_TRUE(first.Tap("_lockPiece4"));
    EXPECT_TRUE(first.Tap("UnlockItem"));
    EXPECT_EQ(CoinManager::_myCoins, 25);
    // A fresh run over the same store: fresh statics, the wallet and the shop read it back.
    GameRun& second = Start();
    EXPECT_EQ(CoinManager::_myCoins, 25);
    EXPECT_EQ(second.TextOf("_coinsText"), "25");
    EXPECT_FALSE(Locked(second, kItems[2]));
    EXPECT_TRUE(Locked(second, kItems[1]));
    // Chosen when it was bought, so in use at the start; theme 1 can be chosen again.
    EXPECT_TRUE(second.On("_piece4Toggle"));
    EXPECT_FALSE(second.On("SetPieceTheme1"));
    EXPECT_EQ(Settings::_bottomPiece, art::Piece(4, art::PieceKind::BottomMan));
    EXPECT_TRUE(second.Tap("SetPieceTheme1"));
    EXPECT_EQ(Settings::_bottomPiece, art::Piece(1, art::PieceKind::BottomMan));
}

}  // namespace
}  // namespace checkers::testing
