#pragma once

// The game's own ad network behind the advertising SDK interface: it serves the game's house cards
// (its themes, its shop) and nothing from outside.
//
//   HouseAdNetwork ads({.loadDelaySeconds = 1.0});
//   Platform platform{log, prefs, audio, device, random, &ads};
//   Engine engine(platform);
//   ads.Attach(engine);          // before the first scene loads
//
// A load finishes `loadDelaySeconds` of engine time after it was asked for (or fails, with failAll).
// The engine's clock times it with a routine, the network's worker thread serves it, and the result
// comes back to the main thread through Engine::Post, so it lands in the same step on every run of a
// script. A rewarded video plays for `videoSeconds` of engine time; watched to the end, its reward is
// announced on the worker thread; closed earlier, it pays nothing.
//
// What it shows are root objects on high draw layers, above every scene, that a script can find by
// name and tap: "houseBanner" (a strip at the bottom, kept through scene loads), "houseInterstitial"
// with "houseInterstitialClose", and "houseVideo" with "houseVideoProgress" and "houseVideoClose".
// The full-screen ones are panels, so they take every tap over what lies beneath.

#include <memory>
#include <string>
#include <vector>

#include "platform/AdSdk.h"

namespace checkers {

class Engine;

namespace housead {
class Core;
class HouseRewardedVideo;
}  // namespace housead

// Where the network serves loads and announces rewards: on a thread of its own, as a real network
// does, or inline on the main thread, for a web page, which has one thread.
enum class HouseAdThreads { Own, Inline };

struct HouseAdOptions {
    double loadDelaySeconds = 1.0;
    bool failAll = false;
    double videoSeconds = 5.0;
};

// One ad request as the network received it.
struct HouseAdRequest {
    std::string format;  // "banner", "interstitial" or "rewarded"
    std::string unitId;
    std::string npa;  // the request's "npa" extra, "" when it had none

    bool operator==(const HouseAdRequest&) const = default;
};

class HouseAdNetwork final : public AdSdk {
  public:
    explicit HouseAdNetwork(HouseAdOptions options = {}, HouseAdThreads threads = HouseAdThreads::Own);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // Binds the network to the engine whose clock times its loads and whose scenes show its ads. Once,
    // on the main thread, before anything is loaded; the engine may go first (the network then serves
    // nothing more).
    void Attach(Engine& engine);

    // Options apply to loads and videos asked for after the change. Main thread.
    const HouseAdOptions& options() const;
    void SetOptions(const HouseAdOptions& changed);

    // The app id given to Initialize, "" before.
    const std::string& appId() const;
    // Every request so far, in the order made.
    const std::vector<HouseAdRequest>& Requests() const;
    // The same, one line each: "<format> <unitId> <npa>", e.g. "banner house/banner 1" ("-" when a
    // request carries no npa).
    std::vector<std::string> RequestLog() const;

  private:
    void DoInitialize(std::string_view appId) override;
    std::shared_ptr<BannerView> DoCreateBanner(std::string_view unitId, AdSize size,
                                               AdPosition position) override;
    std::shared_ptr<InterstitialAd> DoCreateInterstitial(std::string_view unitId) override;
    std::shared_ptr<RewardedVideoAd> DoRewardedVideo() override;

    std::shared_ptr<housead::Core> core_;
    std::shared_ptr<housead::HouseRewardedVideo> rewarded_;  // the process-wide one, made on first use
};

}  // namespace checkers
