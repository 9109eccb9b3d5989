#pragma once

// Whole turns in the notation players write: the squares 1 to 32 of a position text (Fen.h), a
// step as 11-15, a capture as 15x24, a capture chain with every landing as 11x18x25.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Fen.h"
#include "rules/Types.h"

namespace checkers {

// The rules a game is played under: the match's three switches, or a named variant, which fixes
// them all (capture is mandatory in every one).
struct PlayRules {
    bool mandatoryCapture = true;
    bool backwardCapture = true;  // men capture backwards too
    bool flyingKings = true;
    Variant variant = Variant::Custom;

    // English checkers: capture mandatory, men capture forwards only, kings one square at a time,
    // by the switches or by name.
    bool English() const {
        return variant == Variant::English ||
               (variant == Variant::Custom && mandatoryCapture && !backwardCapture && !flyingKings);
    }
    bool Named() const { return variant != Variant::Custom; }
    SquareNames Names() const { return SquareNamesOf(variant); }
    RuleSettings Moves() const;

    bool operator==(const PlayRules&) const = default;
};

// One side's whole turn: the square it starts on, then every square it lands on.
struct Turn {
    std::vector<std::int32_t> squares;
    bool capture = false;

    bool operator==(const Turn&) const = default;
};

// The number of square [i, j], 1 to 32, or 0 for a square that is not played on.
std::int32_t SquareNumber(std::int32_t i, std::int32_t j);

// "11-15", "15x24", "11x18x25"; with other names "c3-d4", "c3xe5xg3".
std::string TurnText(const Turn& turn, SquareNames names = SquareNames::kNumbers);

// The names game files give the sides: Bottom is White, Top is Black.
std::string_view ColourName(Side side);

// The turns the side to move may play, each step or capture chain whole: a chain goes on exactly
// when the chain rule of the match says so (a king in every direction, a flying king at a distance),
// so a chain cut short is no turn. A man crowned by a capture ends it; where men capture backwards
// it may instead go on with a man's jump, as a person's chain does. Under a named variant the turns
// are its whole moves, with every choice of landing on the way.
std::vector<Turn> LegalTurns(const Position& position, const PlayRules& rules);

// The position after turn, the other side to move. The turn is trusted to be one of LegalTurns
// (of the custom rules for the form without rules).
Position AfterTurn(const Position& position, const Turn& turn);
Position AfterTurn(const Position& position, const Turn& turn, const PlayRules& rules);

// The turn that text names among LegalTurns, or nothing with the reason in error. A capture may
// leave out landings ("11x25" for 11x18x25) as long as only one chain fits. The squares are read
// in the names of the rules' variant.
std::optional<Turn> ReadTurn(std::string_view text, const Position& position, const PlayRules& rules,
                             std::string& error);

}  // namespace checkers
