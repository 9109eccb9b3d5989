#pragma once

// What the end panel says under the winner, and how the match screen names the player of a side: in
// the device's language, from the players in Settings.

#include <optional>
#include <string>

#include "rules/Types.h"
#include "settings/Settings.h"
#include "texts/OnlineTexts.h"

namespace checkers {

// How a match ended.
enum class HowItEnded {
    Won,         // the loser has no piece left, or cannot move
    Resigned,    // the loser gave up
    Repetition,  // drawn: the same position for the third time
    QuietTurns,  // drawn: 80 turns without a capture or a man moving
    DrawAgreed,  // online: drawn, the offer accepted
    Abandoned,   // online: the loser's seat was gone too long
};

// What happened to the person: "You won against Master", "You lost against Hard"; between two people
// (or two computers) who won; for a draw, why. `winner` is empty for a draw.
std::string OutcomeLine(std::optional<Settings::CurrentTurn> winner, HowItEnded how);

// Online, from the side of the person here (`mine`): the end panel's big line (won, lost, drawn) and
// the line under it (who resigned, who was gone, a draw agreed or reached).
struct EndLines {
    std::string winner;
    std::string outcome;
};
EndLines OnlineEndLines(std::optional<Side> winner, Side mine, HowItEnded how, const OnlineTexts& texts);

// Who plays the side: "You" against the computer, the computer's level, or each of two people.
std::string PlayerName(Settings::CurrentTurn side);

}  // namespace checkers
