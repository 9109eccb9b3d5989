#pragma once

// Games in the portable draughts notation (PDN): tags in brackets, then the moves numbered in
// pairs, then the result.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/Fen.h"
#include "rules/Notation.h"

namespace checkers {

// Results as English checkers files count them, from the side that moves first in the usual game:
// "1-0" Black (Top) won, "0-1" White (Bottom) won; "1/2-1/2" drawn, "*" not over. The files of the
// games White begins (every named game but English checkers and Pool) count "1-0" as White's win:
// WinResult and ResultWinner give the words for the game at hand.
inline constexpr std::string_view kResultBlackWon = "1-0";
inline constexpr std::string_view kResultWhiteWon = "0-1";
inline constexpr std::string_view kResultDraw = "1/2-1/2";
inline constexpr std::string_view kResultOpen = "*";

// "1-0" or "0-1" for a win of winner, as the files of variant count it: a win of the side that
// moves first in its usual game is "1-0" (Black, Top, in English checkers, Pool and the switches;
// White, Bottom, in the others).
std::string_view WinResult(Side winner, Variant variant);
// The side a result names as the winner in the files of variant; nothing for a draw or a game not
// over.
std::optional<Side> ResultWinner(std::string_view result, Variant variant);

// A game as the match keeps it, to be written out.
struct GameRecord {
    std::string event;
    std::string date;  // YYYY.MM.DD
    std::string white;
    std::string black;
    std::string result{kResultOpen};
    PlayRules rules;
    Position start = StartPosition();
    std::vector<Turn> turns;
};

// The game as a PDN text: Event, Site, Date, Round, Black, White and Result ("?" for what is not
// known), then the GameType of a named variant (21 also for the switches of English checkers) or
// our own Rules tag with the three switches, the start as SetUp "1" and its FEN, and the moves in
// the variant's square names, numbered from Black's in English checkers and Pool ("1... 23-18" when
// White begins) and from White's in the others ("1. c3-d4").
std::string WritePdn(const GameRecord& game);

// One game of a PDN text, as written: its tags, and its moves and result as words.
struct PdnGame {
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> moves;
    std::string result{kResultOpen};

    const std::string* Tag(std::string_view name) const;
    // The side the result names as the winner, as the game's GameType counts it; nothing for a draw
    // or a game not over.
    std::optional<Side> Winner() const;
};

// Every game of text, in order, or nothing with the reason in error. Comments in braces, lines
// starting with %, variations in parentheses, move numbers and annotation marks are passed over.
std::optional<std::vector<PdnGame>> SplitPdn(std::string_view text, std::string& error);

// A game played through: where it ended, or where it went wrong.
struct PlayedGame {
    Position start;
    PlayRules rules;
    std::vector<Turn> turns;
    Position end;
    // Empty when every move was legal; else "move N: why" or a reason about the tags.
    std::string error;
};

// Plays game from its start (the FEN tag, else the usual start with the variant's first side to
// move) under the rules its tags give (our Rules tag, or its GameType; English checkers without
// either), stopping at the first move that is unreadable or illegal. With a variant assumed, a game
// without rules tags is played by it, and one whose tags name other rules is an error.
PlayedGame PlayPdn(const PdnGame& game, std::optional<Variant> assumed = std::nullopt);

// Our Rules tag's value for rules, and the rules it names.
std::string RulesTagText(const PlayRules& rules);
std::optional<PlayRules> ParseRulesTag(std::string_view text);

}  // namespace checkers
