#pragma once

// One online match as the server referees it: the position, the capture chain under way, the draw
// record and the result. Hops come in one at a time (a capture chain is several), and each is
// accepted only when the rules engine lists it for the side to move; the caller says which side sent
// it, so a seat can never move the other's pieces.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/Fen.h"
#include "rules/MatchHistory.h"
#include "rules/Notation.h"
#include "rules/Types.h"

namespace checkers::server {

// One hop of one piece, squares 1 to 32.
struct Hop {
    std::int32_t from = 0;
    std::int32_t to = 0;

    bool operator==(const Hop&) const = default;
};

// How a match ended. The reasons are the words the protocol sends.
enum class EndReason { NoPieces, Blocked, Repetition, QuietTurns, Resigned, DrawAgreed, Abandoned };
std::string_view EndReasonName(EndReason reason);
std::optional<EndReason> EndReasonFromName(std::string_view name);

struct Ending {
    std::optional<Side> winner;  // none for a draw
    EndReason reason = EndReason::NoPieces;

    bool operator==(const Ending&) const = default;
};

// What an accepted hop did, for the clients to show it.
struct HopOutcome {
    Hop hop;
    Side side = Side::PlayerBottom;
    std::int32_t captured = 0;  // square of the piece taken, or 0
    bool crowned = false;
    bool turnEnds = false;  // false while the same piece must capture again
};

enum class HopRefusal { MatchOver, NotYourTurn, NotLegal };

class OnlineMatch {
  public:
    explicit OnlineMatch(const PlayRules& rules) : OnlineMatch(rules, StartPosition()) {}
    // A match from another position (tests, and endings to study).
    OnlineMatch(const PlayRules& rules, const Position& start);

    const PlayRules& Rules() const { return rules_; }
    const Position& Now() const { return now_; }
    Side ToMove() const { return now_.toMove; }
    // The square of the piece whose capture chain is under way, or 0.
    std::int32_t ChainSquare() const { return chain_; }
    const std::vector<Hop>& Hops() const { return hops_; }
    const std::optional<Ending>& Result() const { return result_; }
    const MatchHistory& History() const { return history_; }

    // The hops the side to move may make now; empty once the match is over.
    std::vector<Hop> LegalHops() const;

    // Plays hop for side; a refusal changes nothing.
    struct Played {
        std::optional<HopOutcome> outcome;
        HopRefusal refusal = HopRefusal::NotLegal;
    };
    Played Play(Side side, const Hop& hop);

    // Ends the match from outside the board: a resignation, an agreed draw, a seat that left.
    void Resign(Side side);
    void AgreeDraw();
    void Abandon(Side side);
    // Puts back a stored ending that the hops alone do not give (a resignation, an agreed draw, ...).
    void SetResult(const Ending& ending) { result_ = ending; }

  private:
    void TurnEnded();

    PlayRules rules_;
    Position now_;
    MatchHistory history_;
    std::vector<Hop> hops_;
    std::vector<Square> path_;  // squares of the turn under way
    std::int32_t chain_ = 0;
    std::optional<Ending> result_;
};

}  // namespace checkers::server
