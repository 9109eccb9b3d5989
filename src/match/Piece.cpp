/*
 * Keeps a piece's rank and its picture in step: each method that sets isKing ends by showing the
 * matching picture. KeepRank has to come before the start step, where OnStart would otherwise
 * crown a man by its row.
 */
#include "match/Piece.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "match/MyUtils.h"

namespace checkers {

void Piece::OnStart() {
    // A king keeps the rank it was placed with; a man is crowned on its crowning row.
    if (!isKing && !rankKept_)
        CheckForKings();
}

void Piece::CheckForKings() {
    const std::string& tag = object().tag();
    const std::int32_t row = MyUtils::evalI(myPosition);
    // Sets the rank both ways: a king off its crowning row would become a man.
    if (tag == kTopTag)
        isKing = row == 8;
    else if (tag == kBottomTag)
        isKing = row == 1;
    else
        return;
    ShowPicture();
}

void Piece::KeepRank(bool king) {
    rankKept_ = true;
    TakeRank(king);
}

void Piece::TakeRank(bool king) {
    isKing = king;
    ShowPicture();
}

void Piece::GiveTheme(const Ref<Piece>& piece, const Picture& king, const Picture& man) {
    if (Piece* p = piece.get()) {
        p->myKing = king;
        p->myNormalPiece = man;
    }
}

void Piece::ShowPicture() {
    if (Image* image = object().GetComponent<Image>())
        image->picture = isKing ? myKing : myNormalPiece;
}

}  // namespace checkers
