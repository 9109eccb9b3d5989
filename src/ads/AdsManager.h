#pragma once

#include "engine/Component.h"

namespace checkers {

// The advertising manager: banner, interstitials and rewarded videos, and the player's consent.
// Reached through Instance; an absent Instance means no ad.
class AdsManager : public Component<AdsManager> {
  public:
    static Ref<AdsManager> Instance;

    void ShowInterstitial();
    void ShowRewardVideo();

    static void ResetStatics();
};

}  // namespace checkers
