// The record of the match: each step as it is made (its sounds and glide), taking moves back, and a
// position set up.

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "ui/UIManagerGame.h"

namespace checkers {

namespace {

Side ToSide(Settings::CurrentTurn turn) {
    return static_cast<Side>(turn);
}

bool IsHuman(Side side) {
    return (side == Side::PlayerBottom ? Settings::_PlayerBottom : Settings::_PlayerTop) ==
           Settings::WhoIsPlaying::Human;
}

}  // namespace

// --- Turns as they are made ----------------------------------------------------------------------

void MyGameManager::StepMade(Square from, Square to, const std::vector<MatchEvent>& events) {
    bool captured = false;
    bool crowned = false;
    for (const MatchEvent& event : events) {
        captured = captured || event.kind == MatchEvent::Kind::Captured;
        crowned = crowned || event.kind == MatchEvent::Kind::Crowned;
    }
    // The marks of the pieces that had to capture go with the first step.
    capturers_.clear();
    if (captured && _captureSound)
        _captureSound->Play();
    if (crowned && _crownSound)
        _crownSound->Play();
    view_.ShowSlide(from, to, crowned, captured, _effects.get());
    PaintRestColors();
    RefreshUndo();
}

const std::vector<Square>& MyGameManager::LastMoveSquares() const {
    const TurnMove& underWay = match_.TurnUnderWay();
    return underWay.path.empty() ? match_.History().Current().move.path : underWay.path;
}

// --- Taking moves back -------------------------------------------------------------------------

std::optional<std::size_t> MyGameManager::UndoTarget() const {
    // Online a hop is the server's once made: nothing is taken back.
    if (ended_ || drawgame || online_)
        return std::nullopt;
    const bool bottomHuman = IsHuman(Side::PlayerBottom);
    const bool topHuman = IsHuman(Side::PlayerTop);
    if (!bottomHuman && !topHuman)
        return std::nullopt;
    const MatchHistory& history = match_.History();
    // A person's chain under way goes back to where it started.
    if (!match_.TurnUnderWay().path.empty() && IsHuman(ToSide(Settings::_CurrentTurn)))
        return history.Turns();
    if (bottomHuman && topHuman) {
        if (history.Turns() == 0)
            return std::nullopt;
        return history.Turns() - 1;
    }
    // Against the computer: before the person's last move, whatever the computer has done or begun
    // since. Entry k's move was made by the side to move at entry k - 1.
    for (std::size_t k = history.Turns(); k >= 1; --k) {
        if (IsHuman(history.At(k - 1).position.toMove))
            return k - 1;
    }
    return std::nullopt;
}

bool MyGameManager::CanUndo() const {
    return UndoTarget().has_value();
}

void MyGameManager::UndoMove() {
    const std::optional<std::size_t> target = UndoTarget();
    if (!target) {
        log().Plain("No move to take back");
        return;
    }
    CancelTurn();
    match_.TakeBackTo(*target);
    PlacePosition(match_.Position());
    Settings::_CurrentTurn = static_cast<Settings::CurrentTurn>(match_.ToMove());
    log().Plain("Move taken back");
    BeginTurn();
}

void MyGameManager::SetUpPosition(const BoardGrid& grid, Side toMove) {
    CancelTurn();
    ended_ = false;
    match_.SetRules(SwitchesInForce());
    match_.Reset(grid, toMove);
    PlacePosition(match_.Position());
    // As if the other side had just moved there: a side left with no piece has lost.
    Settings::_CurrentTurn = static_cast<Settings::CurrentTurn>(BoardTemplate::Opposite(toMove));
    ChangeTurn();
}

void MyGameManager::CancelTurn() {
    StopRoutines();
    chooser_->Drop();
    route_.clear();
    selection_.Clear();
    capturers_.clear();
    doubleKill = false;
    mustKill = false;
    drawgame = false;
    lastPieceClickedIsKing = false;
}

void MyGameManager::PlacePosition(const BoardGrid& grid) {
    view_.ShowPosition(grid, pieceBottom.get(), pieceTop.get());
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
}

void MyGameManager::RefreshUndo() {
    if (GameObject* button = _undoButton.get())
        button->SetActive(CanUndo());
    if (GameObject* button = _resignButton.get())
        button->SetActive(CanResign());
    if (GameObject* button = _hintButton.get())
        button->SetActive(CanHint());
}

}  // namespace checkers
