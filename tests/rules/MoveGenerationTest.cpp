#include <gtest/gtest.h>

#include <vector>

#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"

namespace checkers {
namespace {

using rulestest::At;
using rulestest::CaptureLog;
using rulestest::Move;
using rulestest::Rules;
using B = BoardTemplate;

std::vector<Movement> MovesOf(std::string_view fen, const RuleSettings& rules = RuleSettings()) {
    const Position position = At(fen);
    CaptureLog log;
    return B::EvalMoves(position.grid, position.toMove, rules, log);
}

TEST(MoveGenerationTest, StartingPositionInOrder) {
    const std::vector<Movement> bottom = {Move(6, 1, 5, 2), Move(6, 3, 5, 2), Move(6, 3, 5, 4),
                                          Move(6, 5, 5, 4), Move(6, 5, 5, 6), Move(6, 7, 5, 6),
                                          Move(6, 7, 5, 8)};
    const std::vector<Movement> top = {Move(3, 2, 4, 1), Move(3, 2, 4, 3), Move(3, 4, 4, 3), Move(3, 4, 4, 5),
                                       Move(3, 6, 4, 5), Move(3, 6, 4, 7), Move(3, 8, 4, 7)};
    EXPECT_EQ(MovesOf("W:W21-32:B1-12"), bottom);
    EXPECT_EQ(MovesOf("B:W21-32:B1-12"), top);
}

TEST(MoveGenerationTest, ACaptureLeavesOnlyCaptures) {
    // Bottom men on [6,3] and [8,5] could step; the man on [6,3] can also take [5,4].
    EXPECT_EQ(MovesOf("W:W22,31:B18,1"), std::vector<Movement>{Move(6, 3, 4, 5)});
}

TEST(MoveGenerationTest, BackwardJumpsFollowTheSwitchForMenOnly) {
    // A Bottom piece on [4,3], a Top man behind it on [5,4], [6,5] empty.
    struct Case {
        const char* fen;
        bool backwards;
        bool flying;
        std::vector<Movement> expected;
    };
    const Case cases[] = {
        {"W:W14:B18,4", true, false, {Move(4, 3, 6, 5)}},
        {"W:W14:B18,4", false, false, {Move(4, 3, 3, 2), Move(4, 3, 3, 4)}},
        {"W:WK14:B18,4", false, false, {Move(4, 3, 6, 5, true)}},
        {"W:WK14:B18,4", true, false, {Move(4, 3, 6, 5, true)}},
        // A flying king takes along the ray, landing anywhere behind, then again by the jump.
        {"W:WK14:B18,4",
         false,
         true,
         {Move(4, 3, 6, 5, true), Move(4, 3, 7, 6, true), Move(4, 3, 8, 7, true), Move(4, 3, 6, 5, true)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MovesOf(c.fen, Rules(c.backwards, c.flying)), c.expected)
            << c.fen << " backwards " << c.backwards << " flying " << c.flying;
    }
}

TEST(MoveGenerationTest, FlyingKingCaptures) {
    // A Bottom king on [7,2], a Top man on [5,4], [6,3] and [4,5] empty.
    EXPECT_EQ(MovesOf("W:WK25:B18,11"), std::vector<Movement>{Move(7, 2, 4, 5, true)});
    EXPECT_EQ(MovesOf("W:WK25:B18"), (std::vector<Movement>{Move(7, 2, 4, 5, true), Move(7, 2, 3, 6, true),
                                                            Move(7, 2, 2, 7, true), Move(7, 2, 1, 8, true)}));
    // Never over its own piece, never over two pieces in a row.
    for (const char* blocked : {"W:WK25,18:B11", "W:WK25:B18,15"}) {
        for (const Movement& move : MovesOf(blocked)) {
            EXPECT_FALSE(move.IsKill(At(blocked).grid, Side::PlayerBottom)) << blocked;
        }
    }
}

TEST(MoveGenerationTest, FlyingKingNextToItsVictimListsThatLandingTwice) {
    EXPECT_EQ(MovesOf("W:WK25:B22"), (std::vector<Movement>{Move(7, 2, 5, 4, true), Move(7, 2, 4, 5, true),
                                                            Move(7, 2, 3, 6, true), Move(7, 2, 2, 7, true),
                                                            Move(7, 2, 1, 8, true), Move(7, 2, 5, 4, true)}));
}

TEST(MoveGenerationTest, ShortKingStepsInAllFourDirections) {
    EXPECT_EQ(MovesOf("W:WK18:B4", Rules(true, false)),
              (std::vector<Movement>{Move(5, 4, 4, 3, true), Move(5, 4, 4, 5, true), Move(5, 4, 6, 3, true),
                                     Move(5, 4, 6, 5, true)}));
}

TEST(MoveGenerationTest, EveryFlyingKingIsLoggedWithTheMovesFoundSoFar) {
    // A Bottom man on [6,3] comes first in the scan, then the king in the corner [8,1].
    const Position position = At("W:WK29,22:B1");
    CaptureLog log;
    const std::vector<Movement> moves = B::EvalMoves(position.grid, position.toMove, RuleSettings(), log);
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "chiauaua", "Total Moves: 3", "From: (6,3) To: (5,2) isKing:False",
                               "From: (6,3) To: (5,4) isKing:False", "From: (8,1) To: (7,2) isKing:True"}));
    EXPECT_EQ(log.lines[0].level, RulesLog::Level::Error);
    EXPECT_EQ(log.lines[1].level, RulesLog::Level::Warning);

    CaptureLog quiet;
    B::EvalMoves(position.grid, position.toMove, Rules(true, false), quiet);
    EXPECT_TRUE(quiet.lines.empty());
}

TEST(MoveGenerationTest, DebugMovesWritesTheCountAndOneLinePerMove) {
    CaptureLog log;
    B::DebugMoves({Move(6, 3, 5, 4), Move(7, 2, 2, 7, true)}, log);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Total Moves: 2", "From: (6,3) To: (5,4) isKing:False",
                                                     "From: (7,2) To: (2,7) isKing:True"}));
    CaptureLog none;
    B::DebugMoves({}, none);
    EXPECT_EQ(none.Texts(), std::vector<std::string>{"Total Moves: 0"});
}

TEST(ApplyMoveTest, CrowningAndCaptures) {
    struct Case {
        const char* fen;
        Movement move;
        const char* after;
    };
    const Case cases[] = {
        // A Bottom man jumps onto row 1 and is crowned; the man it jumped is gone.
        {"W:W10:B6", Move(3, 4, 1, 2), "W:WK1:B"},
        // A Top king landing on row 8 stays a king; a Top man stepping there is crowned.
        {"B:W26:BK22", Move(6, 3, 8, 5, true), "B:W:BK31"},
        {"B:W1:B26", Move(7, 4, 8, 3), "B:W1:BK30"},
        // A flying king's long capture empties only its start and the taken piece's square.
        {"W:WK25,32:B18,4", Move(7, 2, 2, 7, true), "W:WK8,32:B4"},
        // A plain step.
        {"W:W22:B1", Move(6, 3, 5, 4), "W:W18:B1"},
    };
    for (const Case& c : cases) {
        const Position position = At(c.fen);
        BoardGrid grid = position.grid;
        BoardGrid& result = B::ApplyMove(grid, c.move, position.toMove);
        EXPECT_EQ(&result, &grid);
        EXPECT_EQ(FormatFen(grid, position.toMove), c.after) << c.fen;
    }
}

// After a Bottom man took [5,4] from [6,3], with a Top man behind it on [5,6] and [6,7] empty.
TEST(CanKillAgainTest, AMansBackwardFollowUpFollowsTheSwitch) {
    BoardGrid grid = At("W:W22:B18,19").grid;
    const Movement capture = Move(6, 3, 4, 5);
    B::ApplyMove(grid, capture, Side::PlayerBottom);
    EXPECT_FALSE(B::CanKillAgain(capture, grid, Side::PlayerBottom, Rules(false, true)));
    EXPECT_TRUE(B::CanKillAgain(capture, grid, Side::PlayerBottom, Rules(true, true)));
    // The same capture made as a king goes on in either case.
    EXPECT_TRUE(B::CanKillAgain(Move(6, 3, 4, 5, true), grid, Side::PlayerBottom, Rules(false, false)));
}

TEST(CanKillAgainTest, AFlyingKingLooksAlongTheWholeDiagonal) {
    // A Bottom king on [4,5]; a Top man two squares away on [2,7], [1,8] empty.
    const BoardGrid grid = At("W:WK15:B8").grid;
    EXPECT_TRUE(B::CanKillAgain(Move(6, 3, 4, 5, true), grid, Side::PlayerBottom, Rules(false, true)));
    EXPECT_FALSE(B::CanKillAgain(Move(6, 3, 4, 5, true), grid, Side::PlayerBottom, Rules(false, false)));
    // A piece in between hides the man.
    EXPECT_FALSE(B::CanKillAgain(Move(6, 3, 4, 5, true), At("W:WK15,11:B8").grid, Side::PlayerBottom,
                                 Rules(false, true)));
}

TEST(CanDoubleKillTest, AnswersByTheChainRuleWithTheRankTheMoveWasMadeWith) {
    // The piece on [4,5] has just moved there from [6,3] over [5,4]; its object still reads as a
    // man, as a new piece does before its start step. A Top man behind it on [5,6], [6,7] empty.
    rulestest::FakeTiles tiles = rulestest::FakeTiles::AfterSetUp();
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if ((i + j) % 2 == 1) {
                tiles.at(i, j) = {TileGridView::Status::Free, false, false};
            }
        }
    }
    tiles.at(4, 5) = {TileGridView::Status::PieceBottom, true, false};
    tiles.at(5, 6) = {TileGridView::Status::PieceTop, true, false};
    const B engine;
    CaptureLog log;
    const Movement man = Move(6, 3, 4, 5, false);
    const Movement king = Move(6, 3, 4, 5, true);
    EXPECT_FALSE(engine.CanDoubleKill(man, Side::PlayerBottom, tiles, Rules(false, false), log));
    EXPECT_TRUE(engine.CanDoubleKill(man, Side::PlayerBottom, tiles, Rules(true, false), log));
    EXPECT_TRUE(engine.CanDoubleKill(king, Side::PlayerBottom, tiles, Rules(false, false), log));
    // A flying king takes a piece at a distance: [5,6] gone, a Top man on [2,7] with [1,8] empty.
    tiles.at(5, 6) = {TileGridView::Status::Free, false, false};
    tiles.at(2, 7) = {TileGridView::Status::PieceTop, true, false};
    EXPECT_TRUE(engine.CanDoubleKill(king, Side::PlayerBottom, tiles, Rules(false, true), log));
    EXPECT_FALSE(engine.CanDoubleKill(king, Side::PlayerBottom, tiles, Rules(false, false), log));
    EXPECT_FALSE(engine.CanDoubleKill(man, Side::PlayerBottom, tiles, Rules(true, true), log));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace checkers
