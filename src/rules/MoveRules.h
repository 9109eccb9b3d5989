#pragma once

// The rules of a turn that go beyond one move: when a capture chain goes on, and which moves it
// may go on with.

#include <optional>
#include <vector>

#include "rules/Movement.h"
#include "rules/Types.h"

namespace checkers {

// The chain rule: after side made move, which left the grid after, side moves again when the
// move captured (IsKill on the grid before it), did not crown a man (a king goes on across its
// crowning row; move._isKing tells which it was), and the piece that made it can capture again.
bool SameSideMovesAgain(const Movement& move, bool captured, const BoardGrid& after, Side side,
                        const RuleSettings& rules);

// A person's chain in the one place it differs: after a capture that crowned a man where men
// capture backwards, the new king goes on when it can jump as the man it was (its later hops are a
// king's). The chain rule above ends the turn there, as the computer's search plans it.
bool CrownedManJumpsOn(const Movement& move, const BoardGrid& after, Side side, const RuleSettings& rules);

// A capture chain belongs to one piece: of the moves of side listed on grid, the captures of the
// piece on chainFrom, in list order. Without chainFrom the list is kept whole.
std::vector<Movement> ChainMoves(std::vector<Movement> list, const BoardGrid& grid, Side side,
                                 std::optional<Square> chainFrom);

}  // namespace checkers
