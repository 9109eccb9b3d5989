/*
 * Turns load, show, hide and destroy calls for a banner, an interstitial and a rewarded video into
 * house cards on the engine's screen. A load goes to Core with a callback holding a weak pointer
 * and a serial, so a result that comes too late or has been overtaken is dropped. The two
 * full-screen formats keep the result in a PendingCard and take it out on show, so one load pays
 * for one show. The banner keeps a single view instead, and its visibility is worked out again
 * from three flags after each change.
 */
#include "housead/HouseAds.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "housead/HouseAdViews.h"

namespace checkers::housead {

void LoadCard(Core& core, const std::shared_ptr<PendingCard>& pending, std::string_view format,
              std::string_view unitId, const AdRequest& request) {
    core.Record(format, unitId, request);
    // Emptied before the new load starts, so the ad stops reporting itself as loaded at once, even
    // if the earlier card was never shown.
    pending->card.reset();
    const std::uint64_t serial = ++pending->serial;
    // Two quick loads get serials 1 and 2; when the result of 1 arrives the slot already holds 2,
    // so it is ignored. A failed latest load stores nullopt, which leaves the ad unloaded.
    core.StartLoad([weak = std::weak_ptr<PendingCard>(pending), serial](std::optional<std::size_t> card) {
        auto slot = weak.lock();
        if (slot && serial == slot->serial)
            slot->card = card;
    });
}

std::optional<std::size_t> TakeCard(Core& core, PendingCard& pending) {
    // A full-screen ad asked for while another one is up waits for nothing: it stays loaded for later.
    if (!pending.card || core.engine() == nullptr || core.FullScreenOpen())
        return std::nullopt;
    // The exchange empties the slot as it hands the card over, so a second show finds nothing
    // until another load succeeds.
    return std::exchange(pending.card, std::nullopt);
}

// --- Banner ------------------------------------------------------------------------------------------

HouseBanner::HouseBanner(std::shared_ptr<Core> core, std::string unitId, AdPosition position)
    : core_(std::move(core)), unitId_(std::move(unitId)) {
    // With no engine the view stays null, which is why every later use of view_ tests it first.
    if (Engine* engine = core_->engine())
        view_ = MakeBanner(*engine, position);
}

void HouseBanner::DoLoad(const AdRequest& request) {
    if (destroyed_)
        return;
    core_->Record("banner", unitId_, request);
    // A banner keeps showing its card while the next one loads; only the latest load counts.
    const std::uint64_t serial = ++loadSerial_;
    std::weak_ptr<HouseBanner> weak = weak_from_this();
    // A load that fails returns early and leaves loaded_ and the current card as they were, so a
    // banner already on screen stays there.
    core_->StartLoad([weak, serial](std::optional<std::size_t> card) {
        auto self = weak.lock();
        if (!self || self->destroyed_ || serial != self->loadSerial_ || !card)
            return;
        self->loaded_ = true;
        if (self->view_) {
            if (BannerCard* shown = self->view_->GetComponent<BannerCard>())
                shown->Put(*card);
        }
        // Makes the strip appear when the show was asked for before the first card arrived.
        self->Refresh();
    });
}

void HouseBanner::DoShow() {
    shown_ = true;
    // A tap on the strip tells whoever listens what its card offers.
    Button* button = view_ ? view_->GetComponent<Button>() : nullptr;
    // Installed on the first show only; later shows find onClick set and leave it alone.
    if (button != nullptr && !button->onClick) {
        // The card is looked up at the tap, not captured here, because BannerCard may have swapped
        // it since. The weak pointer keeps the view's button from holding the banner alive.
        button->onClick = [weak = weak_from_this()] {
            auto self = weak.lock();
            const BannerCard* card = self && self->view_ ? self->view_->GetComponent<BannerCard>() : nullptr;
            if (card != nullptr && card->shown)
                self->Clicked(CardAt(card->card).offer);
        };
    }
    Refresh();
}

void HouseBanner::DoHide() {
    shown_ = false;
    Refresh();
}

void HouseBanner::DoDestroy() {
    if (destroyed_)
        return;
    // Set before the view goes, so a load still in flight returns early and a second destroy does
    // nothing.
    destroyed_ = true;
    if (view_)
        view_->engine().Destroy(*view_);
}

void HouseBanner::Refresh() {
    if (view_)
        view_->SetActive(shown_ && loaded_ && !destroyed_);
}

// --- Interstitial ------------------------------------------------------------------------------------

HouseInterstitial::HouseInterstitial(std::shared_ptr<Core> core, std::string unitId)
    : core_(std::move(core)), unitId_(std::move(unitId)) {}

void HouseInterstitial::DoLoad(const AdRequest& request) {
    LoadCard(*core_, card_, "interstitial", unitId_, request);
}

void HouseInterstitial::DoShow() {
    // TakeCard has already checked that the engine exists. The offer is checked at show time
    // because the themes on the card may have been bought since it was loaded.
    if (const std::optional<std::size_t> card = TakeCard(*core_, *card_))
        core_->SetFullScreen(MakeInterstitial(*core_->engine(),
                                              CardAt(OfferedCard(*card, core_->engine()->platform().prefs))));
}

// --- Rewarded video ----------------------------------------------------------------------------------

HouseRewardedVideo::HouseRewardedVideo(std::shared_ptr<Core> core) : core_(std::move(core)) {}

void HouseRewardedVideo::DoLoad(const AdRequest& request, std::string_view unitId) {
    LoadCard(*core_, card_, "rewarded", unitId, request);
}

void HouseRewardedVideo::DoShow() {
    const std::optional<std::size_t> card = TakeCard(*core_, *card_);
    if (!card)
        return;
    // Seconds to whole microseconds, any remainder cut off: 2.5 becomes 2,500,000.
    const auto lengthMicros = static_cast<std::int64_t>(core_->options.videoSeconds * 1e6);
    HouseVideoPlayer& player = MakeVideo(
        *core_->engine(), CardAt(OfferedCard(*card, core_->engine()->platform().prefs)), lengthMicros);
    std::weak_ptr<HouseRewardedVideo> weak = weak_from_this();
    // No reward is announced if the ad object has gone by the time the video ends. Run returns
    // only after the job has run, so capturing self by reference holds for the whole announcement.
    player.onWatched = [weak] {
        // On the main thread, at the step the video ends; it waits while the worker tells the handlers.
        if (auto self = weak.lock())
            self->core_->worker.Run([&] { self->AnnounceReward(); });
    };
    core_->SetFullScreen(player.object());
    // Started last, once the callback and the full-screen record are in place.
    player.Play();
}

RewardedVideoAd::HandlerId HouseRewardedVideo::DoAddRewardHandler(RewardHandler handler) {
    return handlers_.Add(std::move(handler));
}

void HouseRewardedVideo::DoRemoveRewardHandler(HandlerId id) {
    handlers_.Remove(id);
}

void HouseRewardedVideo::AnnounceReward() {
    static const AdReward kReward{"coins", 2.0};
    handlers_.Announce(*this, kReward);
}

}  // namespace checkers::housead
