#include "economy/CoinManager.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "settings/PreferenceKeys.h"

namespace checkers {

constinit std::int32_t CoinManager::_myCoins = 0;
constinit Ref<CoinManager> CoinManager::instance;
std::vector<CoinManager::Watch> CoinManager::_watches;

void CoinManager::ResetStatics() {
    _myCoins = 0;
    instance = nullptr;
    _watches.clear();
}

void CoinManager::WatchBalance(ObjectRef screen, std::function<void()> onChange) {
    std::erase_if(_watches, [](const Watch& w) { return w.screen == nullptr; });
    _watches.push_back({std::move(screen), std::move(onChange)});
}

void CoinManager::OnCreate() {
    ReplaceRegistered(instance, *this);
    object().SetSurvivesLoads(true);
    _myCoins = platform().prefs.GetInt(Prefs::Coins.name, Prefs::Coins.fallback);
}

void CoinManager::LoadBalance() {
    _myCoins = platform().prefs.GetInt(Prefs::Coins.name, Prefs::Coins.fallback);
    TellScreens();
}

void CoinManager::IncrementCoin(std::int32_t value) {
    // Widened so that a balance near the limit stays at the limit instead of wrapping to a debt.
    const std::int64_t sum = std::int64_t{_myCoins} + value;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    _myCoins = static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
    platform().prefs.SetInt(Prefs::Coins.name, _myCoins);
    platform().prefs.Flush();
    TellScreens();
}

void CoinManager::TellScreens() {
    // Run over a copy: a screen told of the change may itself start or end a watch.
    const std::vector<Watch> watches = _watches;
    for (const Watch& w : watches) {
        if (w.screen != nullptr && w.onChange)
            w.onChange();
    }
}

}  // namespace checkers
