/*
 * Plays an advertising SDK without a network. A load is recorded, marked as under way and passed
 * to Started, which finishes it at once or leaves it for CompleteLoads. Both go through Finish,
 * which reads failLoads at that moment, so a test can still decide the outcome after the request
 * was made.
 */
#include "FakeAdSdk.h"

#include <utility>

namespace checkers {
namespace {

// Finishes a load under way: answers whether there was one.
template <class Ad>
bool Finish(Ad& ad, bool fail) {
    // Makes finishing repeatable: an ad with no load under way keeps its state and is not counted.
    if (!ad.loading)
        return false;
    ad.loading = false;
    ad.loaded = !fail;
    return true;
}

}  // namespace

std::string FakeAdRequest::npa() const {
    for (const auto& [key, value] : extras) {
        if (key == "npa")
            return value;
    }
    return {};
}

void FakeBanner::DoLoad(const AdRequest& request) {
    // A load after DoDestroy leaves no trace, not even a recorded request.
    if (destroyed)
        return;
    sdk_.Record("banner", unitId, request);
    loading = true;
    // Must come after loading is set, because Finish ignores an ad that is not loading.
    sdk_.Started(*this);
}

void FakeBanner::DoShow() {
    if (!destroyed)
        shown = true;
}

void FakeBanner::DoHide() {
    shown = false;
}

void FakeBanner::DoDestroy() {
    destroyed = true;
    shown = false;
    // The SDK's list still holds the banner, so this keeps a later CompleteLoads from finishing
    // its abandoned load.
    loading = false;
}

void FakeInterstitial::DoLoad(const AdRequest& request) {
    sdk_.Record("interstitial", unitId, request);
    loading = true;
    loaded = false;
    sdk_.Started(*this);
}

void FakeInterstitial::DoShow() {
    if (!loaded)
        return;
    // One load pays for one show: load, show, show leaves shows at 1.
    loaded = false;
    ++shows;
}

void FakeRewardedVideo::DoLoad(const AdRequest& request, std::string_view unit) {
    // Set before Record, which is given this member.
    unitId = std::string(unit);
    sdk_.Record("rewarded", unitId, request);
    loading = true;
    loaded = false;
    sdk_.Started(*this);
}

void FakeRewardedVideo::DoShow() {
    if (!loaded)
        return;
    loaded = false;
    ++shows;
}

RewardedVideoAd::HandlerId FakeRewardedVideo::DoAddRewardHandler(RewardHandler handler) {
    return handlers_.Add(std::move(handler));
}

void FakeRewardedVideo::DoRemoveRewardHandler(HandlerId id) {
    handlers_.Remove(id);
}

std::size_t FakeRewardedVideo::handlerCount() const {
    return handlers_.size();
}

// Depends on neither loaded nor shows, so a test can grant a reward without playing a video.
void FakeRewardedVideo::EarnReward(const AdReward& reward) {
    handlers_.Announce(*this, reward);
}

std::thread::id FakeRewardedVideo::EarnRewardOnThread(const AdReward& reward) {
    std::thread::id id;
    std::thread sdkThread([&] {
        id = std::this_thread::get_id();
        EarnReward(reward);
    });
    // Joining makes the write to id visible here and keeps the captured references valid while the
    // thread runs.
    sdkThread.join();
    return id;
}

FakeAdSdk::FakeAdSdk() : rewarded(std::make_shared<FakeRewardedVideo>(*this)) {}

// With one banner loading and one interstitial already finished, an empty format answers 1. An
// unknown format matches nothing and answers 0.
int FakeAdSdk::CompleteLoads(std::string_view format) {
    int finished = 0;
    if (format.empty() || format == "banner") {
        for (const auto& banner : banners)
            finished += Finish(*banner, failLoads) ? 1 : 0;
    }
    if (format.empty() || format == "interstitial") {
        for (const auto& interstitial : interstitials)
            finished += Finish(*interstitial, failLoads) ? 1 : 0;
    }
    if (format.empty() || format == "rewarded")
        finished += Finish(*rewarded, failLoads) ? 1 : 0;
    return finished;
}

std::vector<FakeAdRequest> FakeAdSdk::RequestsOf(std::string_view format) const {
    std::vector<FakeAdRequest> found;
    for (const auto& request : requests) {
        if (request.format == format)
            found.push_back(request);
    }
    return found;
}

void FakeAdSdk::Record(std::string format, std::string_view unitId, const AdRequest& request) {
    requests.push_back({std::move(format), std::string(unitId), request.extras()});
}

// The template can live in this source file because the ads that call it are defined here too.
template <class Ad>
void FakeAdSdk::Started(Ad& ad) {
    if (completeImmediately)
        Finish(ad, failLoads);
}

std::shared_ptr<BannerView> FakeAdSdk::DoCreateBanner(std::string_view unitId, AdSize size,
                                                      AdPosition position) {
    // The SDK keeps its own share, so a test can inspect the banner after the caller has let go of
    // it.
    banners.push_back(std::make_shared<FakeBanner>(*this, std::string(unitId), size, position));
    return banners.back();
}

std::shared_ptr<InterstitialAd> FakeAdSdk::DoCreateInterstitial(std::string_view unitId) {
    interstitials.push_back(std::make_shared<FakeInterstitial>(*this, std::string(unitId)));
    return interstitials.back();
}

}  // namespace checkers
