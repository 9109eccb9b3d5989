#pragma once

// Which pieces the start of a person's turn marks as having to capture. The pieces are asked one
// after another on one sheet of marks, as the board has always asked them: the landings and slides
// marked for one piece stay while the next one is asked. So a jump whose landing an earlier piece
// marked as a capture's counts as a capture too (and the log says so), and a landing that an earlier
// flying king marked as one of its slides counts as taken. The player sees these marks, so they are
// kept as they were.

#include <cstdint>
#include <vector>

#include "rules/Types.h"

namespace checkers {

class CaptureProbe {
  public:
    CaptureProbe(const BoardGrid& grid, Side side, const RuleSettings& rules)
        : grid_(grid), side_(side), rules_(rules) {}

    struct Answer {
        bool capture = false;
        // The landings found marked as a capture's already, in the order they were met.
        std::vector<Square> markedBefore;
    };
    // Asks the piece on `at` next.
    Answer Ask(Square at);

  private:
    enum Mark : std::int8_t { kNone, kStep, kCapture };
    bool Empty(std::int32_t i, std::int32_t j) const;
    bool TryMark(std::int32_t i, std::int32_t j, Mark mark);
    bool TryCapture(std::int32_t i, std::int32_t j, std::int32_t di, std::int32_t dj, Answer& answer);
    bool Ray(std::int32_t count, std::int32_t i, std::int32_t j, std::int32_t fi, std::int32_t fj,
             Answer& answer);

    BoardGrid grid_;
    Side side_;
    RuleSettings rules_;
    Mark marks_[10][10] = {};
};

}  // namespace checkers
