#include "ads/AdsManager.h"

#include <utility>
#include <vector>

#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "settings/PreferenceKeys.h"
#include "settings/Settings.h"

namespace checkers {

constinit Ref<AdsManager> AdsManager::Instance;
std::string AdsManager::_offerToOpen;
std::vector<AdsManager::BannerWatch> AdsManager::_bannerWatches;

void AdsManager::ResetStatics() {
    Instance = nullptr;
    _offerToOpen.clear();
    _bannerWatches.clear();
}

void AdsManager::WatchBannerTaps(ObjectRef screen, std::function<void(std::string_view offer)> onTap) {
    std::erase_if(_bannerWatches, [](const BannerWatch& w) { return w.screen == nullptr; });
    _bannerWatches.push_back({std::move(screen), std::move(onTap)});
}

void AdsManager::BannerTapped(std::string_view offer) {
    for (auto w = _bannerWatches.rbegin(); w != _bannerWatches.rend(); ++w) {
        if (w->screen != nullptr && w->onTap) {
            // A copy: the screen may leave its scene, and end its watch, while it answers.
            const std::function<void(std::string_view)> onTap = w->onTap;
            onTap(offer);
            return;
        }
    }
}

AdSdk* AdsManager::sdk() const {
    return platform().ads;
}

void AdsManager::OnCreate() {
    if (AdsManager* registered = Instance.get(); registered != nullptr && registered != this) {
        // The run's manager lives on from the first menu; this one takes no part.
        engine().Destroy(object());
        return;
    }
    Instance = this;
    object().SetSurvivesLoads(true);
}

void AdsManager::OnStart() {
    AdSdk* ads = sdk();
    if (ads == nullptr)
        return;
    ads->Initialize(Settings::adsApplicationId);
    LoadBanner();
    if (BannerView* banner = bannerView.get())
        banner->Show();
    rewardBasedVideo = ads->RewardedVideo();
    RequestAdmobInterstitial();
    if (RewardedVideoAd* video = rewardBasedVideo.get()) {
        // The SDK may call this on any thread: it only hands the reward to the main thread, where the
        // manager is looked up again, since it may be gone by then.
        rewardHandler_ =
            video->AddRewardHandler([queue = engine().workQueue(), self = Ref<AdsManager>(*this)](
                                        RewardedVideoAd&, const AdReward& reward) {
                queue->Post([self, reward] {
                    AdsManager* manager = self.get();
                    if (manager == nullptr || manager->rewardBasedVideo == nullptr)
                        return;
                    manager->HandleRewardBasedVideoRewarded(*manager->rewardBasedVideo, reward);
                });
            });
    }
    RequestRewardBasedVideo();
}

void AdsManager::OnDestroy() {
    if (rewardHandler_ && rewardBasedVideo)
        rewardBasedVideo->RemoveRewardHandler(*rewardHandler_);
    rewardHandler_.reset();
}

void AdsManager::SetupConsent(bool isGdprConsentGiven) {
    PreferenceStore& prefs = platform().prefs;
    prefs.SetInt(Prefs::Consent.name, isGdprConsentGiven ? 1 : 0);
    // "CONSENT" is also set when the panel merely shows; only this key tells an answer from that.
    prefs.SetInt(Prefs::ConsentGiven.name, isGdprConsentGiven ? 1 : 0);
}

AdRequest AdsManager::BuildRequest() const {
    const bool agreed = platform().prefs.GetInt(Prefs::ConsentGiven.name, Prefs::ConsentGiven.fallback) == 1;
    return AdRequest::Builder().AddExtra("npa", agreed ? "0" : "1").Build();
}

void AdsManager::ShowInterstitial() {
    ShowAdmobInterstitial();
}

void AdsManager::ShowAdmobInterstitial() {
    InterstitialAd* ad = interstitial.get();
    // Nothing loaded yet (or the load failed): the request is dropped, nothing is queued or retried.
    if (ad == nullptr || !ad->IsLoaded())
        return;
    ad->Show();
    RequestAdmobInterstitial();
}

void AdsManager::RequestAdmobInterstitial() {
    AdSdk* ads = sdk();
    if (ads == nullptr)
        return;
    interstitial = ads->CreateInterstitial(Settings::interstitialId);
    if (InterstitialAd* ad = interstitial.get())
        ad->Load(BuildRequest());
}

void AdsManager::ShowRewardVideo() {
    ShowRewardAdmob();
}

void AdsManager::ShowRewardAdmob() {
    RewardedVideoAd* video = rewardBasedVideo.get();
    if (video == nullptr || !video->IsLoaded())
        return;
    video->Show();
    RequestRewardBasedVideo();
}

void AdsManager::RequestRewardBasedVideo() {
    if (RewardedVideoAd* video = rewardBasedVideo.get())
        video->Load(BuildRequest(), Settings::rewardedId);
}

void AdsManager::LoadBanner() {
    AdSdk* ads = sdk();
    if (ads == nullptr)
        return;
    if (BannerView* old = bannerView.get())
        old->Destroy();
    bannerView = ads->CreateBanner(Settings::bannerId, AdSize::SmartBanner, AdPosition::Bottom);
    if (BannerView* banner = bannerView.get()) {
        banner->SetClickHandler([](std::string_view offer) { BannerTapped(offer); });
        banner->Load(BuildRequest());
    }
}

void AdsManager::DestroyBanner() {
    if (BannerView* banner = bannerView.get()) {
        banner->Hide();
        banner->Destroy();
    }
    bannerView.reset();
}

void AdsManager::HandleRewardBasedVideoRewarded(RewardedVideoAd&, const AdReward&) {
    CoinManager* wallet = CoinManager::instance.get();
    if (wallet == nullptr) {
        log().Error("no wallet to pay the video's reward into");
        return;
    }
    // The screen on show refreshes its balance through its watch on the wallet.
    wallet->IncrementCoin(Settings::prizePerVideo);
}

}  // namespace checkers
