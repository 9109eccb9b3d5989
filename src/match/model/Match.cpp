/*
 * Plays a match on a plain grid and answers each hop with a list of events. Apply looks the hop up
 * in LegalHops, changes the grid, and either leaves a chain open for the next hop or records the
 * turn and calls BeginTurn, which passes the move on and looks for an end. Under a named variant
 * ApplyWhole does this instead, measuring the hops against whole moves worked out from turnStart_.
 * The chain, the path in turn_ and the grid change together, and LegalHops reads all of them, so a
 * change to one has to keep the others in step.
 */
#include "match/model/Match.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "rules/BoardTemplate.h"
#include "rules/Generate.h"
#include "rules/GridMoves.h"
#include "rules/MoveRules.h"

namespace checkers {

namespace {

// The move list as the rules engine walks it, kept in two: every move, and the captures alone.
struct ListSink {
    // A flying king's adjacent jumps are among its rays already.
    static constexpr bool kSkipFlyingKingJumps = true;

    std::vector<Movement> all;
    std::vector<Movement> captures;

    bool WantsQuiet() const { return true; }
    void Quiet(const Movement& move) { all.push_back(move); }
    void Capture(const Movement& move) {
        all.push_back(move);
        captures.push_back(move);
    }
    void FlyingKingDone() {}
};

Side Other(Side side) {
    return side == Side::PlayerBottom ? Side::PlayerTop : Side::PlayerBottom;
}

bool IsKing(std::int32_t value) {
    return value > 2;
}

MatchEvent Event(MatchEvent::Kind kind, Side side) {
    MatchEvent event;
    event.kind = kind;
    event.side = side;
    return event;
}

MatchEvent On(MatchEvent::Kind kind, Side side, Square at) {
    MatchEvent event = Event(kind, side);
    event.at = at;
    return event;
}

MatchResult WonBy(Side side) {
    return side == Side::PlayerBottom ? MatchResult::BottomWon : MatchResult::TopWon;
}

}  // namespace

std::int32_t PiecesOf(const BoardGrid& grid, Side side) {
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if (generate::IsOwn(grid[i][j], side))
                ++count;
        }
    }
    return count;
}

Match::Match(const BoardGrid& grid, Side toMove, const MatchRules& rules)
    : grid_(grid),
      turnStart_(grid),
      toMove_(toMove),
      rules_(rules),
      history_(grid, toMove, rules.moves.variant) {
    Reset(grid, toMove);
}

void Match::Reset(const BoardGrid& grid, Side toMove) {
    grid_ = grid;
    for (std::int32_t j = 1; j <= 8; ++j) {
        if (grid_[1][j] == BoardTemplate::_PIECEBOTTOM)
            grid_[1][j] = BoardTemplate::_PIECEBOTTOMKING;
        if (grid_[8][j] == BoardTemplate::_PIECETOP)
            grid_[8][j] = BoardTemplate::_PIECETOPKING;
    }
    turnStart_ = grid_;
    toMove_ = toMove;
    chain_.reset();
    chainAsKing_ = false;
    turn_ = {};
    // The draws are counted as the rules in force count them.
    history_ = MatchHistory(grid_, toMove, rules_.moves.variant);
    Settle();
}

void Match::Restore(const MatchHistory& history, const BoardGrid& now, Side toMove,
                    const TurnMove& underWay) {
    // Needs the rules set beforehand: they decide below how the chain is taken up and what Settle
    // finds.
    history_ = history;
    grid_ = now;
    toMove_ = toMove;
    turn_ = underWay;
    chain_.reset();
    chainAsKing_ = false;
    turnStart_ = now;
    if (underWay.path.size() >= 2) {
        chain_ = underWay.path.back();
        // The further captures are asked with the rank the piece had before its last hop: a man
        // crowned by that hop goes on, if it does, as a man.
        const Square start = underWay.path.front();
        const std::int32_t crowning = toMove == Side::PlayerBottom ? 1 : 8;
        chainAsKing_ = IsKing(history_.GridAt(history_.Turns())[start.i][start.j]);
        // Only the landings before the last count: with start, a, b the test looks at a alone,
        // since reaching b cannot change the rank the piece had before that hop.
        for (std::size_t k = 1; k + 1 < underWay.path.size(); ++k)
            chainAsKing_ = chainAsKing_ || underWay.path[k].i == crowning;
        if (rules_.moves.Named()) {
            // The pieces taken so far still stand: only the piece has moved since the turn began.
            const std::int32_t piece = now[chain_->i][chain_->j];
            // Emptied before the start is filled, so a chain that has come round to its start
            // square keeps its piece.
            turnStart_[chain_->i][chain_->j] = 0;
            turnStart_[start.i][start.j] = piece;
        }
        result_ = MatchResult::Open;
        ending_ = MatchEnding::None;
        return;
    }
    turn_ = {};
    Settle();
}

void Match::Settle() {
    // Must be open first: LegalHops answers nothing for a match that is over, which would read as
    // a blocked side.
    result_ = MatchResult::Open;
    ending_ = MatchEnding::None;
    const MatchHistory::Draw draw = history_.DrawReached();
    if (PiecesOf(grid_, Side::PlayerBottom) == 0)
        End(MatchResult::TopWon, MatchEnding::NoPieceLeft);
    else if (PiecesOf(grid_, Side::PlayerTop) == 0)
        End(MatchResult::BottomWon, MatchEnding::NoPieceLeft);
    else if (draw != MatchHistory::Draw::None)
        End(MatchResult::Drawn,
            draw == MatchHistory::Draw::Repetition ? MatchEnding::Repetition : MatchEnding::QuietTurns);
    else if (LegalHops().empty())
        End(WonBy(Other(toMove_)), MatchEnding::Blocked);
}

std::vector<Movement> Match::LegalHops() const {
    if (Over())
        return {};
    if (rules_.moves.Named()) {
        // The next hop of every whole move that fits the hops made so far.
        std::vector<Movement> hops;
        // Hops made, one less than the squares in the path. With a start and one landing it is 1,
        // so the next hop runs from landings[0] to landings[1].
        const std::size_t made = turn_.path.empty() ? 0 : turn_.path.size() - 1;
        for (const RoutedMove& route : FittingRoutes()) {
            if (route.landings.size() <= made)
                continue;
            const int from = made == 0 ? route.move.from : route.landings[made - 1];
            const int to = route.landings[made];
            // The rank is read at the turn's start, because the start square may be empty on grid_
            // by now.
            const Movement hop(
                squares::RowOf(from), squares::ColumnOf(from), squares::RowOf(to), squares::ColumnOf(to),
                IsKing(turnStart_[squares::RowOf(route.move.from)][squares::ColumnOf(route.move.from)]));
            // Whole moves that part later share this hop, which should be listed once.
            if (std::find(hops.begin(), hops.end(), hop) == hops.end())
                hops.push_back(hop);
        }
        return hops;
    }
    ListSink sink;
    if (chain_) {
        const Square at = *chain_;
        // The chain's captures are asked with the rank it goes on with, and made with the real one.
        BoardGrid asked = grid_;
        const bool king = IsKing(grid_[at.i][at.j]);
        // A king's code is its man's plus 2, so this asks as a man. It is the case after a man was
        // crowned in the chain under CrownedManGoesOn.
        if (king && !chainAsKing_)
            asked[at.i][at.j] -= 2;
        generate::PieceMoves(asked, at.i, at.j, toMove_, rules_.moves, sink);
        for (Movement& hop : sink.captures)
            hop._isKing = king;
        return std::move(sink.captures);
    }
    generate::Moves(grid_, toMove_, rules_.moves, sink);
    if (rules_.captureIsMandatory && !sink.captures.empty())
        return std::move(sink.captures);
    return std::move(sink.all);
}

std::vector<Movement> Match::HopsFrom(Square from) const {
    std::vector<Movement> hops = LegalHops();
    std::erase_if(hops, [&](const Movement& m) { return m._fromI != from.i || m._fromJ != from.j; });
    return hops;
}

std::vector<Square> Match::MustCapture() const {
    std::vector<Square> pieces;
    if (chain_ || !rules_.captureIsMandatory)
        return pieces;
    for (const Movement& hop : LegalHops()) {
        // When captures are due the list holds nothing else, so one quiet hop shows that none is.
        if (!hop.IsKill(grid_, toMove_))
            return {};
        const Square from{hop._fromI, hop._fromJ};
        if (std::find(pieces.begin(), pieces.end(), from) == pieces.end())
            pieces.push_back(from);
    }
    return pieces;
}

std::optional<Movement> Match::Find(Square from, Square to) const {
    for (const Movement& hop : LegalHops()) {
        if (hop._fromI == from.i && hop._fromJ == from.j && hop._toI == to.i && hop._toJ == to.j)
            return hop;
    }
    return std::nullopt;
}

std::vector<MatchEvent> Match::Apply(const Movement& wanted, ChainRule rule) {
    std::vector<MatchEvent> events;
    // Only the two squares of the wanted hop count; the rest, such as its rank, comes from the
    // engine's own hop.
    const std::optional<Movement> found = Find({wanted._fromI, wanted._fromJ}, {wanted._toI, wanted._toJ});
    if (!found)
        return events;
    const Movement hop = *found;
    const Side side = toMove_;
    const Square from{hop._fromI, hop._fromJ};
    const Square to{hop._toI, hop._toJ};
    if (rules_.moves.Named())
        return ApplyWhole(hop);
    // The path and the old rank are read before ApplyTracked changes the grid they stand on. Row 0
    // means nothing was taken, as rows run from 1 to 8.
    const PathSquare taken = FirstOpponentOnPath(grid_, hop, side);
    const std::int32_t before = grid_[from.i][from.j];
    ApplyTracked(grid_, hop, side, taken);
    const bool captured = taken.i != 0;
    const bool crowned = !IsKing(before) && IsKing(grid_[to.i][to.j]);

    MatchEvent moved = Event(MatchEvent::Kind::Moved, side);
    moved.from = from;
    moved.to = to;
    events.push_back(moved);
    if (captured)
        events.push_back(On(MatchEvent::Kind::Captured, side, {taken.i, taken.j}));
    if (crowned)
        events.push_back(On(MatchEvent::Kind::Crowned, side, to));
    if (turn_.path.empty())
        turn_.path.push_back(from);
    turn_.path.push_back(to);

    if (captured) {
        Movement made = hop;
        // SameSideMovesAgain and CrownedManJumpsOn get the rank from before the hop, since the
        // grid already shows the new one.
        made._isKing = IsKing(before);
        const bool goesOn = SameSideMovesAgain(made, true, grid_, side, rules_.moves);
        // A man crowned by the hop goes on, under a person's rule, asked as the man it was.
        const bool asAMan = !goesOn && rule == ChainRule::CrownedManGoesOn &&
                            CrownedManJumpsOn(made, grid_, side, rules_.moves);
        if (goesOn || asAMan) {
            chain_ = to;
            // Example: a man crowned on row 1 that goes on as a man leaves false here with a king
            // on the grid; LegalHops then asks as a man, and the next hop starts with a king's
            // rank.
            chainAsKing_ = !asAMan && IsKing(grid_[to.i][to.j]);
            return events;
        }
    }
    chain_.reset();
    chainAsKing_ = false;
    // Record comes before BeginTurn, which counts draws on it. The exchange empties turn_ as it
    // hands the path over, so the next turn starts with none.
    history_.Record(grid_, Other(side), std::exchange(turn_, {}));
    BeginTurn(events);
    return events;
}

std::vector<MatchEvent> Match::ApplyWhole(const Movement& hop) {
    std::vector<MatchEvent> events;
    const Side side = toMove_;
    const Square from{hop._fromI, hop._fromJ};
    const Square to{hop._toI, hop._toJ};
    // The piece moves on; what it jumps stays where it is until the move is whole.
    const std::int32_t piece = grid_[from.i][from.j];
    grid_[from.i][from.j] = 0;
    grid_[to.i][to.j] = piece;
    MatchEvent moved = Event(MatchEvent::Kind::Moved, side);
    moved.from = from;
    moved.to = to;
    events.push_back(moved);
    if (turn_.path.empty())
        turn_.path.push_back(from);
    turn_.path.push_back(to);

    // A whole move with as many landings as hops made is complete, and it ends the turn even when
    // a longer one also fits.
    const std::vector<RoutedMove> fitting = FittingRoutes();
    const auto whole = std::find_if(fitting.begin(), fitting.end(), [&](const RoutedMove& route) {
        return route.landings.size() + 1 == turn_.path.size();
    });
    if (whole == fitting.end()) {
        chain_ = to;
        chainAsKing_ = IsKing(piece);
        return events;
    }
    const PackedMove move = whole->move;
    // The move is played afresh from the turn's start, so the grid of the single hops is dropped
    // and the taken pieces go all at once.
    const PackedBoard before = PackedBoard::FromGrid(turnStart_);
    grid_ = Play(before, move, side).ToGrid();
    if (move.taken != PackedMove::kNone) {
        SquareSet taken = squares::Only(move.taken) | squares::FromDark(move.more);
        // Each pass clears the lowest bit, as 1100 to 1000 to 0, so the captures are told in the
        // order of the bits and not of the jumps.
        for (; taken != 0; taken &= taken - 1) {
            const int bit = squares::First(taken);
            events.push_back(
                On(MatchEvent::Kind::Captured, side, {squares::RowOf(bit), squares::ColumnOf(bit)}));
        }
    }
    if (!IsKing(piece) && IsKing(grid_[to.i][to.j]))
        events.push_back(On(MatchEvent::Kind::Crowned, side, to));
    chain_.reset();
    chainAsKing_ = false;
    history_.Record(grid_, Other(side), std::exchange(turn_, {}));
    BeginTurn(events);
    return events;
}

void Match::BeginTurn(std::vector<MatchEvent>& events) {
    // Before anything asks LegalHops: a named variant works its moves out from this grid.
    turnStart_ = grid_;
    const Side mover = toMove_;
    if (PiecesOf(grid_, Other(mover)) == 0) {
        Finish(WonBy(mover), MatchEnding::NoPieceLeft, events);
        return;
    }
    toMove_ = Other(mover);
    // Sent before the draw and blocked tests, so an end found by them follows a TurnBegan; a win
    // by the last piece taken does not.
    events.push_back(Event(MatchEvent::Kind::TurnBegan, toMove_));
    if (const MatchHistory::Draw draw = history_.DrawReached(); draw != MatchHistory::Draw::None) {
        Finish(MatchResult::Drawn,
               draw == MatchHistory::Draw::Repetition ? MatchEnding::Repetition : MatchEnding::QuietTurns,
               events);
        return;
    }
    if (LegalHops().empty())
        Finish(WonBy(mover), MatchEnding::Blocked, events);
}

void Match::Finish(MatchResult result, MatchEnding ending, std::vector<MatchEvent>& events) {
    End(result, ending);
    // The side is the one to move: the winner when no piece is left, the loser when it is blocked.
    MatchEvent ended = Event(MatchEvent::Kind::MatchEnded, toMove_);
    ended.result = result;
    ended.ending = ending;
    events.push_back(ended);
}

void Match::End(MatchResult result, MatchEnding ending) {
    result_ = result;
    ending_ = ending;
}

void Match::TakeBackTo(std::size_t n) {
    // An n at or beyond the last entry takes back no turn; the hops under way are dropped all the
    // same.
    while (history_.Turns() > n && history_.TakeBack()) {
    }
    grid_ = history_.GridAt(history_.Turns());
    turnStart_ = grid_;
    toMove_ = history_.Current().position.toMove;
    chain_.reset();
    chainAsKing_ = false;
    turn_ = {};
    result_ = MatchResult::Open;
    ending_ = MatchEnding::None;
}

}  // namespace checkers
