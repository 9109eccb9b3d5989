// The rewarded video: it plays on the engine clock and pays only when watched to the end, announcing
// the reward on the network's thread.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "HouseAdFixture.h"
#include "engine/Widgets.h"

namespace checkers::testing {
namespace {

class HouseAdVideo : public HouseAdTest {
  protected:
    explicit HouseAdVideo(HouseAdThreads threads = HouseAdThreads::Own) : HouseAdTest({}, threads) {
        network.SetOptions({.loadDelaySeconds = 0.5});
        PayRewardsInto(rewards);
    }

    // Loads a video and starts it; answers the engine time it started at.
    std::int64_t StartVideo() {
        video->Load(RequestWithNpa("1"), "house/rewarded");
        driver->Advance(0.5);
        EXPECT_TRUE(video->IsLoaded());
        const std::int64_t shownAt = engine->nowMicros();
        video->Show();
        EXPECT_NE(Find("houseVideo"), nullptr);
        return shownAt;
    }
    std::string Progress() const { return Part<Text>("houseVideoProgress").text; }
    bool Close() {
        GameObject* close = Find("houseVideoClose");
        return close != nullptr && driver->Tap(*close);
    }

    RewardLog rewards;
    std::shared_ptr<RewardedVideoAd> video = network.RewardedVideo();
};

TEST_F(HouseAdVideo, PaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        double closeAfter;  // seconds of play before the close control is tapped; < 0: never
        std::size_t paid;
    };
    const Case cases[] = {{0.0, 0}, {2.5, 0}, {4.98, 0}, {5.0, 1}, {7.0, 1}, {-1.0, 1}};
    std::size_t paidSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        StartVideo();
        if (c.closeAfter >= 0.0) {
            driver->Advance(c.closeAfter);
            EXPECT_TRUE(Close());
            EXPECT_EQ(Find("houseVideo"), nullptr);
        }
        driver->Advance(8.0);
        paidSoFar += c.paid;
        EXPECT_EQ(rewards.paidOn.size(), paidSoFar);
        if (c.closeAfter < 0.0) {
            EXPECT_TRUE(Close());  // the video waits for the player after the end
        }
    }
}

TEST_F(HouseAdVideo, TheRewardIsAnnouncedOffTheMainThreadAndPaidOnItAtTheStepTheVideoEnds) {
    const std::int64_t shownAt = StartVideo();
    driver->Steps(StepsFor(5.0) - 1);
    EXPECT_TRUE(rewards.announcedOn.empty());
    EXPECT_TRUE(rewards.paidOn.empty());

    driver->Steps(1);
    ASSERT_EQ(rewards.announcedOn.size(), 1u);
    EXPECT_NE(rewards.announcedOn[0], std::this_thread::get_id());
    ASSERT_EQ(rewards.paidOn.size(), 1u);
    EXPECT_EQ(rewards.paidOn[0], std::this_thread::get_id());
    EXPECT_EQ(rewards.paidAtMicros[0], shownAt + 5'000'000);

    driver->Advance(10.0);
    EXPECT_EQ(rewards.paidOn.size(), 1u);
}

// A web page has one thread: there the network announces inline, and the reward lands at the same step.
class InlineHouseAdVideo : public HouseAdVideo {
  protected:
    InlineHouseAdVideo() : HouseAdVideo(HouseAdThreads::Inline) {}
};

TEST_F(InlineHouseAdVideo, TheRewardIsAnnouncedAndPaidOnTheMainThreadAtTheStepTheVideoEnds) {
    const std::int64_t shownAt = StartVideo();
    driver->Steps(StepsFor(5.0) - 1);
    EXPECT_TRUE(rewards.announcedOn.empty());

    driver->Steps(1);
    ASSERT_EQ(rewards.announcedOn.size(), 1u);
    EXPECT_EQ(rewards.announcedOn[0], std::this_thread::get_id());
    ASSERT_EQ(rewards.paidOn.size(), 1u);
    EXPECT_EQ(rewards.paidAtMicros[0], shownAt + 5'000'000);
}

TEST_F(HouseAdVideo, ProgressCountsDownTheSecondsLeftAndFillsTheBar) {
    StartVideo();
    const GameObject* fill = Find("houseVideoFill");
    ASSERT_NE(fill, nullptr);
    struct Mark {
        double at;  // seconds since the start
        const char* text;
        float filled;
    };
    const Mark marks[] = {{0.0, "Reward in 5 s", 0.0f},
                          {0.02, "Reward in 5 s", 0.0f},  // the bar moves in tenths
                          {2.5, "Reward in 3 s", 0.5f},
                          {4.9, "Reward in 1 s", 0.98f},
                          {5.0, "Reward earned!", 1.0f}};
    double now = 0.0;
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.at);
        driver->Advance(mark.at - now);
        now = mark.at;
        EXPECT_EQ(Progress(), mark.text);
        EXPECT_NEAR(fill->layout().anchorMax.x, mark.filled, 1e-4);
    }
}

TEST_F(HouseAdVideo, ShowingUsesTheLoadedVideoUpAndTheNextLoadsWhileItPlays) {
    video->Show();  // nothing loaded yet: nothing happens
    EXPECT_EQ(Find("houseVideo"), nullptr);

    StartVideo();
    EXPECT_FALSE(video->IsLoaded());
    video->Load(RequestWithNpa("0"), "house/rewarded");
    driver->Advance(0.5);
    EXPECT_TRUE(video->IsLoaded());
    video->Show();  // one full-screen ad at a time: this one waits, still loaded
    EXPECT_TRUE(video->IsLoaded());

    driver->Advance(5.0);
    EXPECT_TRUE(Close());
    video->Show();
    EXPECT_NE(Find("houseVideo"), nullptr);
    driver->Advance(5.0);
    EXPECT_EQ(rewards.paidOn.size(), 2u);
}

TEST_F(HouseAdVideo, ARemovedHandlerIsNotCalledAgain) {
    int calls = 0;
    const auto id = video->AddRewardHandler([&](RewardedVideoAd& sender, const AdReward& reward) {
        EXPECT_EQ(&sender, video.get());
        EXPECT_GT(reward.amount, 0.0);
        ++calls;
    });
    StartVideo();
    driver->Advance(5.0);
    video->RemoveRewardHandler(id);
    EXPECT_TRUE(Close());
    StartVideo();
    driver->Advance(5.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rewards.paidOn.size(), 2u);
}

}  // namespace
}  // namespace checkers::testing
