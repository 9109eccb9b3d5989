// A watched video's reward arrives on the SDK's thread and is paid on the main thread, once, wherever
// the player is.

#include <atomic>
#include <thread>

#include "AdsFixture.h"
#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "menu/UIManagerMenu.h"
#include "settings/Settings.h"

namespace checkers::testing {
namespace {

TEST_F(AdsTest, ARewardFromAnotherThreadIsPaidOnTheMainThreadAtTheNextStep) {
    fakes.prefs.values = {{"CONSENT", 1}, {"COINS", 5}};
    GameRun& r = Start();
    const std::thread::id sdkThread = sdk.rewarded->EarnRewardOnThread();
    EXPECT_NE(sdkThread, std::this_thread::get_id());
    // Not yet: the SDK's thread only handed it over.
    EXPECT_EQ(CoinManager::_myCoins, 5);
    const std::size_t flushes = fakes.prefs.flushed.size();
    r.driver.Steps(1);
    EXPECT_EQ(CoinManager::_myCoins, 5 + Settings::prizePerVideo);
    ASSERT_EQ(fakes.prefs.flushed.size(), flushes + 1);
    EXPECT_EQ(fakes.prefs.flushed.back().at("COINS"), 7);
    EXPECT_EQ(r.TextOf("_coinsText"), "7");
    r.driver.Steps(10);
    EXPECT_EQ(CoinManager::_myCoins, 7);
}

TEST_F(AdsTest, ARewardIsPaidInTheMatchAndBetweenScenesToo) {
    fakes.prefs.values = {{"CONSENT", 1}};
    GameRun& r = Start();
    ASSERT_TRUE(r.Tap("GoToGameScene"));
    r.engine.RunPending();
    ASSERT_EQ(r.engine.sceneIndex(), 1);
    EXPECT_EQ(UIManagerMenu::instance.get(), nullptr);
    sdk.rewarded->EarnRewardOnThread();
    r.driver.Steps(1);
    EXPECT_EQ(CoinManager::_myCoins, 2);
    EXPECT_EQ(Pref("COINS"), 2);
    EXPECT_EQ(r.TextOf("_coins"), "2");  // the match screen's balance

    // A scene with neither the menu nor the match screen in it.
    r.engine.RegisterScene(7, "bare", [](Engine&) {});
    r.Load(7);
    sdk.rewarded->EarnRewardOnThread();
    r.driver.Steps(1);
    EXPECT_EQ(CoinManager::_myCoins, 4);
    EXPECT_EQ(Pref("COINS"), 4);

    r.Load(0);
    EXPECT_EQ(r.TextOf("_coinsText"), "4");
}

TEST_F(AdsTest, RewardsArrivingWhileTheMainThreadStepsAreEachPaidOnce) {
    fakes.prefs.values = {{"CONSENT", 1}};
    GameRun& r = Start();
    constexpr int kRewards = 200;
    std::atomic<bool> go{false};
    std::thread sdkThread([&] {
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < kRewards; ++i)
            sdk.rewarded->EarnReward();
    });
    go = true;
    for (int i = 0; i < 100; ++i) {
        r.driver.Steps(1);
        if (i % 10 == 0) {
            ASSERT_TRUE(r.Tap("ChangeSound"));
        }
    }
    sdkThread.join();
    r.driver.Steps(1);
    EXPECT_EQ(CoinManager::_myCoins, kRewards * Settings::prizePerVideo);
    EXPECT_EQ(r.TextOf("_coinsText"), std::to_string(kRewards * Settings::prizePerVideo));
}

TEST_F(AdsTest, AfterTheGameEndsTheSdkNoLongerReachesIt) {
    fakes.prefs.values = {{"CONSENT", 1}};
    Start();
    ASSERT_EQ(sdk.rewarded->handlerCount(), 1u);
    // Handed over but not yet run when the game closes: dropped with the engine.
    sdk.rewarded->EarnRewardOnThread();
    Stop();
    EXPECT_EQ(sdk.rewarded->handlerCount(), 0u);
    sdk.rewarded->EarnRewardOnThread();
    EXPECT_FALSE(fakes.prefs.Has("COINS"));
}

}  // namespace
}  // namespace checkers::testing
