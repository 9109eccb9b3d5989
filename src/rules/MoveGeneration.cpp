/*
 * Lists, plays and undoes moves directly on a BoardGrid, and decides whether a capture chain goes
 * on. A sink collects what the shared generator finds, and the listing hands back captures alone
 * as soon as there is one. Playing a move changes the grid in place and returns the record needed
 * to reverse it. The chain tests read the grid as the hop left it, while the chain filter reads
 * the grid before the next hop.
 */
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Generate.h"
#include "rules/GridMoves.h"
#include "rules/MoveRules.h"

namespace checkers {

namespace {

// Builds the two lists the way the move list is logged: every capture lands in both.
struct ListingSink {
    static constexpr bool kSkipFlyingKingJumps = false;

    std::vector<Movement> all;
    std::vector<Movement> captures;
    RulesLog& log;

    bool WantsQuiet() const { return true; }
    void Quiet(const Movement& move) { all.push_back(move); }
    void Capture(const Movement& move) {
        all.push_back(move);
        captures.push_back(move);
    }
    // Logs everything gathered so far, including moves of pieces listed earlier, not just this
    // king's.
    void FlyingKingDone() {
        log.Error("chiauaua");
        BoardTemplate::DebugMoves(all, log);
    }
};

}  // namespace

bool BoardTemplate::isMovementValid(std::int32_t i, std::int32_t j, std::int32_t offsetI,
                                    std::int32_t offsetJ, const BoardGrid& grid) {
    return generate::StepOpen(i, j, offsetI, offsetJ, grid);
}

bool BoardTemplate::isCaptureValid(std::int32_t i, std::int32_t j, std::int32_t offsetI, std::int32_t offsetJ,
                                   Side side, const BoardGrid& grid) {
    return generate::JumpOpen(i, j, offsetI, offsetJ, side, grid);
}

std::vector<Movement> BoardTemplate::EvalMoves(const BoardGrid& grid, Side side, const RuleSettings& rules,
                                               RulesLog& log) {
    ListingSink sink{{}, {}, log};
    generate::Moves(grid, side, rules, sink);
    // With seven quiet moves and two captures, all holds nine and captures two, and the two are
    // returned. Both arms are moved, so neither list is copied.
    return sink.captures.empty() ? std::move(sink.all) : std::move(sink.captures);
}

MoveUndo ApplyTracked(BoardGrid& grid, const Movement& move, Side side) {
    return ApplyTracked(grid, move, side, FirstOpponentOnPath(grid, move, side));
}

// Rows start at 1, so taken.i of 0 means nothing was taken. A PlayerTop man jumping from [6, 3]
// over [7, 4] to [8, 5] empties [7, 4] and leaves a king on [8, 5], while the undo keeps the man's
// value and the taken piece's square and value.
MoveUndo ApplyTracked(BoardGrid& grid, const Movement& move, Side side, PathSquare taken) {
    MoveUndo undo{grid[move._fromI][move._fromJ], 0, 0, 0};
    if (taken.i != 0) {
        undo = {undo.fromValue, taken.i, taken.j, grid[taken.i][taken.j]};
        grid[taken.i][taken.j] = BoardTemplate::_FREEPOSITION;
    }
    std::int32_t& landing = grid[move._toI][move._toJ];
    if (side == Side::PlayerTop && move._toI == 8) {
        landing = BoardTemplate::_PIECETOPKING;
    } else if (side == Side::PlayerBottom && move._toI == 1) {
        landing = BoardTemplate::_PIECEBOTTOMKING;
    } else {
        landing = undo.fromValue;
    }
    // Cleared after the landing is written, so a move must end on a different square from its
    // start.
    grid[move._fromI][move._fromJ] = BoardTemplate::_FREEPOSITION;
    return undo;
}

// Needs the grid exactly as the move left it, so several moves are undone newest first. Restoring
// fromValue also turns a freshly crowned king back into a man.
void TakeBack(BoardGrid& grid, const Movement& move, const MoveUndo& undo) {
    grid[move._toI][move._toJ] = BoardTemplate::_FREEPOSITION;
    grid[move._fromI][move._fromJ] = undo.fromValue;
    if (undo.capturedI != 0) {
        grid[undo.capturedI][undo.capturedJ] = undo.capturedValue;
    }
}

BoardGrid& BoardTemplate::ApplyMove(BoardGrid& grid, const Movement& move, Side side) {
    ApplyTracked(grid, move, side);
    return grid;
}

bool BoardTemplate::CanKillAgain(const Movement& move, const BoardGrid& grid, Side side,
                                 const RuleSettings& rules) {
    const std::int32_t f = generate::Forward(side);
    const std::int32_t i = move._toI;
    const std::int32_t j = move._toJ;
    if (isCaptureValid(i, j, f, 1, side, grid) || isCaptureValid(i, j, f, -1, side, grid)) {
        return true;
    }
    // A flying king is settled here, because its captures may start at a distance that the
    // adjacent tests below would miss.
    if (move._isKing && rules.FlyingKings()) {
        return generate::LongCaptureOpen(grid, i, j, side);
    }
    if (move._isKing || rules.KillBackwards()) {
        return isCaptureValid(i, j, -f, 1, side, grid) || isCaptureValid(i, j, -f, -1, side, grid);
    }
    return false;
}

bool SameSideMovesAgain(const Movement& move, bool captured, const BoardGrid& after, Side side,
                        const RuleSettings& rules) {
    // Only a man's crowning ends a chain: a king that lands on its own crowning row is no more a
    // king than before, and goes on capturing as a person's king does.
    const bool crownsAMan = !move._isKing && Movement::BecomeAKing(move, side);
    // A PlayerBottom man hopping from row 3 to row 1 gives false without another jump being looked
    // for; a king making the same hop is still tested.
    return captured && !crownsAMan && BoardTemplate::CanKillAgain(move, after, side, rules);
}

bool CrownedManJumpsOn(const Movement& move, const BoardGrid& after, Side side, const RuleSettings& rules) {
    if (move._isKing || !rules.KillBackwards() || !Movement::BecomeAKing(move, side)) {
        return false;
    }
    // The grid already holds the new king, and the capture test takes the rank from the square, so
    // the man is put back on a copy.
    BoardGrid asAMan = after;
    asAMan[move._toI][move._toJ] =
        side == Side::PlayerBottom ? BoardTemplate::_PIECEBOTTOM : BoardTemplate::_PIECETOP;
    return generate::PieceCanCapture(asAMan, move._toI, move._toJ, side, rules);
}

std::vector<Movement> ChainMoves(std::vector<Movement> list, const BoardGrid& grid, Side side,
                                 std::optional<Square> chainFrom) {
    if (!chainFrom) {
        return list;
    }
    std::erase_if(list, [&](const Movement& move) {
        return move._fromI != chainFrom->i || move._fromJ != chainFrom->j || !move.IsKill(grid, side);
    });
    return list;
}

// Passes captured as true unchecked, so ask only after a hop that took a piece.
bool BoardTemplate::CanDoubleKill(const Movement& move, Side side, const TileGridView& tiles,
                                  const RuleSettings& rules, RulesLog& log) const {
    // The squares as they stand after the hop, the taken piece gone; the piece that made it may not
    // have taken its rank on the squares yet, so its rank comes from the move, as in the search.
    return SameSideMovesAgain(move, true, CloneBoard(tiles, log), side, rules);
}

}  // namespace checkers
