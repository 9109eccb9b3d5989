#pragma once

// The piece a person has picked and the squares it may go to, read from the match's own list of
// legal hops: the marks on the board are painted from it, so they can show nothing the match would
// refuse, and a tap on a marked square finds its hop here.

#include <optional>
#include <vector>

#include "match/model/Match.h"

namespace checkers {

class Selection {
  public:
    struct Target {
        Square square;
        bool capture = false;  // the landing of a capture
        Movement hop;
    };

    // Picks the piece on `piece`: its targets are its legal hops in the match now (none when it
    // may not move, while another piece must capture, say).
    void Pick(const Match& match, Square piece);
    void Clear();

    bool Active() const { return picked_.has_value(); }
    std::optional<Square> Picked() const { return picked_; }
    bool IsPicked(Square square) const { return picked_ && *picked_ == square; }
    const std::vector<Target>& Targets() const { return targets_; }
    // The target on `square`, if it is one.
    const Target* TargetOn(Square square) const;

  private:
    std::optional<Square> picked_;
    std::vector<Target> targets_;
};

}  // namespace checkers
