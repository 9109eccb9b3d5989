#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ReferenceSearch.h"
#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/Fen.h"
#include "rules/MoveRules.h"
#include "rules/Perft.h"
#include "rules/Search.h"

namespace checkers {
namespace {

using rulestest::At;
using rulestest::CaptureLog;
using rulestest::Move;
using rulestest::Rules;
using B = BoardTemplate;

BoardGrid After(std::string_view fen, std::initializer_list<Movement> moves, Side side) {
    BoardGrid grid = At(fen).grid;
    for (const Movement& move : moves) {
        B::ApplyMove(grid, move, side);
    }
    return grid;
}

// Both searches must give value for side at depth.
void ExpectNegaMax(std::string_view fen, const RuleSettings& rules, std::int32_t depth, std::int32_t value) {
    const Position position = At(fen);
    NullRulesLog log;
    Searcher searcher(rules);
    EXPECT_EQ(searcher.NegaMax(position.toMove, position.grid, depth), value) << fen;
    EXPECT_EQ(ReferenceSearch::NegaMax(position.toMove, position.grid, depth, rules, log), value) << fen;
}

TEST(SearchTest, EasyJudgesEachMoveByTheScoreRightAfterIt) {
    for (const char* fen :
         {"W:W21-32:B1-12", "B:W21,22,25,26,27,28,30,31:B1,4,5,7,11,13,15,19", "W:WK25:B22,4"}) {
        const Position position = At(fen);
        const RuleSettings rules = Rules(true, true, 0);
        NullRulesLog log;
        std::int32_t best = std::numeric_limits<std::int32_t>::min();
        std::vector<Movement> list;
        for (const Movement& move : B::EvalMoves(position.grid, position.toMove, rules, log)) {
            BoardGrid after = position.grid;
            B::ApplyMove(after, move, position.toMove);
            const std::int32_t value = -B::BoardScore(after, B::Opposite(position.toMove), rules);
            if (value > best) {
                best = value;
                list.clear();
            }
            if (value == best) {
                list.push_back(move);
            }
        }
        const B::BestMoves found =
            B::CollectBestMoves(position.toMove, GridTileView(position.grid), rules, log);
        EXPECT_EQ(found.value, best) << fen;
        EXPECT_EQ(found.moves, list) << fen;
    }
}

TEST(SearchTest, ASingleMoveIsPlayedAtEveryLevel) {
    const Position position = At("W:W22,31:B18,1,3");
    for (const std::int32_t depth : {0, 1, 2, 4}) {
        NullRulesLog log;
        EXPECT_EQ(
            B::GetBestMove(position.toMove, GridTileView(position.grid), Rules(true, true, depth), 7, log),
            Move(6, 3, 4, 5))
            << depth;
    }
}

TEST(SearchTest, AFurtherCaptureIsSearchedAtTheSameDepthWithoutTurningTheSign) {
    // A Bottom man on [7,2] takes [6,3] and then [4,5]; Top keeps a man on [1,8].
    const char* fen = "W:W25:B22,15,4";
    const BoardGrid both = After(fen, {Move(7, 2, 5, 4), Move(5, 4, 3, 6)}, Side::PlayerBottom);
    const BoardGrid one = After(fen, {Move(7, 2, 5, 4)}, Side::PlayerBottom);
    const std::int32_t chained = B::BoardScore(both, Side::PlayerBottom, RuleSettings());
    ASSERT_NE(chained, B::BoardScore(one, Side::PlayerBottom, RuleSettings()));
    ExpectNegaMax(fen, RuleSettings(), 1, chained);
}

TEST(SearchTest, ACaptureOntoTheCrowningRowPassesTheTurn) {
    // A Bottom man on [3,6] takes [2,5] and is crowned on [1,4]; from there it could take [2,3]
    // backwards, but the turn passes to Top, which is then scored at the horizon.
    const char* fen = "W:W11:B7,6";
    const BoardGrid crowned = After(fen, {Move(3, 6, 1, 4)}, Side::PlayerBottom);
    EXPECT_TRUE(B::CanKillAgain(Move(3, 6, 1, 4), crowned, Side::PlayerBottom, RuleSettings()));
    ExpectNegaMax(fen, RuleSettings(), 1, B::BoardScore(crowned, Side::PlayerBottom, RuleSettings()));
}

// A king is crowned already, so landing on its crowning row in the middle of a chain does not end
// it: the move list, the chain rule, perft and the search all let it go on, while a man crowned by
// a capture still ends its move there. Every case is forced, so the chain is the only move; perft
// counts it once (a flying king's landing right behind its victim twice at each capture, as the
// move list holds it), and at depth 2 the opponent's replies after it, counted by hand.
TEST(ChainRuleTest, AKingsChainGoesOnAcrossItsCrowningRow) {
    struct Case {
        const char* fen;
        bool backwards;
        bool flying;
        std::vector<std::int32_t> chain;  // square numbers, start first
        std::uint64_t perft1;
        std::uint64_t perft2;
    };
    const Case cases[] = {
        // Top's king takes 27 on its way onto row 8, then 26 on the way back.
        {"B:W26,27,29:BK24", false, false, {24, 31, 22}, 1, 1},
        {"B:W26,27,29:BK24", true, false, {24, 31, 22}, 1, 1},
        // Bottom's king crosses row 1 twice in one chain of four captures.
        {"W:WK4,13,24,25,26,27,28,29,30,32:B1,5,6,7,8,12,14,21", false, false, {4, 11, 2, 9, 18}, 1, 3},
        {"W:WK10:B4,K7,8,21,K29", false, false, {10, 3, 12}, 1, 3},
        // A flying king's long capture lands on row 1 and goes on along the other diagonal.
        {"W:WK10:B7,8,21", false, true, {10, 3, 12}, 4, 4},
        // A man crowned by a capture ends its move, whatever men may capture.
        {"W:W10:B7,8,21", false, false, {10, 3}, 1, 3},
        {"W:W10:B7,8,21", true, true, {10, 3}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + (c.backwards ? " backwards" : "") + (c.flying ? " flying" : ""));
        const RuleSettings rules = Rules(c.backwards, c.flying, 1);
        const Position position = At(c.fen);
        const Side side = position.toMove;
        NullRulesLog log;
        BoardGrid grid = position.grid;
        std::optional<Square> chainFrom;
        for (std::size_t hop = 0; hop + 1 < c.chain.size(); ++hop) {
            const SquareAt from = SquareOf(c.chain[hop]);
            const SquareAt to = SquareOf(c.chain[hop + 1]);
            const std::vector<Movement> moves =
                ChainMoves(B::EvalMoves(grid, side, rules, log), grid, side, chainFrom);
            const auto listed = std::find_if(moves.begin(), moves.end(), [&](const Movement& m) {
                return m._fromI == from.i && m._fromJ == from.j && m._toI == to.i && m._toJ == to.j;
            });
            ASSERT_NE(listed, moves.end()) << "hop " << hop;
            const Movement move = *listed;
            const BoardGrid before = grid;
            B::ApplyMove(grid, move, side);
            const bool last = hop + 2 == c.chain.size();
            ASSERT_EQ(SameSideMovesAgain(move, move.IsKill(before, side), grid, side, rules), !last)
                << "hop " << hop;
            chainFrom = Square{move._toI, move._toJ};
        }
        EXPECT_EQ(Perft(side, position.grid, 1, rules), c.perft1);
        EXPECT_EQ(Perft(side, position.grid, 2, rules), c.perft2);
        // The search sees the whole chain: one ply deep, its value is the position after it.
        ExpectNegaMax(c.fen, rules, 1, B::BoardScore(grid, side, rules));
    }
}

TEST(SearchTest, ASideWithoutAMoveIsScoredLikeAnyPosition) {
    // A Bottom man in the corner [8,1], boxed in by Top men on [7,2] and [6,3].
    const char* fen = "W:W29:B25,22";
    const std::int32_t score = B::BoardScore(At(fen).grid, Side::PlayerBottom, RuleSettings());
    for (const std::int32_t depth : {0, 1, 3}) {
        ExpectNegaMax(fen, RuleSettings(), depth, score);
    }
    NullRulesLog log;
    const Position position = At(fen);
    const B::BestMoves best =
        B::CollectBestMoves(position.toMove, GridTileView(position.grid), Rules(true, true, 2), log);
    EXPECT_TRUE(best.moves.empty());
    EXPECT_EQ(B::GetBestMove(position.toMove, GridTileView(position.grid), Rules(true, true, 2), 1, log),
              Movement());
}

// Picks of GetBestMove over many seeds, by move.
std::map<std::vector<std::int32_t>, int> Picks(std::string_view fen, const RuleSettings& rules, int calls) {
    const Position position = At(fen);
    const GridTileView tiles(position.grid);
    NullRulesLog log;
    std::map<std::vector<std::int32_t>, int> picks;
    for (int seed = 0; seed < calls; ++seed) {
        const Movement m =
            B::GetBestMove(position.toMove, tiles, rules, static_cast<std::uint64_t>(seed) * 7919, log);
        ++picks[{m._fromI, m._fromJ, m._toI, m._toJ}];
    }
    return picks;
}

TEST(SearchTest, EqualMovesAreDrawnEquallyOften) {
    // A middle game at Easy where three moves share the best score.
    const char* fen = "B:W21,22,25,26,27,28,30,31:B1,4,5,7,11,13,15,19";
    const RuleSettings rules = Rules(true, true, 0);
    const Position position = At(fen);
    NullRulesLog log;
    const B::BestMoves best = B::CollectBestMoves(position.toMove, GridTileView(position.grid), rules, log);
    ASSERT_GE(best.moves.size(), 2u);
    const int calls = 6000;
    const auto picks = Picks(fen, rules, calls);
    ASSERT_EQ(picks.size(), best.moves.size());
    const double expected = static_cast<double>(calls) / static_cast<double>(best.moves.size());
    for (const auto& [move, count] : picks) {
        EXPECT_NEAR(count, expected, expected * 0.1);
    }
}

TEST(SearchTest, AMoveListedTwiceIsDrawnTwiceAsOften) {
    // The king's landing right behind its victim comes from the ray and from the jump; every
    // capture takes the last Top man, so all six records tie.
    const RuleSettings rules = Rules(true, true, 0);
    const Position position = At("W:WK25:B22");
    NullRulesLog log;
    const B::BestMoves best = B::CollectBestMoves(position.toMove, GridTileView(position.grid), rules, log);
    ASSERT_EQ(best.moves.size(), 6u);
    EXPECT_EQ(std::count(best.moves.begin(), best.moves.end(), Move(7, 2, 5, 4, true)), 2);
    const int calls = 6000;
    const auto picks = Picks("W:WK25:B22", rules, calls);
    EXPECT_NEAR(picks.at({7, 2, 5, 4}), calls / 3.0, calls / 3.0 * 0.1);
    EXPECT_NEAR(picks.at({7, 2, 1, 8}), calls / 6.0, calls / 6.0 * 0.1);
}

TEST(SearchTest, OneSeedAlwaysPicksTheSameMove) {
    const Position position = At("B:W21-32:B1-12");
    NullRulesLog log;
    const RuleSettings rules = Rules(true, true, 2);
    const Movement first = B::GetBestMove(position.toMove, GridTileView(position.grid), rules, 42, log);
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(B::GetBestMove(position.toMove, GridTileView(position.grid), rules, 42, log), first);
    }
    // The draw itself is the same everywhere: a fixed sequence for a fixed seed.
    MoveDraw a(42);
    MoveDraw b(42);
    for (int n = 0; n < 100; ++n) {
        EXPECT_EQ(a.Index(7), b.Index(7));
    }
}

TEST(SearchTest, OnlyTheRootMoveListIsLogged) {
    // Flying kings on both sides: the plain search logs every king at every node; the computer's
    // move logs only what the first look at the position logs.
    const Position position = At("W:WK14,K17:BK15,K20");
    const GridTileView tiles(position.grid);
    const RuleSettings rules = Rules(true, true, 2);
    CaptureLog root;
    B::EvalMoves(B::CloneBoard(tiles, root), position.toMove, rules, root);
    CaptureLog shipped;
    B::GetBestMove(position.toMove, tiles, rules, 1, shipped);
    EXPECT_EQ(shipped.Texts(), root.Texts());
    CaptureLog plain;
    ReferenceSearch::CollectBestMoves(position.toMove, tiles, rules, plain);
    EXPECT_GT(plain.Count("chiauaua"), 100);
}

TEST(SearchTest, AnUnreadableSquareIsReportedForEveryCopyAsBefore) {
    rulestest::FakeTiles tiles = rulestest::FakeTiles::AfterSetUp();
    tiles.at(8, 1).hasPiece = false;
    const RuleSettings rules = Rules(true, true, 2);
    CaptureLog shipped;
    CaptureLog plain;
    const B::BestMoves fast = B::CollectBestMoves(Side::PlayerBottom, tiles, rules, shipped);
    const B::BestMoves slow = ReferenceSearch::CollectBestMoves(Side::PlayerBottom, tiles, rules, plain);
    EXPECT_EQ(fast.moves, slow.moves);
    // One copy to list the moves, one per move to search it.
    EXPECT_EQ(shipped.Count("Problem here! it looks like a tile has a piece, but it hasnt!"), 1 + 7);
    EXPECT_EQ(shipped.Texts(), plain.Texts());
}

TEST(PerftTest, MatchesThePublishedCountsOfTheClassicGame) {
    // With short kings and men capturing forwards only, the game from the start plays as the
    // classic 8x8 game, whose counts are published (depth 9, 3963680, runs in the bench).
    const std::uint64_t expected[] = {1, 7, 49, 302, 1469, 7361, 36768, 179740, 845931};
    for (std::int32_t depth = 0; depth <= 8; ++depth) {
        EXPECT_EQ(Perft(Side::PlayerBottom, StartPosition().grid, depth, Rules(false, false)),
                  expected[depth])
            << depth;
    }
}

TEST(PerftTest, AChainIsOnePlyOfOnePieceAndAStuckSideHasNoLeaf) {
    struct Case {
        const char* fen;
        std::int32_t depth;
        std::uint64_t leaves;
    };
    const Case cases[] = {
        // The man on [8,3] takes [7,4] and must go on over [5,6]; the man on [6,3] may take [5,2]
        // instead, but not in the middle of the other's chain.
        {"W:W30,22:B26,19,17", 1, 2},
        // Bottom's man in the corner is boxed in: nothing to count below it, but the position
        // itself is a leaf at depth 0.
        {"W:W29:B25,22", 1, 0},
        {"W:W29:B25,22", 3, 0},
        {"W:W29:B25,22", 0, 1},
    };
    for (const Case& c : cases) {
        const Position position = At(c.fen);
        EXPECT_EQ(Perft(position.toMove, position.grid, c.depth, Rules(false, false)), c.leaves)
            << c.fen << " " << c.depth;
    }
}

TEST(SearchTest, AChainGoesOnOnlyWithThePieceThatCaptured) {
    // Bottom's man has taken from [8,3] to [6,5] and can go on over [5,6]; its other man on
    // [6,3] has a capture of its own over [5,2], which the side may not switch to.
    const BoardGrid grid = After("W:W30,22:B26,19,17", {Move(8, 3, 6, 5)}, Side::PlayerBottom);
    const GridTileView tiles(grid);
    const Square landing{6, 5};
    for (const bool backwards : {true, false}) {
        for (const bool flying : {true, false}) {
            for (const std::int32_t depth : {0, 1, 2, 4}) {
                const RuleSettings rules = Rules(backwards, flying, depth);
                NullRulesLog log;
                ASSERT_EQ(B::EvalMoves(grid, Side::PlayerBottom, rules, log),
                          (std::vector<Movement>{Move(6, 3, 4, 1), Move(6, 5, 4, 7)}));
                const B::BestMoves fast = B::CollectBestMoves(Side::PlayerBottom, tiles, rules, log, landing);
                const B::BestMoves slow =
                    ReferenceSearch::CollectBestMoves(Side::PlayerBottom, tiles, rules, log, landing);
                EXPECT_EQ(fast.moves, std::vector<Movement>{Move(6, 5, 4, 7)});
                EXPECT_EQ(fast.moves, slow.moves);
                EXPECT_EQ(fast.value, slow.value);
                EXPECT_EQ(B::GetBestMove(Side::PlayerBottom, tiles, rules, 3, log, landing),
                          Move(6, 5, 4, 7));
            }
        }
    }
    // A square whose piece has no capture leaves nothing to choose from.
    NullRulesLog log;
    EXPECT_TRUE(B::CollectBestMoves(Side::PlayerBottom, tiles, Rules(true, true, 2), log, Square{8, 1})
                    .moves.empty());
}

TEST(SearchTest, TheTableTellsAChainFromAFreeChoiceOfTheSamePosition) {
    // The same position, side and depth, once with a free choice of capture and once in the
    // middle of the chain of the man on [6,5]: one searcher, whose table outlives the first call,
    // must still give each its own value.
    const BoardGrid grid = After("W:W30,22,28:B26,19,17,10,12,3", {Move(8, 3, 6, 5)}, Side::PlayerBottom);
    for (const std::int32_t depth : {1, 2}) {
        const RuleSettings rules = Rules(true, false, depth);
        NullRulesLog log;
        const std::int32_t free = ReferenceSearch::NegaMax(Side::PlayerBottom, grid, depth, rules, log);
        const std::int32_t chained =
            ReferenceSearch::NegaMax(Side::PlayerBottom, grid, depth, rules, log, Square{6, 5});
        ASSERT_NE(free, chained) << depth;
        Searcher searcher(rules);
        EXPECT_EQ(searcher.NegaMax(Side::PlayerBottom, grid, depth), free) << depth;
        EXPECT_EQ(searcher.NegaMax(Side::PlayerBottom, grid, depth, Square{6, 5}), chained) << depth;
        EXPECT_EQ(searcher.NegaMax(Side::PlayerBottom, grid, depth), free) << depth;
    }
}

// A crowd of flying kings searched at Hard: work enough to show where a search starts and ends.
class KingCrowdSearchTest : public ::testing::Test {
  protected:
    B::BestMoves Find(std::uint64_t& nodes, const SearchStop* stop = nullptr) const {
        NullRulesLog log;
        return FindBestMoves(position.toMove, tiles, rules, log, std::nullopt, &nodes, stop);
    }

    const Position position = At("W:WK2,K5,K8,K10,K16,K17,K18,K27,K28,K29,K30,K31:BK3,K4,K12");
    const GridTileView tiles{position.grid};
    const RuleSettings rules = Rules(false, true, 4);
};

TEST_F(KingCrowdSearchTest, SearchesOnSeveralThreadsAtOnceAnswerAsOneAlone) {
    // Each search has a table of its own while it runs, and a table handed on starts afresh: the
    // answer and the work of a search never depend on what ran before or beside it.
    std::uint64_t aloneNodes = 0;
    const B::BestMoves alone = Find(aloneNodes);
    constexpr int kThreads = 4;
    std::vector<B::BestMoves> answers(kThreads);
    std::vector<std::uint64_t> nodes(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                answers[static_cast<std::size_t>(t)] = Find(nodes[static_cast<std::size_t>(t)]);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(answers[static_cast<std::size_t>(t)].value, alone.value);
        EXPECT_EQ(answers[static_cast<std::size_t>(t)].moves, alone.moves);
        EXPECT_EQ(nodes[static_cast<std::size_t>(t)], aloneNodes);
    }
}

TEST_F(KingCrowdSearchTest, ARaisedStopEndsTheSearchAndLeavesNoTraceForTheNext) {
    std::uint64_t fullNodes = 0;
    const B::BestMoves full = Find(fullNodes);
    // Big enough that the stop is looked at many times over (every 1024 positions).
    ASSERT_GT(fullNodes, 5'000u);

    const SearchStop stop{true};
    std::uint64_t stoppedNodes = 0;
    Find(stoppedNodes, &stop);
    EXPECT_LE(stoppedNodes, 1u);

    // The same thread's next search, with a stop that stays down, is the search alone.
    const SearchStop down{false};
    std::uint64_t nodes = 0;
    const B::BestMoves again = Find(nodes, &down);
    EXPECT_EQ(again.value, full.value);
    EXPECT_EQ(again.moves, full.moves);
    EXPECT_EQ(nodes, fullNodes);
}

}  // namespace
}  // namespace checkers
