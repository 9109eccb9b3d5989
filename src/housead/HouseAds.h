#pragma once

// The three formats of the house-ad network. Their state is only ever touched on the main thread: the
// worker's results reach them through the engine's queue. The reward handlers are the exception: they
// run on the worker thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Handles.h"
#include "housead/HouseAdCore.h"
#include "platform/AdSdk.h"

namespace checkers::housead {

class HouseBanner final : public BannerView, public std::enable_shared_from_this<HouseBanner> {
  public:
    HouseBanner(std::shared_ptr<Core> core, std::string unitId, AdPosition position);

  private:
    void DoLoad(const AdRequest& request) override;
    void DoShow() override;
    void DoHide() override;
    void DoDestroy() override;
    void Refresh();

    std::shared_ptr<Core> core_;
    std::string unitId_;
    ObjectRef view_;
    std::uint64_t loadSerial_ = 0;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

class HouseInterstitial final : public InterstitialAd,
                                public std::enable_shared_from_this<HouseInterstitial> {
  public:
    HouseInterstitial(std::shared_ptr<Core> core, std::string unitId);

  private:
    void DoLoad(const AdRequest& request) override;
    bool DoIsLoaded() const override { return card_.has_value(); }
    void DoShow() override;

    std::shared_ptr<Core> core_;
    std::string unitId_;
    std::uint64_t loadSerial_ = 0;
    std::optional<std::size_t> card_;  // the loaded ad
};

class HouseRewardedVideo final : public RewardedVideoAd,
                                 public std::enable_shared_from_this<HouseRewardedVideo> {
  public:
    explicit HouseRewardedVideo(std::shared_ptr<Core> core);

  private:
    void DoLoad(const AdRequest& request, std::string_view unitId) override;
    bool DoIsLoaded() const override { return card_.has_value(); }
    void DoShow() override;
    HandlerId DoAddRewardHandler(RewardHandler handler) override;
    void DoRemoveRewardHandler(HandlerId id) override;
    // On the worker thread: tells every handler the video was watched to the end.
    void AnnounceReward();

    std::shared_ptr<Core> core_;
    std::uint64_t loadSerial_ = 0;
    std::optional<std::size_t> card_;
    RewardHandlerList handlers_;
};

}  // namespace checkers::housead
