// The advertising manager: its once-per-run start, show-and-reload, failed loads, and the consent value
// carried by every request.

#include <cstdint>
#include <map>
#include <string>

#include "AdsFixture.h"
#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "settings/Settings.h"
#include "ui/UIManagerGame.h"

namespace checkers::testing {
namespace {

using Strings = std::vector<std::string>;

// Seeds CONSENT with 1, the value the consent panel stores once it has shown by itself. The checks
// then run in the order of a session: what the first menu starts, what returning to it must not
// start again, and what one watched video pays.
TEST_F(AdsTest, TheFirstMenuStartsTheSdkTheBannerAndOneAdOfEachKind) {
    fakes.prefs.values = {{"CONSENT", 1}};
    GameRun& r = Start();
    EXPECT_EQ(sdk.appIds, Strings{std::string(Settings::adsApplicationId)});
    ASSERT_EQ(sdk.banners.size(), 1u);
    const FakeBanner& banner = *sdk.banners[0];
    EXPECT_EQ(banner.unitId, Settings::bannerId);
    EXPECT_EQ(banner.size, AdSize::SmartBanner);
    EXPECT_EQ(banner.position, AdPosition::Bottom);
    EXPECT_TRUE(banner.shown);
    // The indices fix the order as well as the number: banner, interstitial, rewarded. Starting
    // the formats in another order fails here even if all three are still asked for.
    ASSERT_EQ(sdk.requests.size(), 3u);
    EXPECT_EQ(sdk.requests[0].format, "banner");
    EXPECT_EQ(sdk.requests[1].format, "interstitial");
    EXPECT_EQ(sdk.requests[1].unitId, Settings::interstitialId);
    EXPECT_EQ(sdk.requests[2].format, "rewarded");
    EXPECT_EQ(sdk.requests[2].unitId, Settings::rewardedId);
    for (const FakeAdRequest& request : sdk.requests)
        EXPECT_EQ(request.extras.size(), 1u);  // "npa" and nothing else
    // One handler matters for money: a second one on the same rewarded ad would pay every video
    // twice.
    EXPECT_EQ(sdk.rewarded->handlerCount(), 1u);
    sdk.CompleteLoads();
    EXPECT_TRUE(banner.visible());

    // Back to the menu several times: still one manager, one wallet, one banner, nothing asked again.
    const AdsManager* manager = AdsManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    // Each pass leaves the menu and loads scene 0 again, so the menu is built three more times.
    // The counts of application ids, banners, requests and handlers below must stay as the first
    // menu left them.
    for (int i = 0; i < 3; ++i)
        ToMatchAndBack(r);
    EXPECT_EQ(AdsManager::Instance.get(), manager);
    EXPECT_EQ(sdk.appIds.size(), 1u);
    EXPECT_EQ(sdk.banners.size(), 1u);
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(sdk.requests.size(), 3u);
    EXPECT_EQ(sdk.rewarded->handlerCount(), 1u);
    // An unchanged Instance does not rule out a second manager living beside it, so the components
    // on the root objects are counted too. Each comparison adds 1 or 0.
    int managers = 0, wallets = 0;
    for (const GameObject* root : r.engine.Roots()) {
        managers += root->GetComponent<AdsManager>() != nullptr;
        wallets += root->GetComponent<CoinManager>() != nullptr;
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(wallets, 1);
    ASSERT_NE(CoinManager::instance.get(), nullptr);

    // A watched video pays once.
    sdk.rewarded->EarnRewardOnThread();
    // The reward only reaches the wallet when the main thread steps. No COINS are stored, so the
    // balance goes from 0 to 2, the prize for one video; a doubled handler would give 4.
    r.driver.Steps(1);
    EXPECT_EQ(CoinManager::_myCoins, 2);
    EXPECT_EQ(r.TextOf("_coinsText"), "2");
}

// Nothing completes a load until CompleteLoads is called, so the first two shows meet ads that are
// still loading, and the later ones meet loaded ads.
TEST_F(AdsTest, AnAdNotLoadedYetIsNotShownAndTheLoadedOneIsShownNextTime) {
    fakes.prefs.values = {{"CONSENT", 1}};
    Start();
    AdsManager& ads = *AdsManager::Instance;
    ads.ShowInterstitial();
    ads.ShowRewardVideo();
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(sdk.interstitials[0]->shows, 0);
    EXPECT_TRUE(sdk.interstitials[0]->loading);
    EXPECT_EQ(sdk.rewarded->shows, 0);
    EXPECT_EQ(sdk.requests.size(), 3u);  // nothing queued or asked again
    // An ad that is still loading is an ordinary state, so asking to show it must not log an
    // error.
    for (const LogLine& line : fakes.log.lines)
        EXPECT_NE(line.level, LogLevel::Error) << line.text;

    sdk.CompleteLoads();
    ads.ShowInterstitial();
    EXPECT_EQ(sdk.interstitials[0]->shows, 1);
    // The two formats reload differently: an interstitial is used up and replaced by a new object,
    // so the list grows to two, while the rewarded ad is one object that goes back to loading.
    ASSERT_EQ(sdk.interstitials.size(), 2u);  // the next one is asked for at once
    EXPECT_TRUE(sdk.interstitials[1]->loading);
    ads.ShowRewardVideo();
    EXPECT_EQ(sdk.rewarded->shows, 1);
    EXPECT_TRUE(sdk.rewarded->loading);
    EXPECT_EQ(sdk.RequestsOf("rewarded").size(), 2u);
    // Shown once: a second show finds nothing loaded.
    ads.ShowInterstitial();
    ads.ShowRewardVideo();
    // The reloads were never completed, so the second calls change nothing: the new interstitial
    // stays at 0 shows and the rewarded ad at 1.
    EXPECT_EQ(sdk.interstitials[1]->shows, 0);
    EXPECT_EQ(sdk.rewarded->shows, 1);
}

TEST_F(AdsTest, AMatchFinishedBeforeTheInterstitialLoadedShowsItAtTheNextFinish) {
    fakes.prefs.values = {{"CONSENT", 1}, {"FirstTime", 1}};
    GameRun& r = Start();
    ASSERT_TRUE(r.Tap("GoToGameScene"));
    r.engine.RunPending();
    UIManagerGame* screen = UIManagerGame::instance.get();
    ASSERT_NE(screen, nullptr);
    // Calling the win panel directly stands for a finished match, so no moves need to be played.
    screen->UpdateWinPanel("Top Player Won!");
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(sdk.interstitials[0]->shows, 0);
    EXPECT_TRUE(sdk.interstitials[0]->loading);  // still on its way, not asked for again
    EXPECT_EQ(sdk.RequestsOf("interstitial").size(), 1u);

    // Only the interstitial arrives; the rewarded load stays pending, which must not hold the
    // interstitial back.
    sdk.CompleteLoads("interstitial");
    ASSERT_TRUE(r.Tap("_continue"));
    r.engine.RunPending();
    ASSERT_EQ(r.engine.sceneIndex(), 0);
    ASSERT_TRUE(r.Tap("GoToGameScene"));
    r.engine.RunPending();
    // The instance is read afresh because `screen` belongs to the first match's scene, which has
    // been left since.
    UIManagerGame::instance->UpdateWinPanel("Bottom Player Won!");
    EXPECT_EQ(sdk.interstitials[0]->shows, 1);
    // One request from the start and one reload after the show. The finish that found nothing
    // loaded added none.
    EXPECT_EQ(sdk.RequestsOf("interstitial").size(), 2u);
}

TEST_F(AdsTest, AFailedLoadIsNotRetried) {
    fakes.prefs.values = {{"CONSENT", 1}};
    sdk.failLoads = true;
    Start();
    // The count returned shows that all three loads were pending and have now ended, here in
    // failure.
    EXPECT_EQ(sdk.CompleteLoads(), 3);
    AdsManager& ads = *AdsManager::Instance;
    // A new load follows a show, and a failed ad is never shown, so repeated calls leave the total
    // at the three requests of the start.
    for (int i = 0; i < 3; ++i) {
        ads.ShowInterstitial();
        ads.ShowRewardVideo();
    }
    EXPECT_EQ(sdk.requests.size(), 3u);
    EXPECT_EQ(sdk.interstitials[0]->shows, 0);
    EXPECT_EQ(sdk.rewarded->shows, 0);
}

TEST_F(AdsTest, TheVideoOfferShowsALoadedVideoAndCloses) {
    fakes.prefs.values = {{"CONSENT", 1}, {"COINS", 3}};
    GameRun& r = Start();
    sdk.CompleteLoads();
    ASSERT_TRUE(r.Tap("_lockPiece2"));
    ASSERT_TRUE(r.Tap("UnlockItem"));
    ASSERT_TRUE(r.Shown("_rewardMenu"));
    EXPECT_TRUE(r.Tap("_yesCoin"));
    // Accepting the offer shows the video and closes the menu at once. The reward comes
    // separately, at the step after the SDK reports it: 3 coins and a prize of 2 make 5.
    EXPECT_EQ(sdk.rewarded->shows, 1);
    EXPECT_FALSE(r.Shown("_rewardMenu"));
    sdk.rewarded->EarnRewardOnThread();
    r.driver.Steps(1);
    EXPECT_EQ(r.TextOf("_coinsText"), "5");
}

// "npa" is "0" (personalised ads) only after the player agreed on the consent panel. The panel showing
// by itself stores 1 under "CONSENT", which is not an answer.
TEST_F(AdsTest, EveryRequestCarriesTheLastExplicitAnswer) {
    // With no stored preferences the panel opens by itself, and the first three requests go out
    // before any answer, so they carry "1".
    GameRun& r = Start();
    ASSERT_TRUE(r.Shown("_consentPanel"));
    ASSERT_EQ(Pref("CONSENT"), 1);
    EXPECT_EQ(Npa("banner"), Strings{"1"});
    EXPECT_EQ(Npa("interstitial"), Strings{"1"});
    EXPECT_EQ(Npa("rewarded"), Strings{"1"});
    AdsManager& ads = *AdsManager::Instance;
    // From here each reload is complete as soon as it is asked for, so every step finds loaded ads
    // to show. The three requests of the start were made earlier and still need CompleteLoads
    // below.
    sdk.completeImmediately = true;

    struct Step {
        const char* tap;  // an answer, or null for none
        const char* npa;  // of the requests made after it
    };
    const Step steps[] = {{nullptr, "1"}, {"_yesiagree", "0"}, {"_nothankyou", "1"}, {"_yesiagree", "0"}};
    // These strings collect one digit per request, beginning with the start's "1". After the four
    // steps both read "11010".
    std::string interstitials = "1", videos = "1";
    sdk.CompleteLoads();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap ? s.tap : "no answer");
        // Only the first answer finds the panel still open; the later ones have to reach it
        // through the settings.
        if (s.tap != nullptr && r.Shown("_consentPanel")) {
            ASSERT_TRUE(r.Tap(s.tap));  // the panel the menu showed by itself
        } else if (s.tap != nullptr) {
            ASSERT_TRUE(r.Tap("OpenSettings"));
            ASSERT_TRUE(r.Tap("OpenConsent"));
            ASSERT_TRUE(r.Tap(s.tap));
            ASSERT_TRUE(r.Tap("CloseSettings"));
        }
        // Showing an ad is what triggers the next request, so the shows must come after the answer
        // for the new request to carry it.
        ads.ShowInterstitial();
        ads.ShowRewardVideo();
        interstitials += s.npa;
        videos += s.npa;
        std::string seen;
        for (const std::string& v : Npa("interstitial"))
            seen += v;
        EXPECT_EQ(seen, interstitials);
        seen.clear();
        for (const std::string& v : Npa("rewarded"))
            seen += v;
        EXPECT_EQ(seen, videos);
    }
    // The banner was asked for once and keeps its first value.
    EXPECT_EQ(Npa("banner"), Strings{"1"});

    // Later runs: the stored answer decides; a panel shown and never answered is no agreement.
    struct Stored {
        std::map<std::string, std::int32_t, std::less<>> prefs;
        const char* npa;
    };
    // Only a CONSENTGIVEN of exactly 1 gives "0". A missing value, 0 and 2 all give "1", whatever
    // CONSENT holds.
    const Stored runs[] = {{{{"CONSENT", 1}, {"CONSENTGIVEN", 1}}, "0"},
                           {{{"CONSENT", 1}}, "1"},
                           {{{"CONSENT", 0}, {"CONSENTGIVEN", 0}}, "1"},
                           {{{"CONSENT", 1}, {"CONSENTGIVEN", 2}}, "1"}};
    for (const Stored& s : runs) {
        fakes.prefs.values = s.prefs;
        // The fake SDK outlives each run, so its list is emptied to leave just the three requests
        // of the next start.
        sdk.requests.clear();
        Start();
        ASSERT_EQ(sdk.requests.size(), 3u);
        for (const FakeAdRequest& request : sdk.requests)
            EXPECT_EQ(request.npa(), s.npa) << request.format;
    }
}

TEST_F(AdsTest, WithoutAnAdSdkTheMenuWorksAndShowsNothing) {
    // The fixture's constructor has already put the fake SDK in the platform, so it is taken out
    // before Start builds the game.
    fakes.platform.ads = nullptr;
    GameRun& r = Start();
    ASSERT_NE(AdsManager::Instance.get(), nullptr);
    AdsManager::Instance->ShowInterstitial();
    AdsManager::Instance->ShowRewardVideo();
    EXPECT_TRUE(r.Tap("_yesiagree"));
    // The answer is stored even with no SDK to use it, while the fake, no longer connected, must
    // see no request.
    EXPECT_EQ(Pref("CONSENTGIVEN"), 1);
    EXPECT_TRUE(sdk.requests.empty());
    ToMatchAndBack(r);
    EXPECT_TRUE(r.Shown("GoToGameScene"));
}

}  // namespace
}  // namespace checkers::testing
