/*
 * Hands the reset of static state to Purse's own function.
 */
#include "wallet/Purse.h"

void ResetGameStatics() {
    Purse::ResetStatics();
}
