// The Master level: legal, repeatable answers; a blocked side has lost; the match's draw rules
// steer it; it wins the endings it must win.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchPositions.h"
#include "RulesTestSupport.h"
#include "rules/MasterSearch.h"
#include "rules/MatchHistory.h"
#include "rules/MoveRules.h"
#include "rules/PackedBoard.h"

namespace checkers {
namespace {

using rulestest::At;
using rulestest::Rules;

RuleSettings MasterRules(bool backwards, bool flying) {
    return Rules(backwards, flying, RuleSettings::kMasterLevel);
}

MasterLimits Budget(std::uint64_t nodes) {
    MasterLimits limits;
    limits.nodes = nodes;
    limits.seconds = 60;  // the budget alone ends these searches, however slow the build
    return limits;
}

bool Legal(const Movement& move, const BoardGrid& grid, Side side, const RuleSettings& rules) {
    NullRulesLog log;
    const std::vector<Movement> moves = BoardTemplate::EvalMoves(grid, side, rules, log);
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

TEST(MasterSearchTest, AnswersWithALegalMoveAndTheSameOneEveryTime) {
    for (const bench::BenchPosition& at : bench::kEveryday) {
        for (const bool flying : {true, false}) {
            const Position position = At(at.fen);
            const RuleSettings rules = MasterRules(at.backwards, flying);
            const MasterAnswer first =
                MasterMove(position.toMove, position.grid, rules, std::nullopt, {}, nullptr, Budget(60'000));
            const MasterAnswer again =
                MasterMove(position.toMove, position.grid, rules, std::nullopt, {}, nullptr, Budget(60'000));
            ASSERT_TRUE(first.found) << at.name;
            EXPECT_TRUE(Legal(first.move, position.grid, position.toMove, rules)) << at.name;
            EXPECT_EQ(first.move, again.move) << at.name;
            EXPECT_EQ(first.value, again.value) << at.name;
            EXPECT_EQ(first.depth, again.depth) << at.name;
            EXPECT_EQ(first.nodes, again.nodes) << at.name;
        }
    }
}

TEST(MasterSearchTest, TheComputersTurnAtTheMasterLevelPlaysMastersMove) {
    const Position position = At("W:WK18,K19:BK32");
    const RuleSettings rules = MasterRules(false, false);
    NullRulesLog log;
    const Movement played =
        BoardTemplate::GetBestMove(position.toMove, GridTileView(position.grid), rules, 7, log);
    EXPECT_EQ(played, MasterMove(position.toMove, position.grid, rules).move);
}

TEST(MasterSearchTest, ACaptureChainGoesOnWithItsOwnPieceOnly) {
    // Bottom's man on [6,3] has just taken and can take again; the man on [6,7] could take too.
    const Position position = At("W:W22,24:B18,11,19");
    const RuleSettings rules = MasterRules(false, false);
    const MasterAnswer answer = MasterMove(position.toMove, position.grid, rules, Square{6, 3});
    ASSERT_TRUE(answer.found);
    EXPECT_EQ(answer.move._fromI, 6);
    EXPECT_EQ(answer.move._fromJ, 3);
}

TEST(MasterSearchTest, LeavingTheOtherSideWithoutAMoveWinsAtOnce) {
    // Top's only man on [7,2] has one square left, [8,3]; Bottom's king takes it.
    for (const bool backwards : {true, false}) {
        const Position position = At("W:WK26,29,22,18:B25");
        const MasterAnswer answer = MasterMove(position.toMove, position.grid, MasterRules(backwards, false));
        EXPECT_EQ(answer.move, rulestest::Move(7, 4, 8, 3, true));
        EXPECT_EQ(answer.value, kMasterWin - 1);
    }
}

// The grid after side plays move on grid.
BoardGrid After(BoardGrid grid, const Movement& move, Side side) {
    BoardTemplate::ApplyMove(grid, move, side);
    return grid;
}

// A match that went from here to there and back twice, quietly, and stands here again: one more
// turn to there makes there stand for the third time.
MatchHistory TwiceBackAndForth(const Position& here, const BoardGrid& there) {
    const Side next = BoardTemplate::Opposite(here.toMove);
    MatchHistory match(there, next);
    match.Record(here.grid, here.toMove);
    match.Record(there, next);
    match.Record(here.grid, here.toMove);
    return match;
}

TEST(MasterSearchTest, AheadItAvoidsAThirdRepetitionAndBehindItSeeksOne) {
    const RuleSettings rules = MasterRules(false, false);
    // Two kings against one: the side ahead will not go back to a position seen twice.
    const Position ahead = At("W:WK15,K22:BK1");
    const MasterAnswer usual = MasterMove(ahead.toMove, ahead.grid, rules);
    const MatchHistory twice = TwiceBackAndForth(ahead, After(ahead.grid, usual.move, ahead.toMove));
    const MasterAnswer wary = MasterMove(ahead.toMove, ahead.grid, rules, std::nullopt, &twice);
    EXPECT_NE(wary.move, usual.move);
    EXPECT_GT(wary.value, 0);

    // The lone king, to move, takes the draw that a third repetition gives, by a move it would
    // not play otherwise.
    const Position behind = At("B:WK15,K22:BK1");
    const MasterAnswer lost = MasterMove(behind.toMove, behind.grid, rules);
    EXPECT_LT(lost.value, 0);
    NullRulesLog log;
    for (const Movement& move : BoardTemplate::EvalMoves(behind.grid, behind.toMove, rules, log)) {
        if (move == lost.move) {
            continue;
        }
        const MatchHistory seen = TwiceBackAndForth(behind, After(behind.grid, move, behind.toMove));
        const MasterAnswer saved = MasterMove(behind.toMove, behind.grid, rules, std::nullopt, &seen);
        EXPECT_EQ(saved.move, move);
        EXPECT_EQ(saved.value, 0);
    }
    // A match that is elsewhere says nothing of this position.
    const MatchHistory elsewhere(At("W:WK1,K22:BK15").grid, Side::PlayerBottom);
    EXPECT_EQ(MasterMove(ahead.toMove, ahead.grid, rules, std::nullopt, &elsewhere).move, usual.move);
}

// 79 quiet turns of two kings against one going round, no position three times, to position.
MatchHistory QuietRunTo(const Position& position) {
    const Side first = position.toMove;
    MatchHistory match(At("W:WK1,K22:BK15").grid, first);
    for (int turn = 1; turn < MatchHistory::kQuietTurnsForDraw - 1; ++turn) {
        const Side toMove = turn % 2 == 0 ? first : BoardTemplate::Opposite(first);
        const std::string fen = std::string(toMove == Side::PlayerBottom ? "W" : "B") + ":WK" +
                                std::to_string(1 + turn % 13) + ",K22:BK" + std::to_string(32 - turn / 13);
        match.Record(At(fen).grid, toMove);
    }
    match.Record(position.grid, position.toMove);
    EXPECT_EQ(match.Current().quietTurns, MatchHistory::kQuietTurnsForDraw - 1);
    EXPECT_EQ(match.DrawReached(), MatchHistory::Draw::None);
    return match;
}

TEST(MasterSearchTest, TheQuietTurnsRuleCountsAsADraw) {
    const RuleSettings rules = MasterRules(false, false);
    // A win needs turns; with one quiet turn left before the draw there is none to be had.
    const Position ahead = At("W:WK15,K22:BK1");
    EXPECT_GE(MasterMove(ahead.toMove, ahead.grid, rules).value, kMasterWinFloor);
    const MatchHistory before = QuietRunTo(ahead);
    EXPECT_EQ(MasterMove(ahead.toMove, ahead.grid, rules, std::nullopt, &before).value, 0);
    // The lone king on its edge must step where it is taken; that step is the 80th quiet turn,
    // so the match is drawn before the capture comes.
    const Position trapped = At("B:WK9,K11:BK2");
    EXPECT_LE(MasterMove(trapped.toMove, trapped.grid, rules).value, -kMasterWinFloor);
    const MatchHistory lastQuiet = QuietRunTo(trapped);
    EXPECT_EQ(MasterMove(trapped.toMove, trapped.grid, rules, std::nullopt, &lastQuiet).value, 0);
}

TEST(MasterSearchTest, AMoveWhoseSearchWasCutShortIsNotTakenForADraw) {
    // The lone king is lost whatever it plays: a budget that ends the search in the middle of an
    // iteration must not leave it believing in the 0 of the move it was looking at.
    const Position lost = At("B:WK15,K22:BK1");
    const RuleSettings rules = MasterRules(false, false);
    for (std::uint64_t nodes = 1024; nodes <= 64 * 1024; nodes += 1024) {
        const MasterAnswer answer =
            MasterMove(lost.toMove, lost.grid, rules, std::nullopt, nullptr, nullptr, Budget(nodes));
        if (answer.depth == 0) {
            continue;  // not one iteration finished: the first move, taken unthought
        }
        EXPECT_LT(answer.value, 0) << nodes << " nodes, depth " << answer.depth;
    }
}

// Plays position out, Master against Master, under the match's draw rules; the winner, or none
// for a draw.
std::optional<Side> PlayOut(Position position, const RuleSettings& rules) {
    MatchHistory match(position.grid, position.toMove);
    for (int turn = 0; turn < 200 && match.DrawReached() == MatchHistory::Draw::None; ++turn) {
        std::optional<Square> chain;
        for (;;) {
            const MasterAnswer answer = MasterMove(position.toMove, position.grid, rules, chain, &match,
                                                   nullptr, Budget(MasterLimits{}.nodes));
            if (!answer.found) {
                if (chain) {
                    break;
                }
                return BoardTemplate::Opposite(position.toMove);
            }
            const bool captured = answer.move.IsKill(position.grid, position.toMove);
            BoardTemplate::ApplyMove(position.grid, answer.move, position.toMove);
            if (!SameSideMovesAgain(answer.move, captured, position.grid, position.toMove, rules)) {
                break;
            }
            chain = Square{answer.move._toI, answer.move._toJ};
        }
        position.toMove = BoardTemplate::Opposite(position.toMove);
        match.Record(position.grid, position.toMove);
    }
    return std::nullopt;
}

TEST(MasterSearchTest, WinsTheEndingsThatAreWon) {
    struct Ending {
        const char* fen;
        bool backwards;
        bool flying;
    };
    // Kings that step: two against one in the far double corner, a king and a man against a
    // king. Kings that fly: three against one off the long diagonal.
    const Ending endings[] = {
        {"W:WK30,K31:BK1", false, false},
        {"W:WK29,22:BK4", false, false},
        {"W:WK29,K30,K31:BK3", true, true},
    };
    for (const Ending& ending : endings) {
        EXPECT_EQ(PlayOut(At(ending.fen), MasterRules(ending.backwards, ending.flying)), Side::PlayerBottom)
            << ending.fen;
    }
}

}  // namespace
}  // namespace checkers
