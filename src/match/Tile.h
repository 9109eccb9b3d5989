#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace checkers {

class Piece;

// One square of the board. Dark squares are played on; light ones stay Unused for the whole match.
class Tile : public Component<Tile> {
  public:
    enum class Status : std::int32_t {
        Free = 0,           // dark square, empty
        PieceBottom = 1,    // holds a Bottom piece
        PieceTop = 2,       // holds a Top piece
        Highlight = 3,      // empty, marked as a step or slide target
        HighlightKill = 4,  // empty, marked as a capture landing
        Died = 5,           // never set; a clean-up repaints it and leaves its status
        Unused = 6,         // light square
    };

    std::int32_t id = 0;  // 10 x row + column
    Status status = Status::Free;
    // Declared only, under their given names: nothing reads or writes them (the pieces a move makes
    // come from the board's and the controller's templates).
    Ref<Piece> pieceBottom;
    Ref<Piece> pieceTop;

    // A tap on the square: carries out the selected piece's move when the square is marked. Answered
    // by the match controller (MyGameManagerMoves.cpp): a square holds no rules.
    void CheckMove();
};

}  // namespace checkers
