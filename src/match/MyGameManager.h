#pragma once

// The match controller: selection and marks, carrying moves out, the turn change with mandatory
// capture, the end of a match, and the computer's timed turns.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handles.h"
#include "engine/Picture.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "match/BoardView.h"
#include "match/MatchOutcome.h"
#include "match/MatchRecord.h"
#include "match/MoveChooser.h"
#include "match/Tile.h"
#include "match/model/Match.h"
#include "match/model/Selection.h"
#include "rules/BoardTemplate.h"
#include "rules/MatchHistory.h"
#include "rules/Movement.h"
#include "settings/Settings.h"

namespace checkers {

class Piece;

class MyGameManager : public Component<MyGameManager> {
  public:
    // --- Filled by the layout ------------------------------------------------------------------------
    Ref<SoundSource> _checkerSound;  // played for every piece a move places
    Ref<Piece> pieceBottom;          // templates of the pieces a move creates
    Ref<Piece> pieceTop;
    // The other sounds of a match: a capture and a crowning (heard with the move's), and its end.
    Ref<SoundSource> _captureSound;
    Ref<SoundSource> _crownSound;
    Ref<SoundSource> _winSound;   // a side won, and no person playing lost
    Ref<SoundSource> _lossSound;  // the one person playing the computer lost
    Ref<SoundSource> _drawSound;
    // The UndoMove control: shown only while there is a move that a person may take back.
    ObjectRef _undoButton;
    // The controls that give the match up and ask for a hint: shown only while each can be used.
    ObjectRef _resignButton;
    ObjectRef _hintButton;
    // A layer over the board, the size of the screen, where captured pieces fade out.
    ObjectRef _effects;

    // Seconds a piece takes to glide to each landing, and a captured one to fade. Drawing only.
    static constexpr float kSlideSeconds = BoardView::kSlideSeconds;
    static constexpr float kFadeSeconds = BoardView::kFadeSeconds;

    // --- Match state, static ---------------------------------------------------------------------
    static Ref<MyGameManager> instance;
    static std::int32_t lastPieceIdClicked;  // the selected piece's square; 0 before any selection
    static bool lastPieceClickedIsKing;      // the rank a new piece takes in its start step
    static bool mustKill;                    // the person to move must capture
    static bool doubleKill;                  // a capture chain is in progress
    static bool drawgame;                    // the side to move had no move: the match is over
    // A saved match to go on with: the next match scene starts from it instead of the usual start.
    static std::optional<MatchRecord> resumeMatch;

    // --- Selection and marks: a person's pick, read from the match's legal hops --------------------
    // A person picked the piece on myPos: its targets are marked, and its own square lit.
    void CheckMovePositions(std::int32_t myPos);
    // A piece counts as selected while it is the person's pick: a second tap on it takes the
    // selection and its marks away.
    bool IsSelected(std::int32_t myPos) const;
    void Deselect();
    // After a person's capture that landed on myPos: whether the chain goes on; if so only its
    // landings are marked, and its own square lit.
    bool MarkFurtherCapture(std::int32_t myPos);
    // Whether the match ended with the side to move blocked (no square can be played any more).
    bool Blocked() const { return drawgame; }
    void HighlightTile(std::int32_t myPos, Color color);
    void ChangeColor(std::int32_t i, std::int32_t j, Color color);
    // Every square marked `status` is free again; every unmarked square shows its rest colour.
    void CleanHighlights(Tile::Status status);
    // The hint line's answer to a tap on the board while the computer is to move.
    void SayComputerIsThinking();

    // --- Moves -----------------------------------------------------------------------------------
    // A person tapped a marked square: the picked piece makes the hop that lands there.
    void MoveSelectedPieceTo(std::int32_t destination);
    // A new piece of the side to move on (i, j), of rank isKing; every mark goes.
    void MovePiece(std::int32_t i, std::int32_t j, bool isKing);
    bool RemovePiece(std::int32_t i, std::int32_t j);
    // Takes off the pieces a hop captured, as the match's events name them (a named game's whole
    // capture lifts them all at its last hop): true when it removed one.
    bool CheckKill(const std::vector<MatchEvent>& events);
    // Under a named game the piece on `at` takes the rank the match gives it, which its start step
    // keeps.
    void KeepMatchRank(Square at);
    // A step of the turn under way, played in the match, is made on the board: its sounds, its glide,
    // the colours.
    void StepMade(Square from, Square to, const std::vector<MatchEvent>& events);
    // The record has changed (a turn begins, or a chain goes on): the match is kept to go on with,
    // and the move list shows it.
    void RecordChanged();

    // --- Turns -----------------------------------------------------------------------------------
    void ChangeTurn();
    // True when one side has no piece left; then the end panel is shown with the winner (and the prize
    // paid).
    bool CheckWin();
    bool CheckForMustKill();
    // True when the side to move can still move or capture; when it cannot, the turn change ends the
    // match.
    bool CheckPlayerDraw();
    Routine CallDrawEnding();

    // --- The record of the match, taking moves back ------------------------------------------------
    // Every complete move of the match and the position it left (see MatchHistory).
    const MatchHistory& History() const { return match_.History(); }
    // The match itself: position, side to move, chain under way, record, result.
    const Match& CurrentMatch() const { return match_; }
    // The match as a record in the 1-32 notation, from the start of the history: what the move list
    // shows, what Save game writes and what is kept between runs. A chain under way comes last.
    MatchRecord Record() const;
    // "1-0", "0-1", "1/2-1/2", or "*" while the match goes on.
    const std::string& Result() const { return result_; }
    // Against the computer: the person's last move and the computer's reply to it (or its move under
    // way), so the person is to move as before their move. Between two people: the last move. A
    // capture chain is one move, and one under way goes back to where it started. A computer's move
    // pending is dropped and its search stopped. Nothing when there is nothing to take back.
    void UndoMove();
    // Whether UndoMove would take something back: never between two computers, before the first
    // move, or once the match is over.
    bool CanUndo() const;
    // Whether the match has ended: won, drawn, or a side blocked (its end panel may still be due).
    bool MatchOver() const { return ended_ || drawgame; }
    // A move made and the match not over: leaving now would lose something.
    bool MatchUnderWay() const {
        // Online, leaving before the first move gives the match up too.
        return !MatchOver() &&
               (online_ || match_.History().Turns() > 0 || !match_.TurnUnderWay().path.empty());
    }
    // Puts grid on the board with toMove to move, as if the match had reached it by the other side's
    // move (a side left with no piece has lost), and starts the record of the match from there. A
    // computer's move pending is dropped.
    void SetUpPosition(const BoardGrid& grid, Side toMove);
    // The squares of the last move (its start and each landing), tinted until the next move.
    const std::vector<Square>& LastMoveSquares() const;
    // The squares of the pieces that must capture, marked from the start of a person's turn.
    const std::vector<std::int32_t>& MustCapturePieces() const { return capturers_; }
    // The tint of the last move's squares and the mark of a piece that must capture, in the
    // colours of the board theme in use.
    static Color LastMoveColor() { return BoardView::LastMoveColor(); }
    static Color MustCaptureColor() { return BoardView::MustCaptureColor(); }

    // --- Giving up, a hint, a tap that does nothing -------------------------------------------------
    // The person gives the match up (against the computer, the person; between two people, the side
    // to move): it ends as that side's loss, with the prize and the statistics of a loss.
    void Resign();
    // Whether a person plays and the match is not over.
    bool CanResign() const;
    // Against the computer, on the person's turn: the move the Hard level would play is shown on its
    // squares for kHintSeconds, and not played.
    void ShowHint();
    bool CanHint() const;
    static constexpr float kHintSeconds = 1.5f;
    static Color HintColor();
    // A tap that cannot be played (an opponent's piece, a piece that cannot move now, a square that is
    // no target): a piece shakes, an empty square flashes, for kRefusedSeconds, beside what the hint
    // line says.
    void RefuseTap(std::int32_t square);
    static constexpr float kRefusedSeconds = 0.3f;
    static constexpr float kShakeUnits = 28.0f;
    static Color RefusedColor();
    // Whether any square is marked as a target of the selection.
    bool AnyTargetMarked() const;

    // --- A match with a friend elsewhere (OnlinePlay) ------------------------------------------------
    // The person here plays one side, the friend the other; the friend's hops come from the server and
    // glide as the computer's do; the server referees and ends the match.
    bool Online() const { return online_; }
    // Whether a person on this device plays side: online, only their own side.
    bool PlayedHere(Settings::CurrentTurn side) const;
    // A draw offered to the friend, while the match goes on and no offer is pending.
    void OfferDraw();
    bool CanOfferDraw() const;
    // The answer to the friend's offer.
    void AnswerDraw(bool accept);
    // After the end: another match with the same friend, the sides swapped, once both ask.
    void AskRematch();
    // The match is left for the menu: online, a match under way is given up.
    void LeavingMatch();
    // How long "Connected again" stays on the status line.
    static constexpr float kBackSeconds = 3.0f;

    // --- Computer turns ----------------------------------------------------------------------------
    Routine IAMove();
    Routine onPerformMoves(Movement m, Settings::CurrentTurn s);

    // The search a controller that comes to life makes its chooser with: StoppableBestMove, or a
    // stand-in a test gives. Whether it runs on a worker thread is the platform's searchOnWorker.
    static void UseSearch(MoveSearch search);
    // A front end's own chooser (the page's search worker) for every controller that comes to life
    // from now on, over the platform's thread switch; empty again for the choosers above.
    using ChooserMaker = std::function<std::unique_ptr<MoveChooser>(ChooserParts)>;
    static void SetChooserMaker(ChooserMaker maker);

    static void ResetStatics();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

  private:
    void CreateChooser();
    // What the computer's search needs to know of the settings, for the side to move.
    static RuleSettings CurrentRules();
    // The switches of the menu, as the match plays by them.
    static MatchRules SwitchesInForce();
    // The side to move starts its turn: turn icon, a draw, mandatory capture, its hint and marks, a
    // side that cannot move, the computer's move.
    void BeginTurn();
    // The end of the match with the end panel's text, won by winner or drawn: the sound fits the
    // outcome, and the person's record against the computer counts it.
    void EndMatch(const std::string& text, const SoundSource* sound,
                  std::optional<Settings::CurrentTurn> winner, HowItEnded how);
    void PlacePosition(const BoardGrid& grid);
    void RefreshUndo();
    // Takes up a saved match where it was left: its history played again, a chain under way, the
    // computer thinking again.
    void Resume(const MatchRecord& saved);
    // The entry of the record UndoMove goes back to, or nothing to take back.
    std::optional<std::size_t> UndoTarget() const;
    // What the squares show when unmarked: the pieces that must capture, the last move.
    RestMarks Rest() const { return {capturers_, LastMoveSquares()}; }
    // What the unmarked square (i, j) shows.
    Color RestColor(std::int32_t i, std::int32_t j) const { return view_.RestColor(i, j, Rest()); }
    // Repaints every square that holds no mark in its rest colour.
    void PaintRestColors();
    // Drops the turn under way: the computer's pending move (its routines and its search), the steps
    // of a chain, the turn's flags and marks.
    void CancelTurn();
    // The squares a hint or a refused tap tinted get their colour back, unless marked meanwhile.
    Routine RestoreTint(std::vector<Square> squares, float seconds);

    // An online match: its start from the session's match, what the session heard, the friend's hop on
    // the board, the server's end, the status line and the online controls.
    void StartOnline();
    void OnlineChanged();
    void FriendMoved(const std::vector<MatchEvent>& events);
    // The board shows the session's match again, when the two ever differ.
    void FollowSession();
    void EndOnline();
    void ShowOnline();
    Routine ClearBackLine();

    // The position and the record of the match; the squares show it.
    Match match_{BoardTemplate::ClearBoard(), Side::PlayerBottom};
    std::vector<std::int32_t> capturers_;
    // The landings left of the whole capture the computer chose under a named game.
    std::vector<Square> route_;
    bool ended_ = false;
    std::string result_{kResultOpen};
    // The piece a person picked and its targets.
    Selection selection_;
    // What the squares show of the match.
    BoardView view_;
    MatchTileView tiles_;
    // Shared rather than owned only so the component stays copyable, as every component must be for
    // templates; a copy makes its own chooser when it comes to life.
    std::shared_ptr<MoveChooser> chooser_;
    // Online: the match played here is the session's; its game number (a rematch is the next); whether
    // the link was up when last seen and whether it dropped since, for the status line.
    bool online_ = false;
    std::int32_t onlineGame_ = 0;
    bool linkWasUp_ = true;
    bool sayBack_ = false;
    // The end was shown before this screen opened (its prize paid then): shown again, not paid again.
    bool endSeenBefore_ = false;
};

}  // namespace checkers
