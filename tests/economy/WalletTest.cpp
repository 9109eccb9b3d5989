/*
 * Checks the coin wallet on an engine with fake storage. A wallet reads its balance from the store
 * when it is created, and each change is held within the 32-bit range, stored and flushed once.
 * The balance and the current instance are static, so the fixture resets them before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Fakes.h"
#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/Scenes.h"

namespace checkers::testing {
namespace {

class WalletTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetGameStatics(); }
    void TearDown() override { ResetGameStatics(); }

    CoinManager& NewWallet() { return engine.CreateObject("wallet").AddComponent<CoinManager>(); }

    FakePlatform fakes;
    // Declared after fakes because it is built on their platform: members are made in this order
    // and destroyed in reverse.
    Engine engine{fakes.platform};
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST_F(WalletTest, EveryChangeIsStoredAndFlushedAndTheBalanceStopsAtTheLimits) {
    struct Case {
        std::int32_t stored;
        std::int32_t change;
        std::int32_t balance;
    };
    // In the fifth case kMax - 1 + 2 would be one above the largest value, so the balance stays at
    // kMax. In the last, kMin + 1 - 5 would be four below the smallest and stays at kMin.
    const Case cases[] = {
        {0, 1, 1},                                  // a match prize on a fresh install
        {20, -20, 0},                               // exactly the price of a theme
        {3, 2, 5},                                  // a video
        {5, -10, -5},                               // the wallet itself refuses nothing
        {kMax - 1, 2, kMax},                        // no wrap to a debt
        {kMax, kMax, kMax},  {kMin + 1, -5, kMin},  // nor to a fortune
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Has to come before NewWallet, which reads it.
        fakes.prefs.values["COINS"] = c.stored;
        CoinManager& wallet = NewWallet();
        EXPECT_EQ(CoinManager::_myCoins, c.stored);
        const std::size_t flushes = fakes.prefs.flushed.size();
        wallet.IncrementCoin(c.change);
        EXPECT_EQ(CoinManager::_myCoins, c.balance);
        ASSERT_EQ(fakes.prefs.flushed.size(), flushes + 1);
        EXPECT_EQ(fakes.prefs.flushed.back().at("COINS"), c.balance);
    }
}

TEST_F(WalletTest, ANewWalletReplacesTheOldOneAndOutlivesSceneLoads) {
    CoinManager& first = NewWallet();
    first.IncrementCoin(4);
    CoinManager& second = NewWallet();
    // A destroyed object keeps its memory until the step is over, so first can still be asked.
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(CoinManager::instance.get(), &second);
    EXPECT_EQ(CoinManager::_myCoins, 4);
    EXPECT_TRUE(second.object().survivesLoads());
    RegisterScenes(engine);
    engine.LoadScene(1);
    engine.RunPending();
    EXPECT_EQ(CoinManager::instance.get(), &second);
}

}  // namespace
}  // namespace checkers::testing
