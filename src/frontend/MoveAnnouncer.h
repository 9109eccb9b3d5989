#pragma once

// What a screen reader says as a match goes on: each complete move as it is made ("White 22-18",
// "Black takes 15x22", then "Crowned" when a man became a king) and the result ("White wins",
// "Black wins", "Draw"). White is the side that starts at the bottom, on squares 21 to 32, as a
// game record has it. Both front ends ask it once a frame, with the game's language at that moment; a
// move taken back is not said.

#include <cstddef>
#include <optional>
#include <string>

#include "match/model/Match.h"
#include "texts/Language.h"

namespace checkers {

class MoveAnnouncer {
  public:
    // What to say since the last call, or nothing; `match` is null outside a match.
    std::optional<std::string> Next(const Match* match, Language language);

  private:
    const Match* match_ = nullptr;
    std::size_t turns_ = 0;
    bool resultSaid_ = false;
};

}  // namespace checkers
