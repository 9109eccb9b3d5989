#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "PreviousPositionKey.h"
#include "rules/BoardTemplate.h"
#include "rules/Evaluation.h"
#include "rules/GridMoves.h"
#include "rules/MoveRules.h"
#include "rules/Movement.h"
#include "rules/Types.h"

namespace checkers {

// The computer's search as it shipped before the packed position and the long-lived table, so the
// bench can show the new one against it in one run. Its own code, chain rule included (a king's
// chain also ends on its crowning row), is kept as it was, but it is built on the live rules code
// (generate::PieceMoves, SquareScore, ApplyTracked, EvalMoves, CanKillAgain), so a change there
// changes it too.
class PreviousSearcher {
  public:
    explicit PreviousSearcher(const RuleSettings& rules);

    // The exact value of grid for side, side to move, searched to depth.
    // With chainFrom, side is in the middle of a capture chain with the piece on that square.
    std::int32_t NegaMax(Side side, const BoardGrid& grid, std::int32_t depth,
                         std::optional<Square> chainFrom = std::nullopt);

    // The value of grid for side within the window (alpha, beta): exact when strictly inside it;
    // at or below alpha it is an upper bound of the value, at or above beta a lower bound.
    std::int32_t Search(Side side, const BoardGrid& grid, std::int32_t depth, std::int32_t alpha,
                        std::int32_t beta, std::optional<Square> chainFrom = std::nullopt);

    // One move of the side to move at the root, made on its own copy of the position.
    struct RootMove {
        Movement move;
        BoardGrid after;
        bool sameSideAgain;  // the move captured and its piece goes on capturing
    };
    // The best value over the root moves, each searched to depth without lowering it, and every
    // move with that value in the given order.
    BoardTemplate::BestMoves BestAtRoot(Side side, const std::vector<RootMove>& moves, std::int32_t depth);

    // Leaves of the full-width tree below grid, duplicates included, a capture chain counting as
    // one ply and a side without a move before the horizon as no leaf: a check on move generation.
    std::uint64_t Perft(Side side, const BoardGrid& grid, std::int32_t depth);

    // Positions visited since construction: a signature of the search's behaviour.
    std::uint64_t Nodes() const { return nodes_; }

  private:
    // What the search learnt about one position at one depth for one side.
    struct Entry {
        PositionKey key;
        std::int32_t value = 0;
        std::int32_t depth = -1;  // -1: empty
        Side side = Side::PlayerBottom;
        std::int8_t chain = -1;  // square of the piece that must go on capturing, -1 for none
        std::uint8_t bound = 0;
        std::uint16_t move = 0;  // the best or refuting move, packed
    };

    // Takes grid as the position to work on in place, for a search to depth.
    void Start(const BoardGrid& grid, std::int32_t depth);
    // Searches work_, which is changed on the way and restored before returning. score is
    // BoardScore (work_, side): every node gets it from its parent for the price of a few squares.
    // chain is the square (bit number) of the piece that must go on capturing, -1 for none.
    std::int32_t Search(Side side, std::int32_t score, std::int32_t depth, std::int32_t alpha,
                        std::int32_t beta, int chain);
    // Search one ply from the horizon when side has no capture: every move ends in a leaf.
    std::int32_t QuietLastPly(Side side, std::int32_t score, std::int32_t alpha, std::int32_t beta,
                              Entry& entry, bool known);
    bool HasCapture(Side side) const;
    void Store(Entry& entry, std::int32_t depth, Side side, int chain, std::int32_t best,
               std::uint16_t bestMove, std::int32_t alphaAtStart, std::int32_t beta);
    std::uint64_t PerftHere(Side side, std::int32_t depth, int chain);
    // Puts the moves of side (of the piece on chain only, when it is not -1) on top of the move
    // stack; answers whether they are captures.
    template <bool kAllRecords>
    bool Generate(Side side, int chain);
    // taken is the square of the piece move captures, i 0 for none.
    MoveUndo Make(const Movement& move, Side side, PathSquare taken);
    void Unmake(const Movement& move, Side side, const MoveUndo& undo);
    // What move, about to be made, changes in side's score.
    std::int32_t Gain(const Movement& move, Side side, PathSquare taken);
    std::int32_t PartsOf(std::uint64_t squares, Side side) const;
    Entry* Probe(Side side, std::int32_t depth, int chain);

    RuleSettings rules_;
    std::vector<Entry> table_;
    Entry spare_;  // a table of one slot for shallow searches
    // One stack of moves for the whole tree: each node's moves sit above its parent's.
    std::vector<Movement> moves_;
    std::vector<std::int32_t> keys_;
    std::size_t top_ = 0;
    std::uint64_t nodes_ = 0;

    // The position being searched, its key, and its pieces by side as sets of playing squares
    // (bit (i - 1) * 8 + (j - 1)), kept in step by Make and Unmake.
    BoardGrid work_{};
    PositionKey key_;
    std::array<std::uint64_t, 2> pieces_{};
};

// What GetBestMove drew from with the previous search, and the positions it visited.
BoardTemplate::BestMoves PreviousBestMoves(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                           RulesLog& log, std::optional<Square> chainFrom = std::nullopt,
                                           std::uint64_t* nodes = nullptr);

}  // namespace checkers
