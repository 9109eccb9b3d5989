#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/MatchHistory.h"
#include "rules/Movement.h"
#include "rules/PackedBoard.h"
#include "rules/PackedMoves.h"
#include "rules/SearchStop.h"
#include "rules/SearchTable.h"
#include "rules/Types.h"

namespace checkers {

// The computer player's search. It gives the same values as the plain full-width negamax, but
// works on the packed position, prunes with alpha-beta, tries first the moves that the table and
// the sibling positions found best, passes over the last-ply moves that a cheap bound shows
// cannot matter, and writes no log lines, so a hard move takes a blink instead of freezing the
// phone. One object serves one choice of move; its table is lent from a pool for as long as the
// object lives, so the next search reuses it (SearchTable::Lease).
// Given a stop, it looks at it now and then and, once it is raised, unwinds at once.
class Searcher {
  public:
    explicit Searcher(const RuleSettings& rules, const SearchStop* stop = nullptr);

    // The exact value of grid for side, side to move, searched to depth. With chainFrom, side is
    // in the middle of a capture chain with the piece on that square.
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
        bool sameSideAgain;              // the move captured and its piece goes on capturing
        std::vector<Square> route = {};  // under a named variant, the squares it lands on
    };
    // The best value over the root moves, each searched to depth without lowering it, and every
    // move with that value in the given order.
    BoardTemplate::BestMoves BestAtRoot(Side side, const std::vector<RootMove>& moves, std::int32_t depth);

    // Before BestAtRoot: the match that led to the position searched, which must be its current
    // entry, not in the middle of a capture chain. A turn that makes a position stand for the third
    // time, or makes the 80th quiet turn in a row, is then worth 0, a draw, to both sides, so a side
    // ahead steers clear of it and a side behind seeks it. Only the line of quiet turns from the
    // match's last capture or man's move is watched: no other position can come again soon enough to
    // matter within a search. Without a match (a position analysed on its own) no draw is seen, and
    // every value and node count is that of the plain search.
    void WatchDraws(const MatchHistory& history);

    // Positions visited since construction: a signature of the search's behaviour.
    std::uint64_t Nodes() const { return nodes_; }
    // Whether the stop was seen raised: every value since then is meaningless.
    bool Stopped() const { return stopped_; }

  private:
    // Window ends. Scores stay far inside, and the negated ends never overflow.
    static constexpr std::int32_t kInfinity = std::numeric_limits<std::int32_t>::max();
    // A "no value yet" marker for a best value before any move was looked at. Any value of a move
    // beats it, and it is never negated (its negation would overflow).
    static constexpr std::int32_t kNoValue = std::numeric_limits<std::int32_t>::min();

    // The root's moves that reached the best value, in their given order, with their routes.
    static BoardTemplate::BestMoves MovesOfValue(const std::vector<RootMove>& moves,
                                                 const std::vector<std::int32_t>& value, std::int32_t best);

    static constexpr int kMaxPly = 128;
    // How many positions the search enters between two looks at the stop: a look is a read
    // shared with another thread, and this many positions take well under a millisecond.
    static constexpr int kLookEvery = 1024;

    // Before the first search of this object: a new generation of the table, of the size chosen
    // for depth.
    void Prepare(std::int32_t depth);
    std::int32_t Search(const PackedBoard& board, Side side, std::int32_t depth, std::int32_t alpha,
                        std::int32_t beta, int chain, int ply);
    // A node one ply from the horizon where side has no capture, so every move is plain and ends
    // in a leaf. Sets bestMove, and anyMove when side has a move.
    std::int32_t LastPlainPly(const PackedBoard& board, Side side, std::int32_t alpha, std::int32_t beta,
                              PackedMove known, PackedMove& bestMove, bool& anyMove);
    // Keys to order list by for the node at ply: the table's move first, then captures of kings,
    // then the killers (plain moves that cut off at this ply), then by the history count.
    void Order(const PackedBoard& board, const MoveList& list, Side side, PackedMove known, int ply,
               std::int64_t* keys) const;
    void Reward(PackedMove move, Side side, std::int32_t depth, int ply);
    // The value for the side that made the turn from before to after, next to move then, as search
    // finds it; on the watched line, a turn that draws is worth 0 and a quiet one stays on the line.
    template <class SearchAfter>
    std::int32_t Turn(const PackedBoard& before, const PackedBoard& after, Side next, SearchAfter&& search);
    bool DrawnAt(const PackedBoard& after, Side next) const;

    RuleSettings rules_;
    SearchTable::Lease lease_;
    SearchTable& table_;
    std::uint64_t nodes_ = 0;
    bool prepared_ = false;
    const SearchStop* stop_;
    int untilLook_ = 1;  // the first position looks, so a search stopped before it began ends there
    bool stopped_ = false;
    // Moves that cut off at each ply, and how often each move cut off anywhere, by side.
    std::array<std::array<PackedMove, 2>, kMaxPly> killers_{};
    std::vector<std::uint32_t> history_;
    // The watched line: the match's positions since its last turn that was not quiet, up to the
    // root at rootAt_, then the search's quiet turns from the root to the node being searched.
    // A node on it depends on the way it was reached, so the table neither answers nor keeps it.
    bool watching_ = false;
    bool onLine_ = false;
    std::vector<SeenPosition> line_;
    std::size_t rootAt_ = 0;
    int quietAtRoot_ = 0;
};

// What GetBestMove draws from, as BoardTemplate::CollectBestMoves gives it, and the number of
// positions the search visited on the way (when nodes is given). A raised stop ends it early
// with an answer of no use.
// With a match whose current position the tiles show, the search sees the draws it can run into
// (Searcher::WatchDraws); a history that does not end in that position is not used.
BoardTemplate::BestMoves FindBestMoves(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                       RulesLog& log, std::optional<Square> chainFrom = std::nullopt,
                                       std::uint64_t* nodes = nullptr, const SearchStop* stop = nullptr,
                                       const MatchHistory* match = nullptr);

// BoardTemplate::GetBestMove, for a search that another thread may stop, aware of the match's
// draws when it is given.
Movement StoppableBestMove(Side side, const TileGridView& tiles, const RuleSettings& rules,
                           std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                           const SearchStop* stop, const MatchHistory* match = nullptr);

// A move chosen, and under a named variant the squares it lands on, the last where it stays: two
// whole captures between the same squares may take other pieces, so the start and the end alone do
// not say which was chosen. A plain move needs no route.
struct ChosenMove {
    Movement move;
    std::vector<Square> route;

    ChosenMove() = default;
    ChosenMove(const Movement& chosen) : move(chosen) {}  // NOLINT(google-explicit-constructor)
    ChosenMove(const Movement& chosen, std::vector<Square> landings)
        : move(chosen), route(std::move(landings)) {}
};

// StoppableBestMove with the route of the move it draws.
ChosenMove StoppableBestChoice(Side side, const TileGridView& tiles, const RuleSettings& rules,
                               std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                               const SearchStop* stop, const MatchHistory* match = nullptr);

}  // namespace checkers
