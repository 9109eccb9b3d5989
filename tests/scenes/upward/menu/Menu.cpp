// The menu may use the shop below it.
#include "menu/Menu.h"
#include "economy/Shop.h"
