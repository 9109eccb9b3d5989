#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace checkers {

// The coin wallet: one balance for the device, stored and flushed on every change.
class CoinManager : public Component<CoinManager> {
  public:
    static std::int32_t _myCoins;
    static Ref<CoinManager> instance;

    // Adds `value` (negative for a purchase), stores the new balance and flushes the store. The balance
    // stops at the limits of a 32-bit integer instead of wrapping round.
    void IncrementCoin(std::int32_t value);

    static void ResetStatics();

  protected:
    // Replaces an older wallet, survives scene loads and loads the balance.
    void OnCreate() override;
};

}  // namespace checkers
