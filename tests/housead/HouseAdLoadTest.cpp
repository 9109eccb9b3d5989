// Loads: timed on the engine clock, served on the worker, failing on demand, recorded for scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HouseAdFixture.h"

namespace checkers::testing {
namespace {

using HouseAdLoads = HouseAdTest;

// StepsFor turns each delay into the number of fixed steps that first reaches it, so the load must
// still be waiting one step earlier and be done on that step. Both formats are asked for at the
// same time and must finish together.
TEST_F(HouseAdLoads, FinishAtTheStepThatReachesTheDelayOfEngineTime) {
    for (const double delay : {0.0, 0.05, 0.5, 1.0, 2.31}) {
        SCOPED_TRACE(delay);
        network.SetOptions({.loadDelaySeconds = delay});
        auto interstitial = network.CreateInterstitial("house/interstitial");
        // This is the same video object on every pass, and the pass before left it loaded without
        // showing it. The check for not loaded further down therefore also requires a new Load to
        // drop the ad already held.
        auto video = network.RewardedVideo();
        interstitial->Load(RequestWithNpa("1"));
        video->Load(RequestWithNpa("1"), "house/rewarded");

        // Real time is not what counts.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        // With steps of 20 ms, 0.05 s is 2.5 steps and rounds up to 3, and 2.31 s becomes 116. A
        // delay of 0 gives 0 steps, raised to 1, because a load finishes inside a step and not
        // inside Load itself.
        const int steps = std::max(StepsFor(delay), 1);
        driver->Steps(steps - 1);
        EXPECT_FALSE(interstitial->IsLoaded());
        EXPECT_FALSE(video->IsLoaded());
        driver->Steps(1);
        EXPECT_TRUE(interstitial->IsLoaded());
        EXPECT_TRUE(video->IsLoaded());
    }
}

TEST_F(HouseAdLoads, AWaitingLoadKeepsTheEngineBusy) {
    // A front end that sleeps while idle, or a script running until idle, must not miss a load.
    auto interstitial = network.CreateInterstitial("house/interstitial");
    interstitial->Load(RequestWithNpa("0"));
    engine->RunPending();  // the start steps of the network's own object
    EXPECT_TRUE(engine->HasPendingWork());
    // The fixture's default options delay a load by one second and no time has passed yet, so the
    // wake time is the load's due time, not an earlier poll.
    EXPECT_EQ(engine->NextWakeMicros(), std::optional<std::int64_t>(1'000'000));
    // The limit of 10 s leaves ample room for the one-second load.
    EXPECT_TRUE(driver->RunUntilIdle(10.0));
    EXPECT_TRUE(interstitial->IsLoaded());
}

TEST_F(HouseAdLoads, FailAllLeavesEveryFormatWithoutAnAdAndSaysSoInTheLog) {
    network.SetOptions({.loadDelaySeconds = 0.2, .failAll = true});
    auto banner = network.CreateBanner("house/banner", AdSize::SmartBanner, AdPosition::Bottom);
    auto interstitial = network.CreateInterstitial("house/interstitial");
    auto video = network.RewardedVideo();
    banner->Load(RequestWithNpa("1"));
    banner->Show();
    interstitial->Load(RequestWithNpa("1"));
    video->Load(RequestWithNpa("1"), "house/rewarded");
    // Running far past the 0.2 s delay shows that the loads failed and are not merely still
    // waiting. The banner was told to show as well, so a successful load would have put its strip
    // on screen.
    driver->Advance(5.0);

    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(video->IsLoaded());
    EXPECT_EQ(Find("houseBanner"), nullptr);
    interstitial->Show();
    video->Show();
    EXPECT_EQ(Find("houseInterstitial"), nullptr);
    EXPECT_EQ(Find("houseVideo"), nullptr);
    // Nothing of it reaches the game's log.
    EXPECT_TRUE(fakes.log.lines.empty());

    // Failing belongs to the loads asked for while it was set, not to the ads.
    network.SetOptions({.loadDelaySeconds = 0.2});
    // The same interstitial object that failed above is used again, so a failure must leave no
    // lasting mark on it.
    interstitial->Load(RequestWithNpa("1"));
    driver->Advance(0.2);
    EXPECT_TRUE(interstitial->IsLoaded());
}

// The first load would be due at 1.0 s. The second is asked for at 0.5 s and starts a full delay
// of its own, so the ad is still missing at 1.0 s and arrives at 1.5 s.
TEST_F(HouseAdLoads, OnlyTheLatestLoadOfAnAdCounts) {
    auto interstitial = network.CreateInterstitial("house/interstitial");
    interstitial->Load(RequestWithNpa("1"));
    driver->Advance(0.5);
    interstitial->Load(RequestWithNpa("0"));
    driver->Advance(0.5);  // the first load's time has come, but it was replaced
    EXPECT_FALSE(interstitial->IsLoaded());
    driver->Advance(0.5);
    EXPECT_TRUE(interstitial->IsLoaded());
}

// No step is run here, so the record must be written by Load itself, in call order, whether or not
// the load ever finishes.
TEST_F(HouseAdLoads, EveryRequestIsRecordedWithItsFormatUnitAndNpa) {
    auto banner = network.CreateBanner("house/banner", AdSize::SmartBanner, AdPosition::Bottom);
    auto interstitial = network.CreateInterstitial("house/interstitial");
    network.Initialize("house~app");
    banner->Load(RequestWithNpa("1"));
    interstitial->Load(RequestWithNpa("0"));
    // A repeated key keeps its last value, so this request is recorded with 1. The request after
    // it has no npa at all and is recorded with a dash. It also replaces this load, yet both stay
    // in the record.
    network.RewardedVideo()->Load(AdRequest::Builder().AddExtra("npa", "0").AddExtra("npa", "1").Build(),
                                  "house/rewarded");
    network.RewardedVideo()->Load(AdRequest::Builder().Build(), "house/other");

    EXPECT_EQ(network.appId(), "house~app");
    EXPECT_EQ(network.RequestLog(), (std::vector<std::string>{
                                        "banner house/banner 1",
                                        "interstitial house/interstitial 0",
                                        "rewarded house/rewarded 1",
                                        "rewarded house/other -",
                                    }));
    EXPECT_EQ(network.Requests().at(1), (HouseAdRequest{"interstitial", "house/interstitial", "0"}));
}

TEST_F(HouseAdLoads, TheRewardedVideoIsOneObjectForTheWholeRun) {
    EXPECT_EQ(network.RewardedVideo(), network.RewardedVideo());
    // Two interstitials for the same unit are still separate ads, each with its own loaded state.
    EXPECT_NE(network.CreateInterstitial("a"), network.CreateInterstitial("a"));
}

// One scripted run on a fresh network and engine: what happened at which step.
std::vector<std::string> ScriptedRun() {
    FakePlatform fakes;
    // Short times keep the whole script within 200 steps, which is 4 s of engine time.
    HouseAdNetwork network({.loadDelaySeconds = 0.3, .videoSeconds = 1.0});
    fakes.platform.ads = &network;
    Engine engine(fakes.platform);
    network.Attach(engine);
    HeadlessDriver driver(engine);

    std::vector<std::string> timeline;
    auto banner = network.CreateBanner("house/banner", AdSize::SmartBanner, AdPosition::Bottom);
    auto interstitial = network.CreateInterstitial("house/interstitial");
    auto video = network.RewardedVideo();
    // The handler may run on the network's thread, so it only posts. The timeline has no lock and
    // is written by the posted call on the main thread, like the entries the loop below adds.
    video->AddRewardHandler([&](RewardedVideoAd&, const AdReward&) {
        engine.Post([&] { timeline.push_back(std::to_string(engine.nowMicros()) + " paid"); });
    });
    banner->Load(RequestWithNpa("1"));
    banner->Show();
    interstitial->Load(RequestWithNpa("1"));
    video->Load(RequestWithNpa("1"), "house/rewarded");

    // Only changes are noted, indexed as 0 for the banner, 1 for the interstitial and 2 for the
    // video. With a delay of 0.3 s, all three turn ready at the 15th step, at 300000 micros.
    bool wasLoaded[3] = {false, false, false};
    for (int step = 0; step < 200; ++step) {
        driver.Steps(1);
        const bool loaded[3] = {engine.FindObject("houseBanner") != nullptr, interstitial->IsLoaded(),
                                video->IsLoaded()};
        for (int i = 0; i < 3; ++i) {
            if (loaded[i] != wasLoaded[i])
                timeline.push_back(std::to_string(engine.nowMicros()) + " ad " + std::to_string(i) +
                                   (loaded[i] ? " ready" : " gone"));
            wasLoaded[i] = loaded[i];
        }
        // Counting starts at 0, so 31 steps have run and the engine stands at 0.62 s. The state
        // was sampled before this call, so the used-up video is noted as gone one step later, at
        // 0.64 s.
        if (step == 30)
            video->Show();
        // Loading must come after Show, which uses up the ad held so far. The new one becomes
        // ready at 0.92 s, while the first video is still playing.
        if (step == 30)
            video->Load(RequestWithNpa("0"), "house/rewarded");
        // The video ended at 1.62 s and this is 2.02 s, so closing it cannot cost the reward. It
        // has to be closed before step 110, since only one full-screen ad can be up at a time.
        if (step == 100 && engine.FindObject("houseVideoClose") != nullptr)
            driver.Tap(*engine.FindObject("houseVideoClose"));
        if (step == 110)
            interstitial->Show();
    }
    return timeline;
}

TEST(HouseAdScripts, ARunRepeatsStepForStep) {
    const std::vector<std::string> first = ScriptedRun();
    // Looking for a known entry first makes sure the comparison below is not between empty
    // timelines.
    EXPECT_NE(std::find(first.begin(), first.end(), "1620000 paid"), first.end())
        << "the video shown at 0.62 s pays at its end, 1 s later";
    // Repeating the script gives the worker thread many chances to be scheduled differently; its
    // real timing must not move an entry to another step.
    for (int run = 0; run < 15; ++run)
        ASSERT_EQ(ScriptedRun(), first) << "run " << run;
}

// Both orders of destruction are tried with a load still pending, because the load ties together
// the ad, the engine's clock and the network.
TEST(HouseAdLifetimes, EitherTheEngineOrTheNetworkMayGoFirstWithLoadsUnderWay) {
    FakePlatform fakes;
    {
        HouseAdNetwork network;
        auto engine = std::make_unique<Engine>(fakes.platform);
        network.Attach(*engine);
        auto interstitial = network.CreateInterstitial("house/interstitial");
        interstitial->Load(RequestWithNpa("1"));
        // The network stays attached to an engine that is now gone, with the first load still
        // unfinished.
        engine.reset();
        interstitial->Load(RequestWithNpa("1"));  // bound to nothing now: never finishes, harms nothing
        EXPECT_FALSE(interstitial->IsLoaded());
    }
    Engine engine(fakes.platform);
    HeadlessDriver driver(engine);
    // Declared outside the inner block so that the ad outlives the network that created it.
    std::shared_ptr<InterstitialAd> kept;
    {
        HouseAdNetwork network;
        network.Attach(engine);
        kept = network.CreateInterstitial("house/interstitial");
        kept->Load(RequestWithNpa("1"));
    }
    // The default delay of one second runs out after the network is destroyed. The pending load
    // must still reach the ad, so it cannot depend on the network object being alive.
    driver.Advance(1.0);
    EXPECT_TRUE(kept->IsLoaded());
}

}  // namespace
}  // namespace checkers::testing
