// The match as a record in the 1-32 notation: the move list, what Save game writes, and the match
// kept between runs and taken up again.

#include <string>

#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "ui/UIManagerGame.h"

namespace checkers {

namespace {

TurnMove PathOf(const Turn& turn) {
    TurnMove move;
    for (const std::int32_t n : turn.squares) {
        const SquareAt at = SquareOf(n);
        move.path.push_back(Square{at.i, at.j});
    }
    return move;
}

// Plays the steps of path into record; the last one ends the turn when whole.
bool Replay(MatchRecord& record, const std::vector<Square>& path, bool whole) {
    // A turn of more than one hop is a capture; a single hop is one when it jumps a piece where the
    // turn began (later hops of a named game's capture may be a man's crowned on the way).
    const bool capture =
        path.size() > 2 || (path.size() == 2 && Movement(path[0].i, path[0].j, path[1].i, path[1].j, false)
                                                    .IsKill(record.now.grid, record.now.toMove));
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const Square a = path[k];
        const Square b = path[k + 1];
        const bool goesOn = !whole || k + 2 < path.size();
        if (!record.Step(SquareNumber(a.i, a.j), SquareNumber(b.i, b.j), capture, goesOn))
            return false;
    }
    return true;
}

}  // namespace

MatchRecord MyGameManager::Record() const {
    MatchRecord record = MatchRecord::FromSettings();
    const MatchHistory& history = match_.History();
    for (std::size_t n = 0; n <= history.Turns(); ++n) {
        const MatchHistory::Entry& entry = history.At(n);
        // A position set up without its move starts the record again there.
        if (n == 0 || entry.move.path.empty()) {
            record.start = {history.GridAt(n), entry.position.toMove};
            record.now = record.start;
            record.turns.clear();
            continue;
        }
        if (!Replay(record, entry.move.path, true)) {
            log().Error("The record of the match lost track of it at move " + std::to_string(n));
            return record;
        }
    }
    if (!Replay(record, match_.TurnUnderWay().path, false))
        log().Error("The record of the match lost track of the chain under way");
    return record;
}

void MyGameManager::RecordChanged() {
    const MatchRecord record = Record();
    // An online match is the server's to keep; the one kept here stays for its own Continue.
    if (MatchStore* matches = platform().matches; matches != nullptr && !online_)
        matches->Save(record.Save());
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        screen->ShowMoves(record.MoveLines());
}

void MyGameManager::Resume(const MatchRecord& saved) {
    PlacePosition(saved.now.grid);
    // The history the draw rules count on, played again from the start.
    MatchHistory history(saved.start.grid, saved.start.toMove, SwitchesInForce().moves.variant);
    Position at = saved.start;
    for (const Turn& turn : saved.turns) {
        at = AfterTurn(at, turn, saved.rules);
        history.Record(at.grid, at.toMove, PathOf(turn));
    }
    const TurnMove underWay = saved.chain.squares.empty() ? TurnMove{} : PathOf(saved.chain);
    match_.SetRules(SwitchesInForce());
    match_.Restore(history, saved.now.grid, saved.now.toMove, underWay);
    log().Plain("Match taken up again after " + std::to_string(saved.turns.size()) + " moves");
    if (underWay.path.empty()) {
        BeginTurn();
        return;
    }
    // In the middle of a chain: the same piece captures again.
    RecordChanged();
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        screen->UpdateTurnIcon();
    const Square chainAt = underWay.path.back();
    if (!MyUtils::isCurrentlyPlayerHuman()) {
        RefreshUndo();
        StartRoutine(IAMove());
        return;
    }
    const std::int32_t id = chainAt.i * 10 + chainAt.j;
    lastPieceIdClicked = id;
    lastPieceClickedIsKing = false;
    const bool further = MarkFurtherCapture(id);
    doubleKill = further;
    mustKill = further;
    RefreshUndo();
}

}  // namespace checkers
