#include "ads/AdsManager.h"

namespace checkers {

constinit Ref<AdsManager> AdsManager::Instance;

// Placeholders until the advertising SDK is wired in: nothing is shown.
void AdsManager::ShowInterstitial() {}
void AdsManager::ShowRewardVideo() {}

void AdsManager::ResetStatics() { Instance = nullptr; }

}  // namespace checkers
