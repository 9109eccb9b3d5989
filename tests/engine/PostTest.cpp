// Work posted from other threads runs on the main thread, at the next step.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "EngineFixture.h"

namespace checkers::testing {
namespace {

using Posting = EngineTest;

TEST_F(Posting, WorkFromAnotherThreadRunsOnTheMainThreadAtTheNextStep) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<int> order;
    std::thread sdk([&] {
        for (int i = 0; i < 3; ++i) {
            engine.Post([&, i] {
                ranOn.push_back(std::this_thread::get_id());
                order.push_back(i);
            });
        }
    });
    sdk.join();
    EXPECT_TRUE(order.empty());  // nothing runs on the posting thread or before the step
    EXPECT_TRUE(engine.HasPendingWork());
    driver.Steps(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const auto id : ranOn)
        EXPECT_EQ(id, mainThread);
}

TEST_F(Posting, PostedWorkActsAsAnOperationOfItsOwn) {
    GameObject& pieceTemplate = engine.CreateTemplate("piece");
    AddProbe(pieceTemplate, "piece");
    std::thread sdk([&] {
        engine.Post([&] {
            engine.Instantiate(pieceTemplate, nullptr);
            events->push_back("reward paid");
        });
    });
    sdk.join();
    driver.Steps(1);
    EXPECT_EQ(*events, (std::vector<std::string>{"create piece", "reward paid", "start piece"}));
}

TEST_F(Posting, EveryItemPostedWhileTheMainThreadStepsRunsExactlyOnce) {
    constexpr int kItems = 2000;
    std::atomic<bool> done{false};
    int ran = 0;
    std::thread sdk([&] {
        for (int i = 0; i < kItems; ++i)
            engine.Post([&] { ++ran; });
        done = true;
    });
    while (!done)
        driver.Steps(1);
    sdk.join();
    driver.Steps(1);
    EXPECT_EQ(ran, kItems);
}

// Several threads post while the main thread steps, reads the queue and runs routines: every item runs
// once, on the main thread, and each thread's items keep their order. (The sanitizer builds check the
// locking.)
TEST_F(Posting, ManyThreadsPostingWhileTheMainThreadStepsLoseNothingAndKeepTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kItems = 500;
    struct Ticker : Component<Ticker> {
        Routine Tick() {
            for (;;)
                co_await WaitSeconds(0.0f);
        }
    };
    Ticker& ticker = engine.CreateObject("ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Tick());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) {
                engine.Post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
            ++finished;
        });
    }
    while (finished < kThreads) {
        driver.Steps(1);
        EXPECT_TRUE(engine.HasPendingWork());
    }
    for (std::thread& thread : threads)
        thread.join();
    driver.Steps(1);
    EXPECT_TRUE(allOnMain);
    std::vector<int> expected(kItems);
    for (int i = 0; i < kItems; ++i)
        expected[i] = i;
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(seen[t], expected) << "thread " << t;
}

TEST_F(Posting, AQueueThatOutlivesItsEngineDropsWork) {
    std::shared_ptr<WorkQueue> queue;
    bool ran = false;
    {
        FakePlatform other;
        Engine shortLived(other.platform);
        queue = shortLived.workQueue();
    }
    queue->Post([&] { ran = true; });
    EXPECT_FALSE(ran);
}

// What one operation writes to the preferences reaches storage together when it is over, also across
// a flush in its middle; writes between operations are not held.
TEST_F(Posting, TheWritesOfOneOperationAreFlushedTogetherAtItsEnd) {
    engine.Post([&] {
        fakes.prefs.SetInt("COINS", 0);
        fakes.prefs.Flush();
        fakes.prefs.SetInt("BOARD3", 1);
    });
    driver.Steps(1);
    ASSERT_EQ(fakes.prefs.flushed.size(), 1u);
    EXPECT_EQ(fakes.prefs.flushed[0], (MemoryPreferenceStore::Values{{"BOARD3", 1}, {"COINS", 0}}));
    fakes.prefs.Flush();
    EXPECT_EQ(fakes.prefs.flushed.size(), 2u);
}

}  // namespace
}  // namespace checkers::testing
