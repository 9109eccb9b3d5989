/*
 * Pins down the integer grid that the rules work on: how it is cleared, copied, read from tiles
 * and printed, and how single moves are judged on it. Squares are indexed by row and column from 1
 * to 8, inside a border of unused cells at 0 and 9. Playable squares are those whose row and
 * column add up to an odd number. FakeTiles stands in for the board's tiles, and CaptureLog keeps
 * the lines logged so that their level and text can be compared.
 */
#include <gtest/gtest.h>

#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"

namespace checkers {
namespace {

using rulestest::CaptureLog;
using rulestest::FakeTiles;
using Status = TileGridView::Status;
using B = BoardTemplate;

TEST(BoardGridTest, ClearBoardIsUnusedEverywhereAndCopyIsIndependent) {
    BoardGrid grid = B::ClearBoard();
    for (const auto& row : grid) {
        for (const std::int32_t cell : row) {
            EXPECT_EQ(cell, B::_UNUSED);
        }
    }
    BoardGrid copy = B::CopyBoard(grid);
    copy[4][5] = B::_PIECETOP;
    EXPECT_EQ(grid[4][5], B::_UNUSED);
}

TEST(BoardGridTest, CloneBoardAfterSetUpHoldsTheStartingPosition) {
    CaptureLog log;
    const BoardGrid grid = B::CloneBoard(FakeTiles::AfterSetUp(), log);
    for (std::int32_t i = 0; i <= 9; ++i) {
        for (std::int32_t j = 0; j <= 9; ++j) {
            // The loops take in the border as well, which must stay unused. Inside it, (1,2) adds
            // up to 3 and holds a Top man, while (1,1) adds up to 2 and is unused.
            const bool area = i >= 1 && i <= 8 && j >= 1 && j <= 8;
            std::int32_t expected = B::_UNUSED;
            if (area && (i + j) % 2 == 1) {
                expected = i <= 3 ? B::_PIECETOP : (i >= 6 ? B::_PIECEBOTTOM : B::_FREEPOSITION);
            }
            EXPECT_EQ(grid[i][j], expected) << i << "," << j;
        }
    }
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(grid, StartPosition().grid);
}

TEST(BoardGridTest, CloneBoardReadsKingsMarksAndMissingPieces) {
    FakeTiles tiles = FakeTiles::AfterSetUp();
    tiles.at(1, 2).king = true;                      // a Top king
    tiles.at(8, 1).king = true;                      // a Bottom king
    tiles.at(4, 1) = {Status::Other, false, false};  // a square left marked
    tiles.at(6, 3).hasPiece = false;                 // says taken, but its piece is gone
    CaptureLog log;
    const BoardGrid grid = B::CloneBoard(tiles, log);
    EXPECT_EQ(grid[1][2], B::_PIECETOPKING);
    EXPECT_EQ(grid[8][1], B::_PIECEBOTTOMKING);
    // A marked square reads as unused, not as free, although no piece stands on it.
    EXPECT_EQ(grid[4][1], B::_UNUSED);
    EXPECT_EQ(grid[6][3], B::_UNUSED);
    EXPECT_EQ(grid[6][5], B::_PIECEBOTTOM);  // the squares after the broken one are still read
    // The broken tile yields one error and no more; the size is asserted first because lines[0] is
    // read next.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, RulesLog::Level::Error);
    EXPECT_EQ(log.lines[0].text, "Problem here! it looks like a tile has a piece, but it hasnt!");
}

// Unused cells print as x, free ones as 0 and pieces by their code, two characters to a cell. Row
// 1 comes first and the border is left out.
TEST(BoardGridTest, DebugBoardDumpsThePlayingAreaAsOneWarning) {
    CaptureLog log;
    B::DebugBoard(StartPosition().grid, log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, RulesLog::Level::Warning);
    EXPECT_EQ(log.lines[0].text,
              " x 2 x 2 x 2 x 2\n"
              " 2 x 2 x 2 x 2 x\n"
              " x 2 x 2 x 2 x 2\n"
              " 0 x 0 x 0 x 0 x\n"
              " x 0 x 0 x 0 x 0\n"
              " 1 x 1 x 1 x 1 x\n"
              " x 1 x 1 x 1 x 1\n"
              " 1 x 1 x 1 x 1 x\n");
}

TEST(BoardGridTest, TestPositionIsBuiltLoggedAndLeavesTheTilesAlone) {
    const FakeTiles tiles = FakeTiles::AfterSetUp();
    CaptureLog log;
    const BoardGrid grid = B::Test(tiles, log);
    // Starts from the opening position and empties every square with a piece, which keeps the
    // unused cells and free squares as they are; the pieces of the test position are then put in
    // by code.
    BoardGrid expected = StartPosition().grid;
    for (auto& row : expected) {
        for (auto& cell : row) {
            cell = cell >= 1 ? 0 : cell;
        }
    }
    expected[1][8] = 3;
    expected[2][1] = expected[4][1] = expected[4][5] = 2;
    expected[3][8] = expected[4][7] = expected[6][1] = expected[8][1] = expected[8][5] = 1;
    EXPECT_EQ(grid, expected);

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "AAAAAAAAAAAAAAAAAAAH");
    EXPECT_EQ(log.lines[0].level, RulesLog::Level::Warning);
    CaptureLog dump;
    B::DebugBoard(expected, dump);
    // The second line must equal a separate dump of the expected grid, so the logged board and the
    // returned one agree.
    EXPECT_EQ(log.lines[1].text, dump.lines[0].text);

    CaptureLog again;
    EXPECT_EQ(B::CloneBoard(tiles, again), StartPosition().grid);
}

// Odd codes from 1 belong to Bottom and even ones from 2 to Top; 3 and 4 are the kings. The codes
// -1 and 0 belong to neither side.
TEST(BoardGridTest, PieceCoding) {
    struct Case {
        std::int32_t p;
        bool bottom, top, crowned;
    };
    const Case cases[] = {{-1, false, false, false}, {0, false, false, false}, {1, true, false, false},
                          {2, false, true, false},   {3, true, false, true},   {4, false, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(B::isMyPiece(c.p, Side::PlayerBottom), c.bottom) << c.p;
        EXPECT_EQ(B::isMyPiece(c.p, Side::PlayerTop), c.top) << c.p;
        EXPECT_EQ(B::IsCrowned(c.p), c.crowned) << c.p;
    }
    EXPECT_EQ(B::Opposite(Side::PlayerBottom), Side::PlayerTop);
    EXPECT_EQ(B::Opposite(Side::PlayerTop), Side::PlayerBottom);
}

TEST(MovementTest, IsKillTellsACaptureOnlyBeforeItIsMade) {
    BoardGrid grid = rulestest::At("W:W22:B18,1").grid;  // Bottom man [6,3], Top man [5,4]
    const Movement jump = rulestest::Move(6, 3, 4, 5);
    // The jump passes over Top's man on (5,4); this step goes one row to an empty square and has
    // nothing between.
    const Movement step = rulestest::Move(6, 3, 5, 2);
    EXPECT_TRUE(jump.IsKill(grid, Side::PlayerBottom));
    EXPECT_FALSE(step.IsKill(grid, Side::PlayerBottom));
    B::ApplyMove(grid, jump, Side::PlayerBottom);
    // ApplyMove has taken the man off (5,4), so the same movement no longer counts as a capture.
    // Callers must ask before applying, or keep the old grid.
    EXPECT_FALSE(jump.IsKill(grid, Side::PlayerBottom));
    // A move that ends where it began must also be answered with false.
    EXPECT_FALSE(rulestest::Move(6, 3, 6, 3).IsKill(grid, Side::PlayerBottom));
}

TEST(MovementTest, BecomeAKingOnlyOnTheCrowningRow) {
    for (std::int32_t row = 1; row <= 8; ++row) {
        // Row 1 is entered from row 2, the others from the row before. The last argument
        // alternates to show that the row alone decides: Top crowns on 8, Bottom on 1.
        const Movement move = rulestest::Move(row == 1 ? 2 : row - 1, 2, row, 3, row % 2 == 0);
        EXPECT_EQ(Movement::BecomeAKing(move, Side::PlayerTop), row == 8) << row;
        EXPECT_EQ(Movement::BecomeAKing(move, Side::PlayerBottom), row == 1) << row;
    }
    const Movement move = rulestest::Move(2, 3, 1, 4);
    EXPECT_FALSE(move._canContinueKill);
}

}  // namespace
}  // namespace checkers
