/*
 * Keeps the picked piece with a copy of its hops as they were at the pick, so a change of the
 * match calls for a new Pick or Clear.
 */
#include "match/model/Selection.h"

namespace checkers {

void Selection::Pick(const Match& match, Square piece) {
    picked_ = piece;
    targets_.clear();
    for (const Movement& hop : match.HopsFrom(piece)) {
        const Square to{hop._toI, hop._toJ};
        // Hops that share a landing give one target, the first listed.
        if (TargetOn(to) == nullptr)
            targets_.push_back({to, hop.IsKill(match.Position(), match.ToMove()), hop});
    }
}

void Selection::Clear() {
    picked_.reset();
    targets_.clear();
}

const Selection::Target* Selection::TargetOn(Square square) const {
    for (const Target& target : targets_) {
        if (target.square == square)
            return &target;
    }
    return nullptr;
}

}  // namespace checkers
