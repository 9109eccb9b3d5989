#pragma once

// One online match as the server referees it: the game's own match model (position, chain under
// way, draw record, result) with each hop named by its squares 1 to 32, the hops in order, and the
// endings that do not come from the board (a resignation, an agreed draw, a seat that left). Hops
// come in one at a time (a capture chain is several), and each is taken only when the model lists
// it for the side to move; the caller says which side sent it, so a seat never moves the other's
// pieces. Both players are people, so a chain goes on as a person's does.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "match/model/Match.h"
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
    Position Now() const { return {match_.Position(), match_.ToMove()}; }
    Side ToMove() const { return match_.ToMove(); }
    // The square of the piece whose capture chain is under way, or 0.
    std::int32_t ChainSquare() const;
    const std::vector<Hop>& Hops() const { return hops_; }
    std::optional<Ending> Result() const;
    const MatchHistory& History() const { return match_.History(); }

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
    void SetResult(const Ending& ending) { ended_ = ending; }

  private:
    PlayRules rules_;
    Match match_;
    std::vector<Hop> hops_;
    std::optional<Ending> ended_;  // an ending from outside the board
};

}  // namespace checkers::server
