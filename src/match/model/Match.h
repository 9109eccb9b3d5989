#pragma once

// The match itself, with nothing of the screen in it: the position, the side to move, the capture
// chain under way, the record the draws are counted on, and the result. What may be played comes from
// the rules engine only, and a hop is taken only when it is in that list; a hop applied answers with
// what happened (moved, captured, crowned, turn began, match ended), which the board shows. A plain
// value: the computer's search takes a copy, and so may a server referee a match with it.

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/MatchHistory.h"
#include "rules/Movement.h"
#include "rules/PackedMoves.h"
#include "rules/Types.h"

namespace checkers {

// The rule switches of a match: how pieces move and capture, and whether a capture must be taken
// when there is one. The search depth in `moves` is not the match's business. Under a named variant
// (moves.variant) captures are always taken, and a whole capture is one turn played hop by hop: the
// pieces it takes stay on the board until its last hop, and only hops of the variant's whole moves
// are played.
struct MatchRules {
    RuleSettings moves;
    bool captureIsMandatory = true;

    bool operator==(const MatchRules& other) const {
        return moves._CanKillBackwards == other.moves._CanKillBackwards &&
               moves._CanKingMoveMultipleTiles == other.moves._CanKingMoveMultipleTiles &&
               moves.variant == other.moves.variant && captureIsMandatory == other.captureIsMandatory;
    }
};

// Whether a man crowned by a capture may capture on in the same turn.
enum class ChainRule {
    // The rules engine's and the computer's: the crowning ends the turn.
    CrownedManStops,
    // A person's: the piece is asked for a further capture with the rank it had before the hop, so
    // a man crowned by a capture goes on when it can capture backwards as a man; its next hop is
    // then made as a king.
    CrownedManGoesOn,
};

enum class MatchResult {
    Open,
    BottomWon,
    TopWon,
    Drawn,
};

// Why a match ended.
enum class MatchEnding {
    None,
    NoPieceLeft,  // the loser has no piece
    Blocked,      // the side to move has no move, and loses
    Repetition,   // the same position with the same side to move for the third time
    QuietTurns,   // 80 turns in a row with no capture and no man moved
};

struct MatchEvent {
    enum class Kind {
        Moved,       // a piece went from `from` to `to`
        Captured,    // the piece on `at` was taken
        Crowned,     // the man on `at` became a king
        TurnBegan,   // `side` is to move
        MatchEnded,  // the match is over: `result`, for `ending`
    };
    Kind kind = Kind::Moved;
    Square from;
    Square to;
    Square at;
    Side side = Side::PlayerBottom;
    MatchResult result = MatchResult::Open;
    MatchEnding ending = MatchEnding::None;

    bool operator==(const MatchEvent&) const = default;
};

class Match {
  public:
    // A match that starts at grid with toMove to move.
    Match(const BoardGrid& grid, Side toMove, const MatchRules& rules = {});

    // The match starts again at grid, its record with it; a man given on its crowning row is a king
    // there. The result is worked out at once: a side with no piece has lost, a side to move with no
    // move too.
    void Reset(const BoardGrid& grid, Side toMove);
    // Takes up a match kept from an earlier run: its record, the position it reached with the side
    // to move, and the steps of a chain under way, whose piece goes on with the rank it has now.
    void Restore(const MatchHistory& history, const BoardGrid& now, Side toMove, const TurnMove& underWay);
    // The switches in force from now on (the menu may change them between matches).
    void SetRules(const MatchRules& rules) { rules_ = rules; }

    const BoardGrid& Position() const { return grid_; }
    Side ToMove() const { return toMove_; }
    const MatchRules& Rules() const { return rules_; }
    // The square of the piece that is in the middle of a capture chain.
    std::optional<Square> Chain() const { return chain_; }
    // The hops made so far in the turn under way: its start, then each landing.
    const TurnMove& TurnUnderWay() const { return turn_; }
    // Every complete turn and the position it left: the draws are counted on it.
    const MatchHistory& History() const { return history_; }
    // After a win by the last piece taken, the winner stays the side to move.
    MatchResult Result() const { return result_; }
    MatchEnding Ending() const { return ending_; }
    bool Over() const { return result_ != MatchResult::Open; }

    // What the side to move may play now, in the rules engine's order: inside a chain only the
    // chain's captures; when a capture must be taken, only captures. Empty once the match is over.
    std::vector<Movement> LegalHops() const;
    // The legal hops of the piece on `from`.
    std::vector<Movement> HopsFrom(Square from) const;
    // The pieces of the side to move that have a capture while captures must be taken: the ones the
    // player has to pick from. Empty in a chain, when captures are optional, or when none is due.
    std::vector<Square> MustCapture() const;
    // Under a named variant, at a turn's start: the squares the whole move from `from` to `to` lands
    // on, hop by hop: `wanted` when it is one of the variant's routes there, else the first of them
    // in the variant's list; empty for none.
    std::vector<Square> RouteOf(Square from, Square to, const std::vector<Square>& wanted = {}) const;
    // Under a named variant, inside a whole capture: the squares the rest of it lands on (the first
    // of the variant's whole moves that fits the hops made so far); empty for none.
    std::vector<Square> RestOfRoute() const;
    // The legal hop from `from` to `to`, if there is one.
    std::optional<Movement> Find(Square from, Square to) const;

    // Plays the legal hop from hop's start to its landing; the events say what it did, in order.
    // Nothing happens, and no event comes, for a hop that is not legal now.
    std::vector<MatchEvent> Apply(const Movement& hop, ChainRule chain = ChainRule::CrownedManStops);

    // Goes back to entry n of the record (0 is the start), dropping the turn under way.
    void TakeBackTo(std::size_t n);
    // An end the board does not show by itself (a side gives up): the result as given.
    void End(MatchResult result, MatchEnding ending);

  private:
    // After a complete turn: the result, or the next side's turn.
    void BeginTurn(std::vector<MatchEvent>& events);
    // The result of the position as it stands at a turn's start, with toMove to move.
    void Settle();
    void Finish(MatchResult result, MatchEnding ending, std::vector<MatchEvent>& events);

    // Under a named variant: the whole moves that fit the turn under way, and the hop of one.
    std::vector<RoutedMove> FittingRoutes() const;
    std::vector<MatchEvent> ApplyWhole(const Movement& hop);

    BoardGrid grid_;
    BoardGrid turnStart_;  // the position the turn under way started from
    Side toMove_;
    MatchRules rules_;
    std::optional<Square> chain_;
    bool chainAsKing_ = false;  // the rank the chain's further captures are asked with
    TurnMove turn_;
    MatchHistory history_;
    MatchResult result_ = MatchResult::Open;
    MatchEnding ending_ = MatchEnding::None;
};

// How many pieces of side stand on grid.
std::int32_t PiecesOf(const BoardGrid& grid, Side side);

}  // namespace checkers
