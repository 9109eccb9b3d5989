#pragma once

// The two seams between the match and the rules engine: the rules read the tile grid through
// MatchTileView, and write their diagnostic lines to the device log through RulesToDeviceLog.

#include "platform/Log.h"
#include "rules/RulesLog.h"
#include "rules/TileGridView.h"

namespace checkers {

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

}  // namespace checkers
