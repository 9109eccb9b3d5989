/*
 * Referees one match by laying square numbers, a hop list and outside endings over the game's own
 * match model. Play turns a hop into a movement the model accepts, applies it, and gathers the
 * resulting events into one outcome. Result looks first at an ending set from outside and then at
 * the board, and Play consults it before anything else, so either kind of ending stops further
 * hops.
 */
#include "server/OnlineMatch.h"

#include <algorithm>
#include <array>

#include "rules/BoardTemplate.h"

namespace checkers::server {

namespace {

// The order must follow EndReason, since the enum value is the index: Resigned is 4 and gives
// "resigned". A new reason needs its name at the same place and a larger array size.
constexpr std::array<std::string_view, 7> kReasonNames = {
    "noPieces", "blocked", "repetition", "quietTurns", "resigned", "drawAgreed", "abandoned"};

Hop HopOf(const Movement& m) {
    return {SquareNumber(m._fromI, m._fromJ), SquareNumber(m._toI, m._toJ)};
}

Square SquareAtNumber(std::int32_t n) {
    const SquareAt at = SquareOf(n);
    return {at.i, at.j};
}

}  // namespace

std::string_view EndReasonName(EndReason reason) {
    return kReasonNames[static_cast<std::size_t>(reason)];
}

// The reverse of EndReasonName. The match is exact, and an unknown word gives no value.
std::optional<EndReason> EndReasonFromName(std::string_view name) {
    for (std::size_t n = 0; n < kReasonNames.size(); ++n) {
        if (kReasonNames[n] == name) {
            return static_cast<EndReason>(n);
        }
    }
    return std::nullopt;
}

OnlineMatch::OnlineMatch(const PlayRules& rules, const Position& start)
    : rules_(rules), match_(start.grid, start.toMove, MatchRules{rules.Moves(), rules.mandatoryCapture}) {}

std::int32_t OnlineMatch::ChainSquare() const {
    const std::optional<Square> chain = match_.Chain();
    // Squares are numbered from 1, which leaves 0 free to mean that no chain is under way.
    return chain ? SquareNumber(chain->i, chain->j) : 0;
}

std::optional<Ending> OnlineMatch::Result() const {
    // An outside ending comes first because the board may still be open when a player resigns or a
    // draw is agreed.
    if (ended_) {
        return ended_;
    }
    std::optional<Side> winner;
    switch (match_.Result()) {
        case MatchResult::Open:
            return std::nullopt;
        case MatchResult::BottomWon:
            winner = Side::PlayerBottom;
            break;
        case MatchResult::TopWon:
            winner = Side::PlayerTop;
            break;
        // A draw leaves winner empty, and the reason is then chosen below in the same way as for a
        // win. TopWon with Blocked gives top and "blocked".
        case MatchResult::Drawn:
            break;
    }
    switch (match_.Ending()) {
        case MatchEnding::Blocked:
            return Ending{winner, EndReason::Blocked};
        case MatchEnding::Repetition:
            return Ending{winner, EndReason::Repetition};
        case MatchEnding::QuietTurns:
            return Ending{winner, EndReason::QuietTurns};
        case MatchEnding::NoPieceLeft:
        case MatchEnding::None:
            break;
    }
    return Ending{winner, EndReason::NoPieces};
}

std::vector<Hop> OnlineMatch::LegalHops() const {
    std::vector<Hop> hops;
    if (ended_) {
        return hops;
    }
    for (const Movement& m : match_.LegalHops()) {
        const Hop hop = HopOf(m);
        // Hops compare by their two squares alone, so movements that share both appear once in the
        // list.
        if (std::find(hops.begin(), hops.end(), hop) == hops.end()) {
            hops.push_back(hop);
        }
    }
    return hops;
}

// Every refusal returns before Apply, so the position and the hop list stay as they were. Callers
// should test outcome, since refusal has no meaning when outcome is set.
OnlineMatch::Played OnlineMatch::Play(Side side, const Hop& hop) {
    if (Result()) {
        return {std::nullopt, HopRefusal::MatchOver};
    }
    if (side != match_.ToMove()) {
        return {std::nullopt, HopRefusal::NotYourTurn};
    }
    const std::optional<Movement> move = match_.Find(SquareAtNumber(hop.from), SquareAtNumber(hop.to));
    if (!move) {
        return {std::nullopt, HopRefusal::NotLegal};
    }
    HopOutcome outcome;
    outcome.hop = hop;
    outcome.side = side;
    for (const MatchEvent& event : match_.Apply(*move, ChainRule::CrownedManGoesOn)) {
        switch (event.kind) {
            case MatchEvent::Kind::Captured:
                outcome.captured = SquareNumber(event.at.i, event.at.j);
                break;
            case MatchEvent::Kind::Crowned:
                outcome.crowned = true;
                break;
            case MatchEvent::Kind::TurnBegan:
            case MatchEvent::Kind::MatchEnded:
                // A turn that passes and a match that ends both finish the move. If neither event
                // comes, turnEnds stays false and the same piece has to go on capturing.
                outcome.turnEnds = true;
                break;
            case MatchEvent::Kind::Moved:
                break;
        }
    }
    // Only accepted hops are listed, so the list's size is the index of the next one.
    hops_.push_back(hop);
    return {outcome, HopRefusal::NotLegal};
}

// side is the one that gives up, so the win goes to its opposite. As in the two methods below, a
// match that already has a result keeps it.
void OnlineMatch::Resign(Side side) {
    if (!Result()) {
        ended_ = Ending{BoardTemplate::Opposite(side), EndReason::Resigned};
    }
}

void OnlineMatch::AgreeDraw() {
    if (!Result()) {
        ended_ = Ending{std::nullopt, EndReason::DrawAgreed};
    }
}

// side is the one that left, and its opponent wins.
void OnlineMatch::Abandon(Side side) {
    if (!Result()) {
        ended_ = Ending{BoardTemplate::Opposite(side), EndReason::Abandoned};
    }
}

}  // namespace checkers::server
