#include "server/OnlineMatch.h"

#include <algorithm>
#include <array>

#include "rules/BoardTemplate.h"
#include "rules/Generate.h"
#include "rules/MoveRules.h"

namespace checkers::server {

namespace {

constexpr std::array<std::string_view, 7> kReasonNames = {
    "noPieces", "blocked", "repetition", "quietTurns", "resigned", "drawAgreed", "abandoned"};

// Collects one piece's moves as hops; a flying king's adjacent jumps are found by its rays already.
struct HopSink {
    static constexpr bool kSkipFlyingKingJumps = true;

    bool quiet = false;
    std::vector<Movement> moves;

    bool WantsQuiet() const { return quiet; }
    void Quiet(const Movement& move) { moves.push_back(move); }
    void Capture(const Movement& move) { moves.push_back(move); }
    void FlyingKingDone() {}
};

bool SideCanCapture(const BoardGrid& grid, Side side, const RuleSettings& moves) {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if (generate::IsOwn(grid[i][j], side) && generate::PieceCanCapture(grid, i, j, side, moves)) {
                return true;
            }
        }
    }
    return false;
}

// The moves of the piece on [i, j]: its captures, and its plain moves when withSteps.
std::vector<Movement> PieceMoves(const BoardGrid& grid, std::int32_t i, std::int32_t j, Side side,
                                 const RuleSettings& moves, bool withSteps) {
    HopSink sink;
    sink.quiet = withSteps;
    generate::PieceMoves(grid, i, j, side, moves, sink);
    return sink.moves;
}

// Every move the side to move may make now, as the board's moves.
std::vector<Movement> MovesNow(const Position& now, std::int32_t chain, const PlayRules& rules) {
    const RuleSettings moves = rules.Moves();
    const Side side = now.toMove;
    if (chain != 0) {
        const SquareAt at = SquareOf(chain);
        return PieceMoves(now.grid, at.i, at.j, side, moves, false);
    }
    const bool withSteps = !rules.mandatoryCapture || !SideCanCapture(now.grid, side, moves);
    std::vector<Movement> all;
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if (generate::IsOwn(now.grid[i][j], side)) {
                const std::vector<Movement> found = PieceMoves(now.grid, i, j, side, moves, withSteps);
                all.insert(all.end(), found.begin(), found.end());
            }
        }
    }
    return all;
}

Hop HopOf(const Movement& m) {
    return {SquareNumber(m._fromI, m._fromJ), SquareNumber(m._toI, m._toJ)};
}

// The square of the piece move jumps, or 0.
std::int32_t JumpedSquare(const BoardGrid& grid, const Movement& move, Side side) {
    const std::int32_t di = move._toI > move._fromI ? 1 : -1;
    const std::int32_t dj = move._toJ > move._fromJ ? 1 : -1;
    for (std::int32_t i = move._fromI + di, j = move._fromJ + dj; i != move._toI; i += di, j += dj) {
        if (generate::IsOpponent(grid[i][j], side)) {
            return SquareNumber(i, j);
        }
    }
    return 0;
}

bool HasPieces(const BoardGrid& grid, Side side) {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if (generate::IsOwn(grid[i][j], side)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string_view EndReasonName(EndReason reason) {
    return kReasonNames[static_cast<std::size_t>(reason)];
}

std::optional<EndReason> EndReasonFromName(std::string_view name) {
    for (std::size_t n = 0; n < kReasonNames.size(); ++n) {
        if (kReasonNames[n] == name) {
            return static_cast<EndReason>(n);
        }
    }
    return std::nullopt;
}

OnlineMatch::OnlineMatch(const PlayRules& rules, const Position& start)
    : rules_(rules), now_(start), history_(now_.grid, now_.toMove) {}

std::vector<Hop> OnlineMatch::LegalHops() const {
    std::vector<Hop> hops;
    if (result_) {
        return hops;
    }
    for (const Movement& m : MovesNow(now_, chain_, rules_)) {
        const Hop hop = HopOf(m);
        if (std::find(hops.begin(), hops.end(), hop) == hops.end()) {
            hops.push_back(hop);
        }
    }
    return hops;
}

OnlineMatch::Played OnlineMatch::Play(Side side, const Hop& hop) {
    if (result_) {
        return {std::nullopt, HopRefusal::MatchOver};
    }
    if (side != now_.toMove) {
        return {std::nullopt, HopRefusal::NotYourTurn};
    }
    const std::vector<Movement> moves = MovesNow(now_, chain_, rules_);
    const auto found =
        std::find_if(moves.begin(), moves.end(), [&](const Movement& m) { return HopOf(m) == hop; });
    if (found == moves.end()) {
        return {std::nullopt, HopRefusal::NotLegal};
    }
    const Movement move = *found;
    const RuleSettings settings = rules_.Moves();
    HopOutcome outcome;
    outcome.hop = hop;
    outcome.side = side;
    const bool captured = move.IsKill(now_.grid, side);
    outcome.captured = captured ? JumpedSquare(now_.grid, move, side) : 0;
    const bool wasKing = BoardTemplate::IsCrowned(now_.grid[move._fromI][move._fromJ]);
    BoardTemplate::ApplyMove(now_.grid, move, side);
    outcome.crowned = !wasKing && BoardTemplate::IsCrowned(now_.grid[move._toI][move._toJ]);
    if (path_.empty()) {
        path_.push_back({move._fromI, move._fromJ});
    }
    path_.push_back({move._toI, move._toJ});
    hops_.push_back(hop);
    if (SameSideMovesAgain(move, captured, now_.grid, side, settings)) {
        chain_ = hop.to;
    } else {
        outcome.turnEnds = true;
        TurnEnded();
    }
    return {outcome, HopRefusal::NotLegal};
}

void OnlineMatch::TurnEnded() {
    chain_ = 0;
    now_.toMove = BoardTemplate::Opposite(now_.toMove);
    history_.Record(now_.grid, now_.toMove, TurnMove{path_});
    path_.clear();
    const Side mover = BoardTemplate::Opposite(now_.toMove);
    if (!HasPieces(now_.grid, now_.toMove)) {
        result_ = Ending{mover, EndReason::NoPieces};
    } else if (MovesNow(now_, 0, rules_).empty()) {
        result_ = Ending{mover, EndReason::Blocked};
    } else if (const MatchHistory::Draw draw = history_.DrawReached(); draw != MatchHistory::Draw::None) {
        result_ = Ending{std::nullopt, draw == MatchHistory::Draw::Repetition ? EndReason::Repetition
                                                                              : EndReason::QuietTurns};
    }
}

void OnlineMatch::Resign(Side side) {
    if (!result_) {
        result_ = Ending{BoardTemplate::Opposite(side), EndReason::Resigned};
    }
}

void OnlineMatch::AgreeDraw() {
    if (!result_) {
        result_ = Ending{std::nullopt, EndReason::DrawAgreed};
    }
}

void OnlineMatch::Abandon(Side side) {
    if (!result_) {
        result_ = Ending{BoardTemplate::Opposite(side), EndReason::Abandoned};
    }
}

}  // namespace checkers::server
