#pragma once

#include <cstdint>

#include "rules/Types.h"

namespace checkers {

// Read-only look at the match's square objects, for copying them into a board grid. Rows and
// columns are 1 to 8.
class TileGridView {
  public:
    // What a square's status says, as far as the rules care: light squares, marked squares and
    // anything else all read as Other.
    enum class Status { Free, PieceBottom, PieceTop, Other };

    virtual ~TileGridView() = default;

    virtual Status SquareStatus(std::int32_t i, std::int32_t j) const = 0;
    // Whether the square object has a piece object under it.
    virtual bool HasPiece(std::int32_t i, std::int32_t j) const = 0;
    // Whether that first piece object is a king; asked only when HasPiece holds.
    virtual bool PieceIsKing(std::int32_t i, std::int32_t j) const = 0;
};

// A view over a board grid, for tools, tests and benchmarks that have no match: -1 reads as Other,
// every piece value as a square with its piece.
class GridTileView final : public TileGridView {
  public:
    explicit GridTileView(const BoardGrid& grid) : grid_(grid) {}

    Status SquareStatus(std::int32_t i, std::int32_t j) const override;
    bool HasPiece(std::int32_t i, std::int32_t j) const override { return grid_[i][j] >= 1; }
    bool PieceIsKing(std::int32_t i, std::int32_t j) const override { return grid_[i][j] > 2; }

  private:
    BoardGrid grid_;
};

}  // namespace checkers
