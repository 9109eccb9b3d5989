#pragma once

// The one advertising manager of a run: starts the ad SDK, keeps a banner at the bottom of the screen,
// keeps one interstitial and one rewarded video loading or loaded, shows them when asked, pays the
// reward of a watched video, and stores the player's answer to the consent panel. Reached through
// Instance; an absent Instance, or a platform without an ad SDK, means no ad.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handles.h"
#include "platform/AdSdk.h"

namespace checkers {

class AdsManager : public Component<AdsManager> {
  public:
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedVideoAd> rewardBasedVideo;  // the SDK's one rewarded-video object
    static Ref<AdsManager> Instance;

    // The player's answer on the consent panel: true for agree.
    void SetupConsent(bool isGdprConsentGiven);
    void ShowInterstitial();
    void ShowAdmobInterstitial();
    void RequestAdmobInterstitial();
    void ShowRewardVideo();
    void ShowRewardAdmob();
    void LoadBanner();
    // Pays a watched video; on the main thread only (the SDK's notification is handed over first).
    void HandleRewardBasedVideoRewarded(RewardedVideoAd& sender, const AdReward& reward);
    void DestroyBanner();

    // The screen on show asks to be told when the banner is tapped, with what its ad offers ("shop:5",
    // "coins", ...): the newest live watcher is told, as it is the screen on show.
    static void WatchBannerTaps(ObjectRef screen, std::function<void(std::string_view offer)> onTap);
    // An offer tapped where it cannot be opened (in a match): the menu opens it when it next starts.
    static std::string _offerToOpen;

    static void ResetStatics();

  protected:
    // Registers the first manager of the run; a later one removes itself.
    void OnCreate() override;
    // The once-per-run start: the SDK, the banner, the first interstitial and video.
    void OnStart() override;
    void OnDestroy() override;

  private:
    void RequestRewardBasedVideo();
    // Every request carries "npa": "0" (personalised ads) only after the player agreed on the panel.
    AdRequest BuildRequest() const;
    AdSdk* sdk() const;

    std::optional<RewardedVideoAd::HandlerId> rewardHandler_;

    struct BannerWatch {
        ObjectRef screen;
        std::function<void(std::string_view)> onTap;
    };
    static std::vector<BannerWatch> _bannerWatches;
    static void BannerTapped(std::string_view offer);
};

}  // namespace checkers
