/*
 * Forwards the advertising interface to one shared Core, which holds the options, the app id and
 * the request record, and hands that same Core to each ad it creates. Attach must come before
 * loads, because Core::StartLoad does nothing without an engine.
 */
#include "housead/HouseAdNetwork.h"

#include "housead/HouseAdCore.h"
#include "housead/HouseAds.h"

namespace checkers {

HouseAdNetwork::HouseAdNetwork(HouseAdOptions options, HouseAdThreads threads)
    : core_(std::make_shared<housead::Core>(options, threads)) {}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Attach(Engine& engine) {
    core_->Attach(engine);
}

const HouseAdOptions& HouseAdNetwork::options() const {
    return core_->options;
}

void HouseAdNetwork::SetOptions(const HouseAdOptions& options) {
    // Core::StartLoad reads the delay and failAll when a load starts, so loads already waiting
    // keep the old values.
    core_->options = options;
}

const std::string& HouseAdNetwork::appId() const {
    return core_->appId;
}

// A reference to the live record: it grows with later requests, which can invalidate iterators and
// element references.
const std::vector<HouseAdRequest>& HouseAdNetwork::Requests() const {
    return core_->requests;
}

std::vector<std::string> HouseAdNetwork::RequestLog() const {
    std::vector<std::string> lines;
    lines.reserve(core_->requests.size());
    for (const HouseAdRequest& request : core_->requests)
        lines.push_back(request.format + " " + request.unitId + " " +
                        (request.npa.empty() ? "-" : request.npa));
    return lines;
}

void HouseAdNetwork::DoInitialize(std::string_view appId) {
    core_->appId = std::string(appId);
}

std::shared_ptr<BannerView> HouseAdNetwork::DoCreateBanner(std::string_view unitId, AdSize /*size*/,
                                                           AdPosition position) {
    // The one size there is: full width, its height a share of the screen's.
    return std::make_shared<housead::HouseBanner>(core_, std::string(unitId), position);
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::DoCreateInterstitial(std::string_view unitId) {
    return std::make_shared<housead::HouseInterstitial>(core_, std::string(unitId));
}

std::shared_ptr<RewardedVideoAd> HouseAdNetwork::DoRewardedVideo() {
    // Made once and then shared, so every caller gets the same rewarded ad and its state.
    if (!rewarded_)
        rewarded_ = std::make_shared<housead::HouseRewardedVideo>(core_);
    return rewarded_;
}

}  // namespace checkers
