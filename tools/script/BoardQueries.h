#pragma once

// The match as a script reads it: the tile grid, the pieces on it and the side to move.

#include <string>
#include <vector>

namespace checkers {

class GameObject;

// The tile grid as 8 lines of 8 entries separated by single blanks: `x` light square, `.` free,
// `b`/`t` a Bottom/Top man, `B`/`T` a Bottom/Top king, `h` a Highlight mark, `k` a HighlightKill mark.
// Empty when no board is built (the menu is shown).
std::vector<std::string> BoardLines();

// What the squares' colours show, 8 lines of 8 entries like BoardLines: `x` light square, `.` the
// board's own colour, `s` the selection colour, `l` the last move's tint, `c` a piece that must
// capture, `r` a piece about to be captured by the computer, `?` any other colour.
std::vector<std::string> ColorLines();

// The piece object on square [row, column] (1 to 8 each), or null.
GameObject* PieceOn(int row, int column);

// "PlayerBottom" or "PlayerTop": the side to move.
std::string SideToMove();

}  // namespace checkers
