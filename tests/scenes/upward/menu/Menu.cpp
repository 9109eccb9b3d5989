// The menu may use the shop below it.
#include "economy/Shop.h"
#include "menu/Menu.h"
