#pragma once

// The three formats of the house-ad network. Their state is only ever touched on the main thread: the
// worker's results reach them through the engine's queue. The reward handlers are the exception: they
// run on the worker thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The ad a full-screen format has loaded, shared with the load in flight so that a load finishing after
// the format has gone does nothing. Only the latest load counts.
struct PendingCard {
    std::uint64_t serial = 0;
    std::optional<std::size_t> card;
};
// Records the request and starts a load whose result, a card or a failure, lands in `pending`.
void LoadCard(Core& core, const std::shared_ptr<PendingCard>& pending, std::string_view format,
              std::string_view unitId, const AdRequest& request);
// Hands over the loaded card for showing, or nothing when none is loaded, the engine is gone, or another
// full-screen ad is up (the card then stays for later).
std::optional<std::size_t> TakeCard(Core& core, PendingCard& pending);

class HouseInterstitial final : public InterstitialAd {
  public:
    HouseInterstitial(std::shared_ptr<Core> core, std::string unitId);

  private:
    void DoLoad(const AdRequest& request) override;
    bool DoIsLoaded() const override { return card_->card.has_value(); }
    void DoShow() override;

    std::shared_ptr<Core> core_;
    std::string unitId_;
    std::shared_ptr<PendingCard> card_ = std::make_shared<PendingCard>();
};

class HouseRewardedVideo final : public RewardedVideoAd,
                                 public std::enable_shared_from_this<HouseRewardedVideo> {
  public:
    explicit HouseRewardedVideo(std::shared_ptr<Core> core);

  private:
    void DoLoad(const AdRequest& request, std::string_view unitId) override;
    bool DoIsLoaded() const override { return card_->card.has_value(); }
    void DoShow() override;
    HandlerId DoAddRewardHandler(RewardHandler handler) override;
    void DoRemoveRewardHandler(HandlerId id) override;
    // On the worker thread: tells every handler the video was watched to the end.
    void AnnounceReward();

    std::shared_ptr<Core> core_;
    std::shared_ptr<PendingCard> card_ = std::make_shared<PendingCard>();
    RewardHandlerList handlers_;
};

}  // namespace checkers::housead
