#pragma once

#include <string_view>

#include "desktop/Fonts.h"

namespace checkers {

// A small window that shows one short text, for what the game must tell a player who may have started
// it from the desktop, with no terminal to read (a second copy of the game, which then ends). It has a
// control with the words `close` under the text; it closes when that is clicked or touched, at Escape
// (or Enter), at the window's close button, or after `seconds`. Needs SDL's video system and fonts.
void ShowNotice(Fonts& fonts, std::string_view text, std::string_view close, double seconds);

}  // namespace checkers
