#pragma once

// The record of the match being played: the rules and players it was started with, where it began,
// every move in the 1-32 notation as the moves complete, and the position they lead to. It is what the
// move list shows, what a saved game is written from, and what is kept between runs so that a closed
// game can go on where it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Notation.h"
#include "rules/Pdn.h"
#include "settings/Settings.h"

namespace checkers {

struct SidePlayer {
    Settings::WhoIsPlaying kind = Settings::WhoIsPlaying::Human;
    std::int32_t depth = 1;  // the computer's search depth; kept for a person too, as Settings keeps it

    bool operator==(const SidePlayer&) const = default;
};

class MatchRecord {
  public:
    // The version of the saved form; a saved match of any other is not read.
    static constexpr std::string_view kSavedHeader = "checkers match 1";

    PlayRules rules;
    SidePlayer bottom;
    SidePlayer top;
    Position start = StartPosition();
    std::vector<Turn> turns;
    // The capture chain under way: its squares so far, or none.
    Turn chain;
    // The position the moves lead to, with the side to move.
    Position now = StartPosition();

    // A match about to start from the usual start, with the rules and players of Settings.
    static MatchRecord FromSettings();
    // Puts the match's rules, players and side to move back into Settings.
    void ApplyToSettings() const;

    // A step of the side to move from square `from` to `to` (1 to 32) has been made; goesOn when the
    // same piece must capture again. Gives false, changing nothing, for a step that is not a hop of one
    // of the rules engine's legal turns (LegalTurns under the match's rules, a capture due included)
    // from where the turn began: a chain that goes on must have a capture left, and a turn ends only
    // where a legal one ends. Under a named game the pieces a capture takes stay on the board until
    // its last hop, as in the match.
    bool Step(std::int32_t from, std::int32_t to, bool capture, bool goesOn);

    // The moves numbered in pairs, one line a pair: "1. 22-18 11-15" (in the square names of the
    // rules: "1. c3-d4 f6-e5" under Russian draughts); a chain under way last.
    std::vector<std::string> MoveLines() const;
    // The game as a game record, with result ("1-0" and so on) and date (YYYY.MM.DD).
    GameRecord ForPdn(std::string_view result, std::string date) const;
    static std::string PlayerName(const SidePlayer& player);

    // The saved form, and the record it gives back; error says why a text is not read.
    std::string Save() const;
    static std::optional<MatchRecord> Load(std::string_view text, std::string& error);

    bool operator==(const MatchRecord&) const = default;

  private:
    // Where the chain under way began, to tell its hops from the legal turns there.
    Position chainStart_ = StartPosition();
};

}  // namespace checkers
