#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Picture.h"

namespace checkers {

// A piece standing on a square: the first child of that square's object. Its object carries the tag of
// its side ("PieceBottom" or "PieceTop") and an Image that shows the man or the king picture.
class Piece : public Component<Piece> {
  public:
    static constexpr const char* kBottomTag = "PieceBottom";
    static constexpr const char* kTopTag = "PieceTop";
    static constexpr const char* kDeadTag = "DeadPiece";

    std::int32_t myPosition = 0;  // tile id of its square
    Picture myKing;
    Picture myNormalPiece;
    bool isKing = false;

    // A tap on the piece: marks its targets when its side is to move and played by a person. Answered
    // by the match controller (MyGameManagerMoves.cpp).
    void FindMove();
    // Gives a piece template the pictures of the piece theme in use.
    static void GiveTheme(const Ref<Piece>& piece, const Picture& king, const Picture& man);
    // Crowns the piece when it stands on its crowning row, and shows the matching picture.
    void CheckForKings();
    // A piece placed with its rank known (a position set up or taken back): a king keeps it in its
    // start step, a man is crowned there only on its crowning row.
    void TakeRank(bool king);
    // The rank the match gives the piece, kept as it is in its start step: under a named game a man
    // may stand on its crowning row in the middle of a capture and stay a man.
    void KeepRank(bool king);

  protected:
    // Crowns a man where it stands.
    void OnStart() override;

  private:
    void ShowPicture();
    bool rankKept_ = false;
};

}  // namespace checkers
