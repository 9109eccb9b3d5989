// The computer's turn reads the squares once: the chooser reads them when the request comes, searches
// that reading and hands it back with the move, so the turn shows the move without reading again. A
// reading that wrote a diagnostic line is not handed back, and the search reads the squares itself,
// so its lines come as they always did.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "match/MoveChooser.h"
#include "rules/BoardTemplate.h"
#include "rules/Search.h"

namespace checkers {
namespace {

// Squares over a grid that count how often they are read through; `ghost` says it holds a piece of
// Bottom but has no piece object.
class CountedSquares final : public TileGridView {
  public:
    explicit CountedSquares(const BoardGrid& grid) : grid_(grid) {}
    Status SquareStatus(std::int32_t i, std::int32_t j) const override {
        if (i == 1 && j == 1)
            ++readings;  // the first square of every reading
        if (ghost && i == 6 && j == 1)
            return Status::PieceBottom;
        return GridTileView(grid_).SquareStatus(i, j);
    }
    bool HasPiece(std::int32_t i, std::int32_t j) const override { return grid_[i][j] >= 1; }
    bool PieceIsKing(std::int32_t i, std::int32_t j) const override { return grid_[i][j] > 2; }

    mutable int readings = 0;
    bool ghost = false;

  private:
    BoardGrid grid_;
};

class Lines final : public RulesLog {
  public:
    std::vector<std::string> lines;

  private:
    void DoWrite(Level, std::string_view text) override { lines.emplace_back(text); }
};

BoardGrid Position() {
    BoardGrid grid = BoardTemplate::ClearBoard();
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if ((i + j) % 2 == 1)
                grid[i][j] = BoardTemplate::_FREEPOSITION;
        }
    }
    grid[3][2] = BoardTemplate::_PIECETOP;
    grid[4][3] = BoardTemplate::_PIECEBOTTOM;
    return grid;
}

struct Case {
    const char* name;
    bool threaded;
    bool ghost;
};

TEST(MoveChooserTest, ReadsTheSquaresOnceAndHandsTheReadingOnUnlessItWroteALine) {
    for (const Case& c :
         {Case{"synchronous", false, false}, Case{"threaded", true, false},
          Case{"synchronous, a faulty square", false, true}, Case{"threaded, a faulty square", true, true}}) {
        SCOPED_TRACE(c.name);
        CountedSquares squares(Position());
        squares.ghost = c.ghost;
        int searched = 0;
        ChooserParts parts{squares, [] { return std::uint64_t{7}; },
                           [&](Side side, const TileGridView& tiles, const RuleSettings& rules,
                               std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                               const SearchStop& stop, const MatchHistory* match) {
                               ++searched;
                               return StoppableBestMove(side, tiles, rules, seed, log, chainFrom, &stop,
                                                        match);
                           }};
        std::unique_ptr<MoveChooser> chooser =
            c.threaded ? MakeThreadedChooser(std::move(parts)) : MakeSynchronousChooser(std::move(parts));
        RuleSettings rules;
        rules.depth = 2;
        chooser->Begin({Side::PlayerBottom, rules, std::nullopt, nullptr});
        while (!chooser->Ready())
            std::this_thread::yield();
        Lines log;
        const ChosenMove chosen = chooser->Take(log);

        EXPECT_EQ(searched, 1);
        // Bottom's man on (4,3) takes Top's on (3,2).
        EXPECT_EQ(chosen.move._fromI, 4);
        EXPECT_EQ(chosen.move._toI, 2);
        EXPECT_EQ(chosen.move._toJ, 1);
        if (!c.ghost) {
            EXPECT_EQ(squares.readings, 1);
            ASSERT_TRUE(chosen.position.has_value());
            EXPECT_EQ(*chosen.position, Position());
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_FALSE(chosen.position.has_value());
            ASSERT_FALSE(log.lines.empty());
            EXPECT_EQ(log.lines.front(), "Problem here! it looks like a tile has a piece, but it hasnt!");
        }
    }
}

}  // namespace
}  // namespace checkers
