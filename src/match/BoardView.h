#pragma once

// What the board shows of the match: the squares' marks and colours, the pieces standing on them,
// and the glides of a move. It holds no rules: the marks come from a Selection, the pieces from the
// match's position, and the match controller says when. Also the two seams between the squares and
// the rules engine: the rules read the tile grid through MatchTileView (the set-up's check), and
// write their diagnostic lines to the device log through RulesToDeviceLog.

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Handles.h"
#include "engine/Picture.h"
#include "match/Tile.h"
#include "match/model/Selection.h"
#include "platform/Log.h"
#include "rules/RulesLog.h"
#include "rules/TileGridView.h"
#include "rules/Types.h"

namespace checkers {

class Engine;
class GameObject;
class Piece;

// Reads Board::_tiles.
class MatchTileView final : public TileGridView {
  public:
    Status SquareStatus(std::int32_t i, std::int32_t j) const override;
    bool HasPiece(std::int32_t i, std::int32_t j) const override;
    bool PieceIsKing(std::int32_t i, std::int32_t j) const override;
};

class RulesToDeviceLog final : public RulesLog {
  public:
    explicit RulesToDeviceLog(Log& log) : log_(log) {}

  private:
    void DoWrite(Level level, std::string_view text) override {
        log_.Write(level == Level::Error ? LogLevel::Error : LogLevel::Warning, text);
    }
    Log& log_;
};

// What a square shows when it carries no mark: a piece that must capture, the last move's tint, or
// the board's own colour.
struct RestMarks {
    std::vector<std::int32_t> mustCapture;  // tile ids
    std::vector<Square> lastMove;
};

class BoardView {
  public:
    // Seconds a piece takes to glide to each landing, and a captured one to fade. Drawing only.
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.3f;

    // The tint of the last move's squares and the mark of a piece that must capture, in the colours
    // of the board theme in use.
    static Color LastMoveColor();
    static Color MustCaptureColor();

    // The engine the squares live in; given when the match controller comes to life.
    void Attach(Engine& engine, Log& log) {
        engine_ = &engine;
        log_ = &log;
    }

    // --- Marks and colours -------------------------------------------------------------------------
    void ChangeColor(std::int32_t i, std::int32_t j, Color color) const;
    // Every square marked with `status` is free again, and every unmarked square takes its rest colour.
    void Unmark(Tile::Status status, const RestMarks& rest) const;
    void PaintRest(const RestMarks& rest) const;
    // The selection's marks: each target with its status (a step's, a capture landing's), and the
    // targets and the picked piece's square in the highlight colour; any other mark goes.
    void ShowSelection(const Selection& selection, const RestMarks& rest) const;
    // Only the capture landings stay marked: a chain goes on.
    void ShowChain(const Selection& selection, const RestMarks& rest) const;

    // --- Pieces ------------------------------------------------------------------------------------
    // A new piece made from `original` on (i, j), for the side `bottom` says; the square takes the
    // side's status. Null when there is no square or no template.
    Piece* Place(const Piece* original, std::int32_t i, std::int32_t j, bool bottom) const;
    // Takes the piece off (i, j), keeping its look for the fade of a capture; false when none stands there.
    bool Remove(std::int32_t i, std::int32_t j);
    // The squares show grid: every piece made anew.
    void ShowPosition(const BoardGrid& grid, const Piece* bottom, const Piece* top);
    // The piece now on `to` glides there from `from`; the piece Remove took last fades out on the
    // `effects` layer where it stood when the step captured.
    void ShowSlide(Square from, Square to, bool crowned, bool captured, GameObject* effects) const;

    // What the square shows when it carries no mark.
    Color RestColor(std::int32_t i, std::int32_t j, const RestMarks& rest) const;

  private:
    Engine* engine_ = nullptr;
    Log* log_ = nullptr;
    // The piece Remove took last, as it looked: a captured one fades out from there.
    struct Removed {
        Square square;
        Picture picture;
        Color color;
    };
    Removed removed_;
};

}  // namespace checkers
