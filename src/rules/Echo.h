#pragma once

// Outside text echoed in a message: a word typed on a command line, a move or a tag read from a file.

#include <string>
#include <string_view>

namespace checkers {

// The text cut to a short prefix ("..." after it), with every byte that is not part of a printable
// UTF-8 character written as \xNN and a quote or a backslash escaped, so the message stays one short
// readable line whatever the text holds.
std::string Echoed(std::string_view text);
// The same in double quotes.
std::string Quoted(std::string_view text);

}  // namespace checkers
