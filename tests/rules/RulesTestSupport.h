#pragma once

// Small helpers shared by the rules tests: a log that keeps its lines, a tile grid whose squares a
// test sets one by one, and positions written the way a draughts player writes them.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Fen.h"
#include "rules/RulesLog.h"
#include "rules/TileGridView.h"

namespace checkers::rulestest {

class CaptureLog final : public RulesLog {
  public:
    struct Line {
        Level level;
        std::string text;
    };
    std::vector<Line> lines;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines) {
            texts.push_back(line.text);
        }
        return texts;
    }
    int Count(std::string_view text) const {
        int n = 0;
        for (const Line& line : lines) {
            n += line.text == text ? 1 : 0;
        }
        return n;
    }

  private:
    void DoWrite(Level level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
};

// The match's squares as a test sets them: a status per square, and for a taken square whether a
// piece object hangs under it and whether that piece is a king.
class FakeTiles final : public TileGridView {
  public:
    struct Square {
        Status status = Status::Other;
        bool hasPiece = false;
        bool king = false;
    };

    // The squares right after a match is set up: light squares Other, Top on rows 1 to 3, Bottom
    // on rows 6 to 8, the rest Free.
    static FakeTiles AfterSetUp() {
        FakeTiles tiles;
        for (std::int32_t i = 1; i <= 8; ++i) {
            for (std::int32_t j = 1; j <= 8; ++j) {
                if ((i + j) % 2 == 0) {
                    continue;
                }
                Square& square = tiles.at(i, j);
                if (i <= 3) {
                    square = {Status::PieceTop, true, false};
                } else if (i >= 6) {
                    square = {Status::PieceBottom, true, false};
                } else {
                    square = {Status::Free, false, false};
                }
            }
        }
        return tiles;
    }

    Square& at(std::int32_t i, std::int32_t j) { return squares_[i][j]; }

    Status SquareStatus(std::int32_t i, std::int32_t j) const override { return squares_[i][j].status; }
    bool HasPiece(std::int32_t i, std::int32_t j) const override { return squares_[i][j].hasPiece; }
    bool PieceIsKing(std::int32_t i, std::int32_t j) const override { return squares_[i][j].king; }

  private:
    Square squares_[10][10]{};
};

// A position from its draughts text; the test fails at once on a bad one.
inline Position At(std::string_view fen) {
    std::string error;
    const std::optional<Position> position = ParseFen(fen, error);
    EXPECT_TRUE(position.has_value()) << fen << ": " << error;
    return position.value_or(StartPosition());
}

inline RuleSettings Rules(bool backwards, bool flying, std::int32_t depth = 1) {
    RuleSettings rules;
    rules._CanKillBackwards = backwards ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules._CanKingMoveMultipleTiles = flying ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules.depth = depth;
    return rules;
}

// A move written as from and to squares, [i, j] each.
inline Movement Move(std::int32_t fromI, std::int32_t fromJ, std::int32_t toI, std::int32_t toJ,
                     bool king = false) {
    return Movement(fromI, fromJ, toI, toJ, king);
}

}  // namespace checkers::rulestest

namespace checkers {

// How a failing expectation shows a move.
inline void PrintTo(const Movement& m, std::ostream* out) {
    *out << "[" << m._fromI << "," << m._fromJ << "]->[" << m._toI << "," << m._toJ << "]"
         << (m._isKing ? " king" : "");
}

}  // namespace checkers
