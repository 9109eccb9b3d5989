#include "economy/CoinManager.h"

#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "settings/PreferenceKeys.h"

namespace checkers {

constinit std::int32_t CoinManager::_myCoins = 0;
constinit Ref<CoinManager> CoinManager::instance;

void CoinManager::ResetStatics() {
    _myCoins = 0;
    instance = nullptr;
}

void CoinManager::OnCreate() {
    ReplaceRegistered(instance, *this);
    object().SetSurvivesLoads(true);
    _myCoins = platform().prefs.GetInt(Prefs::Coins.name, Prefs::Coins.fallback);
}

void CoinManager::IncrementCoin(std::int32_t value) {
    // Widened so that a balance near the limit stays at the limit instead of wrapping to a debt.
    const std::int64_t sum = std::int64_t{_myCoins} + value;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    _myCoins = static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
    platform().prefs.SetInt(Prefs::Coins.name, _myCoins);
    platform().prefs.Flush();
}

}  // namespace checkers
