#pragma once

// The record of one match at its turn boundaries: where it started, every complete move since, and
// the position each one left. It is what the draw rules count on (the same position with the same
// side to move for the third time, a run of quiet turns, and where a variant counts them, the
// endings that were not won in time), what taking a move back returns to,
// and what the computer's search reads to see a draw coming. A plain value: copy it freely.
//
// A turn is one complete move: a step, a slide, or a whole capture chain. A turn is quiet when it
// captured nothing and moved no man, that is when only a king stepped or slid; a quiet turn can be
// undone by another one, so only positions since the last turn that was not quiet can come again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/PackedBoard.h"
#include "rules/Types.h"

namespace checkers {

// A position at a turn boundary: the pieces and the side to move.
struct SeenPosition {
    PackedBoard board;
    Side toMove = Side::PlayerBottom;

    bool operator==(const SeenPosition&) const = default;
};

// One complete move: the square the piece left, then each square it landed on (a capture chain has
// a landing per capture). Empty for a position given without its move (an analysis's earlier
// positions).
struct TurnMove {
    std::vector<Square> path;

    bool operator==(const TurnMove&) const = default;
};

// Whether the turn from before to after was quiet: the same men on the same squares and as many
// pieces as before, so only a king moved, and took nothing.
bool QuietTurn(const PackedBoard& before, const PackedBoard& after);

class MatchHistory {
  public:
    static constexpr int kRepetitionsForDraw = 3;
    // The custom rules and English checkers: 40 moves of each side.
    static constexpr int kQuietTurnsForDraw = 80;

    // Quiet turns in a row that draw a match under variant (a move of each side is two turns):
    // 40 moves each for the custom rules, English, Pool, Italian, Spanish and Portuguese; 15 moves
    // each for Russian, Brazilian and Czech.
    static constexpr int QuietTurnsForDraw(Variant variant) {
        switch (variant) {
            case Variant::Russian:
            case Variant::Brazilian:
            case Variant::Czech:
                return 30;
            default:
                return kQuietTurnsForDraw;
        }
    }

    // Repetition and QuietTurns in every variant; Ending only where the endings are counted
    // (Russian and Brazilian): three kings or more against a lone king not won in 15 moves, and,
    // with kings on both sides, no capture and no crowning in 30 moves with 4 or 5 pieces on the
    // board, in 60 moves with 6 or 7.
    enum class Draw { None, Repetition, QuietTurns, Ending };

    // One entry a turn boundary; entry 0 is where the match started.
    struct Entry {
        SeenPosition position;
        TurnMove move;        // the move that led here; empty for entry 0
        int quietTurns = 0;   // quiet turns in a row that led here
        int steadyTurns = 0;  // turns in a row that led here without a capture or a crowning
    };

    // A match starting at grid with toMove to move, under the draw rules of variant.
    MatchHistory(const BoardGrid& grid, Side toMove, Variant variant = Variant::Custom);

    // Forgets everything: the match starts again at grid.
    void Reset(const BoardGrid& grid, Side toMove);
    // A complete move that left grid with toMove to move.
    void Record(const BoardGrid& grid, Side toMove, TurnMove move = {});
    // Forgets the last turn, so the position before it is current again. False, changing nothing,
    // when no turn is left.
    bool TakeBack();

    // Complete moves since the start.
    std::size_t Turns() const { return entries_.size() - 1; }
    // Entry n, 0 to Turns(); the last one is the current position.
    const Entry& At(std::size_t n) const { return entries_[n]; }
    const Entry& Current() const { return entries_.back(); }
    // Whether the match stands at board with side to move: only then does its record tell a search
    // which positions ahead would repeat.
    bool StandsAt(const PackedBoard& board, Side side) const {
        return Current().position == SeenPosition{board, side};
    }
    // The grid of entry n, as ApplyMove and CloneBoard make them.
    BoardGrid GridAt(std::size_t n) const;

    // How often the current position has stood in the match, itself included.
    int Repetitions() const;
    // Whether the current position ends the match in a draw.
    Draw DrawReached() const;
    // The entries since the last turn that was not quiet, the current one last: the only ones that
    // can come again. Never empty.
    std::span<const Entry> Reversible() const;

    Variant Rules() const { return variant_; }

  private:
    std::vector<Entry> entries_;
    Variant variant_ = Variant::Custom;
};

}  // namespace checkers
