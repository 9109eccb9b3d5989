#pragma once

#include <cstdint>
#include <functional>
#include <vector>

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
    // Takes the balance from the store again and tells the screens showing it: after a purchase the
    // store refused, because another copy of the game had spent the coins first.
    void LoadBalance();

    // A screen that shows the balance asks to be told of every change: `onChange` runs after each
    // IncrementCoin, once the new balance is stored, for as long as `screen` lives. The screens sit
    // above the wallet, so the wallet cannot name them.
    static void WatchBalance(ObjectRef screen, std::function<void()> onChange);

    static void ResetStatics();

  protected:
    // Replaces an older wallet, survives scene loads and loads the balance.
    void OnCreate() override;

  private:
    static void TellScreens();

    struct Watch {
        ObjectRef screen;
        std::function<void()> onChange;
    };
    static std::vector<Watch> _watches;
};

}  // namespace checkers
