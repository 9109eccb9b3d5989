#pragma once

// What a screen reader says of the game, in the game's language: the board's squares ("22, white
// man"), each move as it is made ("White 22-18", "Black takes 15x22", "Crowned"), the result, and the
// controls that show a picture and no words (the sound, the shop, the close cross).

#include <string>
#include <string_view>

#include "texts/Language.h"

namespace checkers {

struct ReaderTexts {
    // --- The squares: "22, white man", "22, white man, selected", "18, empty, move here" -----------
    std::string whiteMan;
    std::string whiteKing;
    std::string blackMan;
    std::string blackKing;
    std::string manSelected;  // after the man's words, as their gender has it
    std::string kingSelected;
    std::string empty;
    std::string moveHere;
    std::string lightSquare;
    // --- The moves: the side, then "takes" before a capture, then the squares ("White 22-18") -----
    std::string white;
    std::string black;
    std::string takes;
    std::string crowned;
    // --- The result ---------------------------------------------------------------------------------
    std::string whiteWins;
    std::string blackWins;
    std::string draw;
};

const ReaderTexts& ReaderTextsIn(Language language);

// The game's words for a control by its own name ("PolicyNext", "_lockBoard2": a control whose picture
// or sign says nothing to a screen reader) or by the name of the picture it shows ("sound-on",
// "board-preview-3"); a number in the name goes into the words ("Board 3"). Empty for other names.
std::string ControlWords(Language language, std::string_view name);

}  // namespace checkers
