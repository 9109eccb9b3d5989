#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"
#include "rules/MatchHistory.h"
#include "rules/Search.h"

namespace checkers {
namespace {

using rulestest::At;
using rulestest::Move;
using rulestest::Rules;
using B = BoardTemplate;

// Plays moves from fen, one turn each, sides taking turns, into a history.
MatchHistory Played(std::string_view fen, const std::vector<Movement>& moves) {
    const Position start = At(fen);
    MatchHistory history(start.grid, start.toMove);
    BoardGrid grid = start.grid;
    Side side = start.toMove;
    for (const Movement& move : moves) {
        B::ApplyMove(grid, move, side);
        side = B::Opposite(side);
        history.Record(grid, side, {{{move._fromI, move._fromJ}, {move._toI, move._toJ}}});
    }
    return history;
}

TEST(MatchHistoryTest, CountsRepetitionsAndQuietTurnsAndTakesTurnsBack) {
    // Two kings walk a square and back; then a man steps, which no later position can undo.
    const Movement out = Move(8, 1, 7, 2, true);
    const Movement away = Move(1, 2, 2, 1, true);
    const Movement in = Move(7, 2, 8, 1, true);
    const Movement back = Move(2, 1, 1, 2, true);
    const std::vector<Movement> walk = {out, away, in, back, out, away, in, back};
    MatchHistory history = Played("W:WK29,22:BK1", walk);
    EXPECT_EQ(history.Turns(), 8u);
    EXPECT_EQ(history.Current().quietTurns, 8);
    EXPECT_EQ(history.Repetitions(), 3);
    EXPECT_EQ(history.DrawReached(), MatchHistory::Draw::Repetition);
    EXPECT_EQ(history.Current().move.path, (std::vector<Square>{{2, 1}, {1, 2}}));

    ASSERT_TRUE(history.TakeBack());
    EXPECT_EQ(history.Repetitions(), 2);
    EXPECT_EQ(history.DrawReached(), MatchHistory::Draw::None);
    EXPECT_EQ(history.GridAt(history.Turns()),
              Played("W:WK29,22:BK1", {out, away, in, back, out, away, in}).GridAt(7));

    // A man's step ends the quiet run: nothing before it can stand again.
    BoardGrid grid = history.GridAt(history.Turns());
    B::ApplyMove(grid, Move(6, 3, 5, 4, false), Side::PlayerBottom);
    history.Record(grid, Side::PlayerTop);
    EXPECT_EQ(history.Current().quietTurns, 0);
    EXPECT_EQ(history.Reversible().size(), 1u);
    EXPECT_EQ(history.Repetitions(), 1);

    for (std::size_t n = history.Turns(); n > 0; --n)
        ASSERT_TRUE(history.TakeBack());
    EXPECT_FALSE(history.TakeBack());
    EXPECT_EQ(history.GridAt(0), At("W:WK29,22:BK1").grid);
}

// Two kings, each walking a loop of its own, of 6 and of 8 squares, while a second Bottom king waits
// in its corner: no position stands three times in 80 turns. The match after `turns` of them, Bottom
// having started.
// Under variant, with more Bottom pieces standing by (kings on [8, 7] and a man on [6, 1] that
// Bottom steps forward at turns 21 and 45, so no run of quiet turns grows past 24).
struct Extras {
    Variant variant = Variant::Custom;
    bool king = false;
    bool man = false;
};
MatchHistory Walked(int turns, Extras extras = {}) {
    const Square bottomLoop[] = {{1, 2}, {2, 3}, {3, 4}, {4, 3}, {3, 2}, {2, 1}};
    const Square topLoop[] = {{4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {7, 4}, {6, 5}, {5, 6}};
    const Square manPath[] = {{6, 1}, {5, 2}, {4, 1}};
    const auto grid = [&](int turn) {
        const int bottomAt = (turn + 1) / 2;
        const int topAt = turn / 2;
        BoardGrid g = At("W:W29:B1").grid;
        g[8][1] = B::_PIECEBOTTOMKING;
        g[1][2] = 0;
        g[bottomLoop[bottomAt % 6].i][bottomLoop[bottomAt % 6].j] = B::_PIECEBOTTOMKING;
        g[topLoop[topAt % 8].i][topLoop[topAt % 8].j] = B::_PIECETOPKING;
        if (extras.king) {
            g[8][7] = B::_PIECEBOTTOMKING;
        }
        if (extras.man) {
            const Square man = manPath[(turn >= 21 ? 1 : 0) + (turn >= 45 ? 1 : 0)];
            g[man.i][man.j] = B::_PIECEBOTTOM;
        }
        return g;
    };
    MatchHistory history(grid(0), Side::PlayerBottom, extras.variant);
    for (int turn = 1; turn <= turns; ++turn) {
        EXPECT_EQ(history.DrawReached(), MatchHistory::Draw::None) << turn;
        history.Record(grid(turn), turn % 2 == 1 ? Side::PlayerTop : Side::PlayerBottom);
    }
    return history;
}

TEST(MatchHistoryTest, EachVariantDrawsByItsOwnCounts) {
    struct Case {
        Extras extras;
        int turns;  // the turn that draws; every turn before it left the match open
        MatchHistory::Draw draw;
    };
    const Case cases[] = {
        // Kings only: 40 moves each, or 15 moves each.
        {{Variant::English}, 80, MatchHistory::Draw::QuietTurns},
        {{Variant::Spanish}, 80, MatchHistory::Draw::QuietTurns},
        {{Variant::Italian}, 80, MatchHistory::Draw::QuietTurns},
        {{Variant::Pool}, 80, MatchHistory::Draw::QuietTurns},
        {{Variant::Russian}, 30, MatchHistory::Draw::QuietTurns},
        {{Variant::Brazilian}, 30, MatchHistory::Draw::QuietTurns},
        {{Variant::Czech}, 30, MatchHistory::Draw::QuietTurns},
        // Three kings and a man against a lone king: 15 moves each, the man's steps do not help.
        {{Variant::Russian, true, true}, 30, MatchHistory::Draw::Ending},
        // Kings on both sides, four pieces: 30 moves each without a capture or a crowning.
        {{Variant::Brazilian, false, true}, 60, MatchHistory::Draw::Ending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.extras.variant));
        EXPECT_EQ(Walked(c.turns, c.extras).DrawReached(), c.draw);
    }
    // Where the endings are not counted, the man's steps keep the match going.
    EXPECT_EQ(Walked(80, {Variant::English, true, true}).DrawReached(), MatchHistory::Draw::None);
}

TEST(MatchHistoryTest, EightyQuietTurnsDrawAndACaptureIsNotQuiet) {
    const MatchHistory history = Walked(MatchHistory::kQuietTurnsForDraw);
    EXPECT_EQ(history.Current().quietTurns, MatchHistory::kQuietTurnsForDraw);
    EXPECT_EQ(history.DrawReached(), MatchHistory::Draw::QuietTurns);

    struct Case {
        const char* before;
        const char* after;
        bool quiet;
    };
    const Case cases[] = {
        {"W:WK29:BK1", "W:WK25:BK1", true},
        {"W:WK29:BK1,5", "W:WK29:BK1", false},
        // A king taking a king leaves every man where it stood.
        {"W:WK29:BK1,K5", "W:WK29:BK1", false},
        {"W:W22:BK1", "W:W18:BK1", false},
        // A man crowned is a man gone.
        {"W:W5:BK29", "W:WK1:BK29", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            QuietTurn(PackedBoard::FromGrid(At(c.before).grid), PackedBoard::FromGrid(At(c.after).grid)),
            c.quiet)
            << c.before << " to " << c.after;
    }
}

TEST(MatchHistoryTest, TheSameBoardWithTheOtherSideToMoveIsNoRepetition) {
    // A flying king comes home in one slide where it went out in two, so the board stands again with
    // the other side to move.
    const Movement out = Move(8, 1, 7, 2, true);
    const Movement further = Move(7, 2, 6, 3, true);
    const Movement home = Move(6, 3, 8, 1, true);
    const Movement in = Move(7, 2, 8, 1, true);
    const Movement away = Move(1, 2, 2, 1, true);
    const Movement back = Move(2, 1, 1, 2, true);
    const MatchHistory history = Played("W:WK29:BK1", {out, away, further, back, home, away, out, back, in});
    ASSERT_EQ(history.GridAt(history.Turns()), history.GridAt(0));
    ASSERT_EQ(history.Current().position.toMove, Side::PlayerTop);
    EXPECT_EQ(history.Repetitions(), 2);
    EXPECT_EQ(history.DrawReached(), MatchHistory::Draw::None);
}

B::BestMoves Best(const MatchHistory& history, std::int32_t depth) {
    NullRulesLog log;
    return B::CollectBestMoves(history.Current().position.toMove,
                               GridTileView(history.GridAt(history.Turns())), Rules(true, false, depth), log,
                               std::nullopt, &history);
}

TEST(SearchDrawTest, TheSideAheadAvoidsTheThirdRepetitionAndTheSideBehindSeeksIt) {
    // Two kings against one, far apart. Bottom's king on [8, 1] steps out to [7, 2], one of Bottom's
    // best moves at every depth, while Top's king steps out and back; Bottom's king comes home once by
    // [8, 3] and once straight. Bottom stepping out again now would make that position's third time.
    const char* fen = "W:WK29,K32:BK1";
    const Movement out = Move(8, 1, 7, 2, true);
    const Movement away = Move(1, 2, 2, 1, true);
    const Movement home = Move(2, 1, 1, 2, true);
    const MatchHistory ahead = Played(fen, {out, away, Move(7, 2, 8, 3, true), home, Move(8, 3, 7, 2, true),
                                            away, Move(7, 2, 8, 1, true), home});
    ASSERT_EQ(ahead.Repetitions(), 2);
    // Bottom's own walk, straight out and back twice: Top coming home now makes the third time.
    const MatchHistory behind =
        Played(fen, {out, away, Move(7, 2, 8, 1, true), home, out, away, Move(7, 2, 8, 1, true)});
    ASSERT_EQ(behind.Repetitions(), 2);
    for (const std::int32_t depth : {0, 2, 4}) {
        SCOPED_TRACE(depth);
        NullRulesLog log;
        const BoardGrid start = At(fen).grid;
        const B::BestMoves plain =
            B::CollectBestMoves(Side::PlayerBottom, GridTileView(start), Rules(true, false, depth), log);
        ASSERT_EQ(std::count(plain.moves.begin(), plain.moves.end(), out), 1);
        const B::BestMoves avoiding = Best(ahead, depth);
        EXPECT_EQ(avoiding.value, plain.value);
        EXPECT_EQ(std::count(avoiding.moves.begin(), avoiding.moves.end(), out), 0);

        const BoardGrid now = behind.GridAt(behind.Turns());
        EXPECT_LT(
            B::CollectBestMoves(Side::PlayerTop, GridTileView(now), Rules(true, false, depth), log).value, 0);
        const B::BestMoves seeking = Best(behind, depth);
        EXPECT_EQ(seeking.value, 0);
        EXPECT_EQ(seeking.moves, std::vector<Movement>{home});
    }
}

// Seventy-eight quiet turns made: whatever Bottom, a king up, plays, Top's reply is the 80th. Only a
// search that looks past Bottom's own move sees that every line is then drawn.
TEST(SearchDrawTest, TheEightiethQuietTurnIsSeenInsideTheSearch) {
    const MatchHistory history = Walked(MatchHistory::kQuietTurnsForDraw - 2);
    ASSERT_EQ(history.Current().position.toMove, Side::PlayerBottom);
    const BoardGrid grid = history.GridAt(history.Turns());
    for (const std::int32_t depth : {0, 1, 2, 4}) {
        NullRulesLog log;
        const B::BestMoves best = B::CollectBestMoves(Side::PlayerBottom, GridTileView(grid),
                                                      Rules(true, false, depth), log, std::nullopt, &history);
        if (depth == 0)
            EXPECT_GT(best.value, 0);
        else
            EXPECT_EQ(best.value, 0) << depth;
    }
}

TEST(SearchDrawTest, AHistoryOfAnotherPositionIsNotUsed) {
    const MatchHistory other = Played("W:WK29,K32:BK1", {Move(8, 1, 7, 2, true)});
    NullRulesLog log;
    const BoardGrid grid = At("W:WK29,K32:BK1").grid;
    const B::BestMoves with = B::CollectBestMoves(Side::PlayerBottom, GridTileView(grid),
                                                  Rules(true, false, 4), log, std::nullopt, &other);
    const B::BestMoves without =
        B::CollectBestMoves(Side::PlayerBottom, GridTileView(grid), Rules(true, false, 4), log);
    EXPECT_EQ(with.value, without.value);
    EXPECT_EQ(with.moves, without.moves);
}

}  // namespace
}  // namespace checkers
