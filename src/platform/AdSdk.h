#pragma once

// The advertising SDK: banners, interstitials and the rewarded video, each loaded with an ad request.
//
// Threads. Every call below is made on the main thread. Notifications are not: a reward handler may
// run on any thread (an SDK's own callback thread, say), even while the main thread is stepping. A
// handler must therefore touch nothing of the game; it copies what it needs and hands the work to the
// main thread through Engine::Post (or the engine's workQueue()), which runs it at the next fixed step.
// Nor may it wait for the main thread: a network is free to hold the main thread while it announces.
//
// Handles are shared_ptr values, so a component holding them stays copy-constructible. A handle keeps
// its ad object alive. Like every device service, the SDK outlives the engines that use it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace checkers {

// An ad request: the extra key-value pairs sent along with it (the "npa" pair, for instance).
class AdRequest {
  public:
    using Extra = std::pair<std::string, std::string>;

    class Builder {
      public:
        // A later pair with the same key replaces the earlier one.
        Builder& AddExtra(std::string key, std::string value) {
            for (Extra& extra : extras_) {
                if (extra.first == key) {
                    extra.second = std::move(value);
                    return *this;
                }
            }
            extras_.emplace_back(std::move(key), std::move(value));
            return *this;
        }
        AdRequest Build() const { return AdRequest(extras_); }

      private:
        std::vector<Extra> extras_;
    };

    AdRequest() = default;

    // In the order they were added.
    const std::vector<Extra>& extras() const { return extras_; }
    // The value under `key`, or "" when the request has none.
    std::string_view ExtraValue(std::string_view key) const {
        for (const Extra& extra : extras_) {
            if (extra.first == key)
                return extra.second;
        }
        return {};
    }

  private:
    explicit AdRequest(std::vector<Extra> extras) : extras_(std::move(extras)) {}
    std::vector<Extra> extras_;
};

// Full-width banner whose height adapts to the screen; the only size the game asks for.
enum class AdSize { SmartBanner };
// How tall that banner is in layout units (the screen's short side is at least 1080 of them, so it is
// as tall in pixels as its screen is large); the scenes keep a strip this tall free for it.
inline constexpr float kSmartBannerHeight = 150.0f;
enum class AdPosition { Bottom, Top };

// What a rewarded video pays, as the network describes it.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

class BannerView {
  public:
    // The player tapped the banner; `offer` says what its ad offers (for the game's own ads, a place in
    // the game such as "shop:5"; "" for an ad that leads elsewhere). On the main thread.
    using ClickHandler = std::function<void(std::string_view offer)>;

    virtual ~BannerView() = default;

    void SetClickHandler(ClickHandler handler) { clicked_ = std::move(handler); }

    void Load(const AdRequest& request) { DoLoad(request); }
    // Shown banners become visible when their ad arrives.
    void Show() { DoShow(); }
    void Hide() { DoHide(); }
    // Removes the banner for good; later calls on this handle do nothing.
    void Destroy() { DoDestroy(); }

  protected:
    void Clicked(std::string_view offer) const {
        if (clicked_)
            clicked_(offer);
    }

  private:
    virtual void DoLoad(const AdRequest& request) = 0;
    virtual void DoShow() = 0;
    virtual void DoHide() = 0;
    virtual void DoDestroy() = 0;

    ClickHandler clicked_;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    void Load(const AdRequest& request) { DoLoad(request); }
    bool IsLoaded() const { return DoIsLoaded(); }
    // Shows the loaded ad; does nothing when none is loaded. An ad is shown once.
    void Show() { DoShow(); }

  private:
    virtual void DoLoad(const AdRequest& request) = 0;
    virtual bool DoIsLoaded() const = 0;
    virtual void DoShow() = 0;
};

class RewardedVideoAd {
  public:
    // Called when the player has earned the reward, on any thread (see the top of this file).
    using RewardHandler = std::function<void(RewardedVideoAd& sender, const AdReward& reward)>;
    using HandlerId = std::uint64_t;

    virtual ~RewardedVideoAd() = default;

    void Load(const AdRequest& request, std::string_view unitId) { DoLoad(request, unitId); }
    bool IsLoaded() const { return DoIsLoaded(); }
    // Shows the loaded video; does nothing when none is loaded. A video is shown once.
    void Show() { DoShow(); }

    // Handlers stay registered until removed. Once RemoveRewardHandler has returned, that handler is
    // never called again, so its owner may go away.
    HandlerId AddRewardHandler(RewardHandler handler) { return DoAddRewardHandler(std::move(handler)); }
    void RemoveRewardHandler(HandlerId id) { DoRemoveRewardHandler(id); }

  private:
    virtual void DoLoad(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool DoIsLoaded() const = 0;
    virtual void DoShow() = 0;
    virtual HandlerId DoAddRewardHandler(RewardHandler handler) = 0;
    virtual void DoRemoveRewardHandler(HandlerId id) = 0;
};

// The reward handlers of a rewarded video, kept as the contract above asks, for every network to use:
// safe from any thread, and a removed handler is never called again. Delivery holds the lock, so a
// removal on another thread waits for it to end; the lock is recursive and delivery walks a copy, so a
// handler may add or remove handlers.
class RewardHandlerList {
  public:
    RewardedVideoAd::HandlerId Add(RewardedVideoAd::RewardHandler handler) {
        std::lock_guard lock(mutex_);
        const RewardedVideoAd::HandlerId id = next_++;
        handlers_.emplace(id, std::move(handler));
        return id;
    }
    void Remove(RewardedVideoAd::HandlerId id) {
        std::lock_guard lock(mutex_);
        handlers_.erase(id);
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    // Calls every handler on the calling thread.
    void Announce(RewardedVideoAd& sender, const AdReward& reward) {
        std::lock_guard lock(mutex_);
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers)
            handler(sender, reward);
    }

  private:
    mutable std::recursive_mutex mutex_;
    std::map<RewardedVideoAd::HandlerId, RewardedVideoAd::RewardHandler> handlers_;
    RewardedVideoAd::HandlerId next_ = 1;
};

class AdSdk {
  public:
    virtual ~AdSdk() = default;

    // Once per run, before anything else.
    void Initialize(std::string_view appId) { DoInitialize(appId); }
    std::shared_ptr<BannerView> CreateBanner(std::string_view unitId, AdSize size, AdPosition position) {
        return DoCreateBanner(unitId, size, position);
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) {
        return DoCreateInterstitial(unitId);
    }
    // The one rewarded-video object of the process: every call gives the same object.
    std::shared_ptr<RewardedVideoAd> RewardedVideo() { return DoRewardedVideo(); }

  private:
    virtual void DoInitialize(std::string_view appId) = 0;
    virtual std::shared_ptr<BannerView> DoCreateBanner(std::string_view unitId, AdSize size,
                                                       AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> DoCreateInterstitial(std::string_view unitId) = 0;
    virtual std::shared_ptr<RewardedVideoAd> DoRewardedVideo() = 0;
};

}  // namespace checkers
