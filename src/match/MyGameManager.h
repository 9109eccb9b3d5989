#pragma once

// The match controller: selection and marks, carrying moves out, the turn change with mandatory
// capture, the end of a match, and the computer's timed turns.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "match/MoveChooser.h"
#include "match/Tile.h"
#include "match/TileGridAdapter.h"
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

    // --- Match state, static ---------------------------------------------------------------------
    static Ref<MyGameManager> instance;
    static std::int32_t lastPieceIdClicked;  // the selected piece's square; 0 before any selection
    static bool lastPieceClickedIsKing;      // the rank a new piece takes in its start step
    static bool mustKill;                    // the person to move must capture
    static bool doubleKill;                  // a capture chain is in progress
    static bool drawgame;                    // the side to move had no move: the match is over

    // --- Selection and marks ---------------------------------------------------------------------
    void CheckMovePositions(std::int32_t myPos);
    bool CheckForAKill(std::int32_t myPos, Color color, bool isKing);
    bool CheckForAMove(std::int32_t myPos, bool isKing, Color color);
    bool CheckForKingMultipleMoves(std::int32_t myPos, Color color);
    // Walks `count` squares from (i, j) along one diagonal: true when a capture lies on it (a piece to
    // take with a free landing beyond it, or a landing already marked). Free squares before the capture
    // are marked Highlight, the landings after it HighlightKill.
    bool CheckMultipleMoves(std::int32_t count, std::int32_t i, std::int32_t j, std::int32_t factorI,
                            std::int32_t factorJ, Color color);
    // Marks the square at the offset with `status` when it is free. True when it was free or is already
    // marked (Highlight or HighlightKill); false off the board or on a piece.
    bool TryToHighlight(std::int32_t i, std::int32_t offsetI, std::int32_t j, std::int32_t offsetJ,
                        Color color, Tile::Status status);
    bool TryToHighlightKill(std::int32_t i, std::int32_t offsetI, std::int32_t j, std::int32_t offsetJ,
                            Color color);
    void HighlightTile(std::int32_t myPos, Color color);
    void ChangeColor(std::int32_t i, std::int32_t j, Color color);
    void CleanHighlights(Tile::Status status);
    // A piece counts as selected while its square is lit: the player sees it so, and a second tap on
    // it takes the selection and its marks away.
    bool IsSelected(std::int32_t myPos) const;
    void Deselect();
    // The hint line's answer to a tap on the board while the computer is to move.
    void SayComputerIsThinking();

    // --- Moves -----------------------------------------------------------------------------------
    void MovePiece(std::int32_t i, std::int32_t j, bool isKing);
    bool RemovePiece(std::int32_t i, std::int32_t j);
    // After a move from (originI, originJ) to `destination`: removes the first opponent piece found
    // between them, from the landing back, and true when it removed one.
    bool CheckKill(std::int32_t originI, std::int32_t originJ, std::int32_t destination);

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

    // --- Computer turns ----------------------------------------------------------------------------
    Routine IAMove();
    Routine onPerformMoves(Movement m, Settings::CurrentTurn s);

    // Off by default, so scripts and tests search inside the routine's step; the window turns it on so
    // that it keeps drawing and taking taps while the computer thinks. Read when a controller comes to
    // life. The search is StoppableBestMove unless a stand-in is given (tests).
    static void SetSearchOnWorkerThread(bool on, MoveSearch search = {});

    static void ResetStatics();

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void CreateChooser();
    // What the computer's search needs to know of the settings, for the side to move.
    static RuleSettings CurrentRules();

    // A capture chain the computer is in the middle of: the landing square of its last capture.
    std::optional<Square> computerChain_;
    MatchTileView tiles_;
    // Shared rather than owned only so the component stays copyable, as every component must be for
    // templates; a copy makes its own chooser when it comes to life.
    std::shared_ptr<MoveChooser> chooser_;
};

}  // namespace checkers
