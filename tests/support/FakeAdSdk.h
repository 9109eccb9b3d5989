#pragma once

// An advertising SDK for tests: it records every request, completes loads when the test says so (or at
// once), can fail them, and fires the reward on whatever thread the test likes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AdSdk.h"

namespace checkers {

// One ad request as the SDK received it. `format` is "banner", "interstitial" or "rewarded".
struct FakeAdRequest {
    std::string format;
    std::string unitId;
    std::vector<AdRequest::Extra> extras;

    // The "npa" extra, or "" when the request has none.
    std::string npa() const;
};

class FakeAdSdk;

class FakeBanner final : public BannerView {
  public:
    FakeBanner(FakeAdSdk& sdk, std::string unit, AdSize bannerSize, AdPosition where)
        : unitId(std::move(unit)), size(bannerSize), position(where), sdk_(sdk) {}

    const std::string unitId;
    const AdSize size;
    const AdPosition position;
    bool loading = false;
    bool loaded = false;
    bool shown = false;  // Show called and not hidden since; on screen once loaded as well
    bool destroyed = false;

    bool visible() const { return shown && loaded && !destroyed; }

  private:
    friend class FakeAdSdk;
    void DoLoad(const AdRequest& request) override;
    void DoShow() override;
    void DoHide() override;
    void DoDestroy() override;
    FakeAdSdk& sdk_;
};

class FakeInterstitial final : public InterstitialAd {
  public:
    FakeInterstitial(FakeAdSdk& sdk, std::string unit) : unitId(std::move(unit)), sdk_(sdk) {}

    const std::string unitId;
    bool loading = false;
    bool loaded = false;
    int shows = 0;

  private:
    friend class FakeAdSdk;
    void DoLoad(const AdRequest& request) override;
    bool DoIsLoaded() const override { return loaded; }
    void DoShow() override;
    FakeAdSdk& sdk_;
};

class FakeRewardedVideo final : public RewardedVideoAd {
  public:
    explicit FakeRewardedVideo(FakeAdSdk& sdk) : sdk_(sdk) {}

    std::string unitId;  // of the last load
    bool loading = false;
    bool loaded = false;
    int shows = 0;

    // Calls every registered handler on the calling thread, as a network would when the video was
    // watched to the end. Safe from any thread.
    void EarnReward(const AdReward& reward = {"coins", 2.0});
    // The same from a thread of its own, joined before this returns. Answers that thread's id.
    std::thread::id EarnRewardOnThread(const AdReward& reward = {"coins", 2.0});
    std::size_t handlerCount() const;

  private:
    friend class FakeAdSdk;
    void DoLoad(const AdRequest& request, std::string_view unitId) override;
    bool DoIsLoaded() const override { return loaded; }
    void DoShow() override;
    HandlerId DoAddRewardHandler(RewardHandler handler) override;
    void DoRemoveRewardHandler(HandlerId id) override;

    FakeAdSdk& sdk_;
    RewardHandlerList handlers_;
};

class FakeAdSdk final : public AdSdk {
  public:
    FakeAdSdk();

    // Loads finish as soon as they are asked for, instead of waiting for CompleteLoads.
    bool completeImmediately = false;
    // Loads that finish fail (nothing becomes loaded).
    bool failLoads = false;

    std::vector<std::string> appIds;  // one per Initialize call
    std::vector<FakeAdRequest> requests;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    const std::shared_ptr<FakeRewardedVideo> rewarded;

    // Finishes every load still under way, of every format or of one ("banner", "interstitial",
    // "rewarded"), succeeding unless failLoads is set. Answers how many finished.
    int CompleteLoads(std::string_view format = {});
    // The requests of one format, in order.
    std::vector<FakeAdRequest> RequestsOf(std::string_view format) const;

  private:
    friend class FakeBanner;
    friend class FakeInterstitial;
    friend class FakeRewardedVideo;

    void Record(std::string format, std::string_view unitId, const AdRequest& request);
    // Called by each ad after a load request: finishes it at once when the test asked for that.
    template <class Ad>
    void Started(Ad& ad);

    void DoInitialize(std::string_view appId) override { appIds.emplace_back(appId); }
    std::shared_ptr<BannerView> DoCreateBanner(std::string_view unitId, AdSize size,
                                               AdPosition position) override;
    std::shared_ptr<InterstitialAd> DoCreateInterstitial(std::string_view unitId) override;
    std::shared_ptr<RewardedVideoAd> DoRewardedVideo() override { return rewarded; }
};

}  // namespace checkers
