/*
 * Defines the static coin, spent and tap counters, starting at zero.
 */
#include "wallet/Purse.h"

int Purse::coins = 0;
int Purse::spent = 0;
int Counter::taps = 0;

void Purse::ResetStatics() {
    coins = 0;
}

void Counter::ResetStatics() {
    taps = 0;
}
