// A person's taps, pick and move, and the placing and removing of pieces that every move uses. What
// may be picked and where it may go is the match's own list; the board only shows it. The taps on a
// piece and on a square (Piece::FindMove, Tile::CheckMove) are answered here, by the controller, so
// the pieces and squares know nothing of it.

#include <string>

#include "engine/Engine.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "match/OnlinePlay.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "rules/BoardTemplate.h"
#include "settings/Settings.h"

namespace checkers {

namespace {

Square SquareOfId(std::int32_t id) {
    return {MyUtils::evalI(id), MyUtils::evalJ(id)};
}

}  // namespace

// --- Taps: the squares and pieces hand them to the match controller --------------------------------

void Piece::FindMove() {
    if (MyGameManager::doubleKill)
        return;
    MyGameManager* game = MyGameManager::instance.get();
    const std::string& tag = object().tag();
    // Online the person here moves only their own side's pieces.
    const bool here = game == nullptr || game->PlayedHere(Settings::_CurrentTurn);
    const bool bottomMayMove = tag == kBottomTag &&
                               Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom &&
                               Settings::_PlayerBottom == Settings::WhoIsPlaying::Human && here;
    const bool topMayMove = tag == kTopTag && Settings::_CurrentTurn == Settings::CurrentTurn::PlayerTop &&
                            Settings::_PlayerTop == Settings::WhoIsPlaying::Human && here;
    if (!bottomMayMove && !topMayMove) {
        log().Plain("Its not your turn!");
        if (game != nullptr && !MyUtils::isCurrentlyPlayerHuman())
            game->SayComputerIsThinking();
        else if (game != nullptr)
            game->RefuseTap(myPosition);  // the opponent's piece, on a person's turn
        return;
    }
    if (game == nullptr) {
        log().Error("A piece was tapped with no match controller");
        return;
    }
    if (game->IsSelected(myPosition)) {
        game->Deselect();
        return;
    }
    MyGameManager::lastPieceIdClicked = myPosition;
    MyGameManager::lastPieceClickedIsKing = isKing;
    game->CheckMovePositions(myPosition);
    // A piece that cannot move now (blocked, or another must capture) says so on its square.
    if (!game->AnyTargetMarked())
        game->RefuseTap(myPosition);
}

void Tile::CheckMove() {
    MyGameManager* game = MyGameManager::instance.get();
    if (game != nullptr && game->Blocked())
        return;
    if (status != Status::Highlight && status != Status::HighlightKill) {
        if (game != nullptr && !MyUtils::isCurrentlyPlayerHuman())
            game->SayComputerIsThinking();
        else if (game != nullptr)
            game->RefuseTap(id);  // no target of a selection: nothing to play here
        return;
    }
    if (game == nullptr) {
        log().Error("A square was tapped with no match controller");
        return;
    }
    game->MoveSelectedPieceTo(id);
}

// --- The pick and its marks ----------------------------------------------------------------------

void MyGameManager::CheckMovePositions(std::int32_t myPos) {
    selection_.Pick(match_, SquareOfId(myPos));
    view_.ShowSelection(selection_, Rest());
}

bool MyGameManager::IsSelected(std::int32_t myPos) const {
    return selection_.IsPicked(SquareOfId(myPos));
}

void MyGameManager::Deselect() {
    selection_.Clear();
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
}

bool MyGameManager::MarkFurtherCapture(std::int32_t myPos) {
    const std::optional<Square> chain = match_.Chain();
    if (!chain || *chain != SquareOfId(myPos))
        return false;
    // Only the landings are lit, and the piece that must capture again on its own square.
    selection_.Pick(match_, *chain);
    view_.ShowSelection(selection_, Rest());
    return true;
}

void MyGameManager::HighlightTile(std::int32_t myPos, Color color) {
    ChangeColor(MyUtils::evalI(myPos), MyUtils::evalJ(myPos), color);
}

void MyGameManager::ChangeColor(std::int32_t i, std::int32_t j, Color color) {
    view_.ChangeColor(i, j, color);
}

void MyGameManager::CleanHighlights(Tile::Status status) {
    view_.Unmark(status, Rest());
}

void MyGameManager::PaintRestColors() {
    view_.PaintRest(Rest());
}

// --- Moves -----------------------------------------------------------------------------------------

void MyGameManager::MoveSelectedPieceTo(std::int32_t d) {
    log().Warning("lastpiececlicked:" + std::to_string(lastPieceIdClicked));
    const std::optional<Square> picked = selection_.Picked();
    const Square to = SquareOfId(d);
    const Selection::Target* target = selection_.TargetOn(to);
    if (!picked || target == nullptr)
        return;
    const Square from = *picked;
    const Piece* piece = Board::PieceAt(from.i, from.j);
    if (piece == nullptr)
        return;
    const bool k = piece->isKing;
    // Online the session takes the hop first (it sends it to the server); the board's match follows.
    OnlineSession* session = online_ ? OnlinePlay::Session() : nullptr;
    if (online_ && (session == nullptr || !session->PlayHop(from, to))) {
        log().Warning("The hop cannot be played online now");
        return;
    }
    const std::vector<MatchEvent> events = match_.Apply(target->hop, ChainRule::CrownedManGoesOn);
    if (events.empty()) {
        log().Error("The match did not take a hop its own list offered");
        return;
    }
    MovePiece(to.i, to.j, k);
    RemovePiece(from.i, from.j);
    KeepMatchRank(to);
    const bool captured = CheckKill(events);
    StepMade(from, to, events);
    // Under a named game the pieces a capture takes are lifted only at its end: the chain says
    // whether it goes on.
    if (captured || match_.Chain()) {
        lastPieceIdClicked = d;
        lastPieceClickedIsKing = k;
        if (MarkFurtherCapture(d)) {
            doubleKill = true;
            mustKill = true;
            RecordChanged();
            return;
        }
        doubleKill = false;
    }
    CleanHighlights(Tile::Status::Highlight);
    ChangeTurn();
    if (online_)
        ShowOnline();
}

void MyGameManager::MovePiece(std::int32_t i, std::int32_t j, bool isKing) {
    lastPieceClickedIsKing = isKing;
    if (const SoundSource* sound = _checkerSound.get())
        sound->Play();
    const bool bottom = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom;
    Piece* placed = view_.Place((bottom ? pieceBottom : pieceTop).get(), i, j, bottom);
    if (placed == nullptr) {
        log().Error("A move has no piece template or no square to land on");
        return;
    }
    // A king stays a king; a man is crowned by its start step when it landed on its crowning row.
    if (isKing)
        placed->TakeRank(true);
    selection_.Clear();
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
}

bool MyGameManager::RemovePiece(std::int32_t i, std::int32_t j) {
    return view_.Remove(i, j);
}

bool MyGameManager::CheckKill(const std::vector<MatchEvent>& events) {
    bool removed = false;
    for (const MatchEvent& event : events) {
        if (event.kind == MatchEvent::Kind::Captured && RemovePiece(event.at.i, event.at.j)) {
            log().Warning("I destroyed piece at position " + std::to_string(event.at.i * 10 + event.at.j));
            removed = true;
        }
    }
    return removed;
}

void MyGameManager::KeepMatchRank(Square at) {
    if (!match_.Rules().moves.Named())
        return;
    if (Piece* piece = Board::PieceAt(at.i, at.j))
        piece->KeepRank(BoardTemplate::IsCrowned(match_.Position()[at.i][at.j]));
}

}  // namespace checkers
