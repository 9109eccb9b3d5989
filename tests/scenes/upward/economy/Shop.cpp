// A shop that reaches up into the menu above it.
#include "economy/Shop.h"
#include "menu/Menu.h"
