#pragma once

// The board in words, for a screen reader: what stands on each square, in the square names of the
// move list, with the sides named as game files name them (Bottom is White), in the game's language.

#include <string>

namespace checkers {

class GameObject;

// "22, white man", "18, empty, move here", "9, black king, selected", "light square" (a square in the
// names of the game played, as the move list writes them); empty for what is no square of the board.
std::string SquareWords(const GameObject& object);

}  // namespace checkers
