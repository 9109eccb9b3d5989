// The shipped search against the plain full-width one it replaced, under every combination of the
// two rule switches: on positions reached by random play from the start, on positions built to
// stress the rules, and on the bench's worst cases. Seeds and counts are fixed, so a failure
// names a position that fails again.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BenchPositions.h"
#include "ReferenceSearch.h"
#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/MoveRules.h"
#include "rules/Perft.h"
#include "rules/Search.h"

namespace checkers {
namespace {

using rulestest::Rules;
using B = BoardTemplate;

struct Reached {
    Position position;
    std::optional<Square> chainFrom;  // the piece that must go on capturing, in a chain
    int ply;                          // of its game
};

// Positions of a few random games, every one of them from the start on.
std::vector<Reached> RandomPlay(const RuleSettings& rules, std::uint64_t seed, int games, int plies) {
    MoveDraw draw(seed);
    NullRulesLog log;
    std::vector<Reached> reached;
    for (int game = 0; game < games; ++game) {
        Position position = StartPosition();
        std::optional<Square> chainFrom;
        for (int ply = 0; ply < plies; ++ply) {
            reached.push_back({position, chainFrom, ply});
            const std::vector<Movement> moves =
                ChainMoves(B::EvalMoves(position.grid, position.toMove, rules, log), position.grid,
                           position.toMove, chainFrom);
            if (moves.empty()) {
                break;
            }
            const Movement move = moves[draw.Index(moves.size())];
            const BoardGrid before = position.grid;
            B::ApplyMove(position.grid, move, position.toMove);
            chainFrom.reset();
            if (SameSideMovesAgain(move, move.IsKill(before, position.toMove), position.grid, position.toMove,
                                   rules)) {
                chainFrom = Square{move._toI, move._toJ};
            } else {
                position.toMove = B::Opposite(position.toMove);
            }
        }
    }
    return reached;
}

// Leaves of the tree the plain negamax walks, counted with the logged move lists: a chain is one
// ply, and a side left without a move before the horizon ends a line that has no leaf.
std::uint64_t PlainPerft(Side side, const BoardGrid& grid, std::int32_t depth, const RuleSettings& rules,
                         std::optional<Square> chainFrom) {
    if (depth <= 0) {
        return 1;
    }
    NullRulesLog log;
    std::uint64_t leaves = 0;
    for (const Movement& move : ChainMoves(B::EvalMoves(grid, side, rules, log), grid, side, chainFrom)) {
        BoardGrid after = grid;
        B::ApplyMove(after, move, side);
        leaves += SameSideMovesAgain(move, move.IsKill(grid, side), after, side, rules)
                      ? PlainPerft(side, after, depth, rules, Square{move._toI, move._toJ})
                      : PlainPerft(B::Opposite(side), after, depth - 1, rules, std::nullopt);
    }
    return leaves;
}

class DifferentialTest : public ::testing::TestWithParam<std::pair<bool, bool>> {
  protected:
    RuleSettings RulesAt(std::int32_t depth) const {
        return Rules(GetParam().first, GetParam().second, depth);
    }
    std::uint64_t Seed() const { return 1000 + (GetParam().first ? 1 : 0) + (GetParam().second ? 2 : 0); }
};

TEST_P(DifferentialTest, BestValueAndBestListAgree) {
    // Every fourth position of long games: openings, middle games, and endgames with kings.
    const std::vector<Reached> reached = RandomPlay(RulesAt(0), Seed(), 6, 80);
    int compared = 0;
    int withKings = 0;
    for (std::size_t n = 0; n < reached.size(); n += 4) {
        const Position& position = reached[n].position;
        const GridTileView tiles(position.grid);
        bool kings = false;
        for (const auto& row : position.grid) {
            for (const std::int32_t v : row) {
                kings = kings || v > 2;
            }
        }
        withKings += kings ? 1 : 0;
        for (std::int32_t depth = 0; depth <= 4; ++depth) {
            NullRulesLog log;
            const std::optional<Square> chain = reached[n].chainFrom;
            const B::BestMoves fast = B::CollectBestMoves(position.toMove, tiles, RulesAt(depth), log, chain);
            const B::BestMoves slow =
                ReferenceSearch::CollectBestMoves(position.toMove, tiles, RulesAt(depth), log, chain);
            ASSERT_EQ(fast.value, slow.value)
                << FormatFen(position.grid, position.toMove) << " depth " << depth;
            ASSERT_EQ(fast.moves, slow.moves)
                << FormatFen(position.grid, position.toMove) << " depth " << depth;
            ++compared;
        }
    }
    EXPECT_GT(compared, 300);
    // The games must get far enough for kings, where the two searches differ most in what they do.
    EXPECT_GT(withKings, 15);
}

TEST_P(DifferentialTest, NegaMaxAndPerftAgree) {
    const std::vector<Reached> reached = RandomPlay(RulesAt(0), Seed() + 10, 4, 80);
    for (std::size_t n = 0; n < reached.size(); n += 5) {
        const Position& position = reached[n].position;
        const std::string fen = FormatFen(position.grid, position.toMove);
        const std::optional<Square> chain = reached[n].chainFrom;
        for (std::int32_t depth = 0; depth <= 3; ++depth) {
            NullRulesLog log;
            Searcher searcher(RulesAt(depth));
            ASSERT_EQ(
                searcher.NegaMax(position.toMove, position.grid, depth, chain),
                ReferenceSearch::NegaMax(position.toMove, position.grid, depth, RulesAt(depth), log, chain))
                << fen << " depth " << depth;
        }
        if (!chain) {
            ASSERT_EQ(Perft(position.toMove, position.grid, 3, RulesAt(0)),
                      PlainPerft(position.toMove, position.grid, 3, RulesAt(0), std::nullopt))
                << fen;
        }
    }
}

// A position built to stress the rules rather than reached by play: crowds of kings, or
// men packed close enough for long chains, some of which crown.
Position Constructed(MoveDraw& draw, int kingsInTen, std::size_t leastPieces, std::size_t mostPieces) {
    Position position{B::ClearBoard(), draw.Index(2) == 0 ? Side::PlayerBottom : Side::PlayerTop};
    for (std::int32_t n = 1; n <= 32; ++n) {
        const SquareAt s = SquareOf(n);
        position.grid[s.i][s.j] = B::_FREEPOSITION;
    }
    for (const bool bottom : {true, false}) {
        const std::size_t pieces = leastPieces + draw.Index(mostPieces - leastPieces + 1);
        for (std::size_t placed = 0; placed < pieces;) {
            const SquareAt s = SquareOf(static_cast<std::int32_t>(1 + draw.Index(32)));
            if (position.grid[s.i][s.j] != B::_FREEPOSITION) {
                continue;
            }
            // A man never stands on its own crowning row.
            const bool king = static_cast<int>(draw.Index(10)) < kingsInTen || (bottom && s.i == 1) ||
                              (!bottom && s.i == 8);
            position.grid[s.i][s.j] = bottom ? (king ? B::_PIECEBOTTOMKING : B::_PIECEBOTTOM)
                                             : (king ? B::_PIECETOPKING : B::_PIECETOP);
            ++placed;
        }
    }
    return position;
}

// The position, and every position in the middle of a chain that one of its captures leads to.
std::vector<Reached> WithChains(const Position& position, const RuleSettings& rules) {
    std::vector<Reached> reached{{position, std::nullopt, 0}};
    NullRulesLog log;
    for (const Movement& move : B::EvalMoves(position.grid, position.toMove, rules, log)) {
        Position after = position;
        B::ApplyMove(after.grid, move, position.toMove);
        if (SameSideMovesAgain(move, move.IsKill(position.grid, position.toMove), after.grid, position.toMove,
                               rules)) {
            reached.push_back({after, Square{move._toI, move._toJ}, 1});
        }
    }
    return reached;
}

void ExpectSameBest(const Reached& reached, const RuleSettings& rules) {
    NullRulesLog log;
    const Position& position = reached.position;
    const GridTileView tiles(position.grid);
    const B::BestMoves fast = B::CollectBestMoves(position.toMove, tiles, rules, log, reached.chainFrom);
    const B::BestMoves slow =
        ReferenceSearch::CollectBestMoves(position.toMove, tiles, rules, log, reached.chainFrom);
    const std::string where = FormatFen(position.grid, position.toMove) +
                              (reached.chainFrom ? " chain from [" + std::to_string(reached.chainFrom->i) +
                                                       "," + std::to_string(reached.chainFrom->j) + "]"
                                                 : std::string()) +
                              " depth " + std::to_string(rules.depth);
    ASSERT_EQ(fast.value, slow.value) << where;
    ASSERT_EQ(fast.moves, slow.moves) << where;
}

TEST_P(DifferentialTest, ConstructedPositionsAgree) {
    struct Kind {
        int kingsInTen;
        std::size_t leastPieces;
        std::size_t mostPieces;
        std::int32_t deepest;  // the literal search is too slow deeper than this on such a crowd
        int count;
    };
    const Kind kinds[] = {
        {10, 8, 12, 2, 12},  // crowds of kings
        {8, 3, 6, 3, 20},    // a few kings and men
        {1, 9, 12, 4, 20},   // men packed for long chains, many of them crowning
    };
    MoveDraw draw(Seed() + 20);
    int chains = 0;
    for (const Kind& kind : kinds) {
        for (int n = 0; n < kind.count; ++n) {
            const Position position = Constructed(draw, kind.kingsInTen, kind.leastPieces, kind.mostPieces);
            for (const Reached& reached : WithChains(position, RulesAt(0))) {
                chains += reached.chainFrom ? 1 : 0;
                for (std::int32_t depth = 0; depth <= kind.deepest; ++depth) {
                    ExpectSameBest(reached, RulesAt(depth));
                    if (HasFatalFailure()) {
                        return;
                    }
                }
            }
        }
    }
    // Enough of the positions must be in the middle of a chain to matter.
    EXPECT_GT(chains, 10);
}

// Kings whose chains cross their own crowning row, where the chain must go on: both searches, and
// perft against the plain count, under each pair of switches.
TEST_P(DifferentialTest, KingsChainingAcrossTheirCrowningRowAgree) {
    const char* const fens[] = {
        "B:W26,27,29:BK24",      "W:WK4,13,24,25,26,27,28,29,30,32:B1,5,6,7,8,12,14,21",
        "W:WK10:B4,K7,8,21,K29", "W:WK10:B7,8,21",
        "B:W14,26,27:BK24,9",    "B:W26,27,20:BK24,K11",
    };
    for (const char* fen : fens) {
        const Position position = rulestest::At(fen);
        for (const Reached& reached : WithChains(position, RulesAt(0))) {
            for (std::int32_t depth = 0; depth <= 4; ++depth) {
                ExpectSameBest(reached, RulesAt(depth));
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
        EXPECT_EQ(Perft(position.toMove, position.grid, 4, RulesAt(0)),
                  PlainPerft(position.toMove, position.grid, 4, RulesAt(0), std::nullopt))
            << fen;
    }
}

std::string SwitchName(const ::testing::TestParamInfo<std::pair<bool, bool>>& info) {
    return std::string(info.param.first ? "Backwards" : "Forwards") +
           (info.param.second ? "FlyingKings" : "ShortKings");
}

INSTANTIATE_TEST_SUITE_P(AllSwitches, DifferentialTest,
                         ::testing::Values(std::pair{true, true}, std::pair{true, false},
                                           std::pair{false, true}, std::pair{false, false}),
                         SwitchName);

TEST(DifferentialWorstCaseTest, TheBenchWorstCasesAgreeAtDepthTwo) {
    for (const bench::BenchPosition& worst : bench::kWorstCases) {
        const Position position = rulestest::At(worst.fen);
        ExpectSameBest({position, std::nullopt, 0}, Rules(worst.backwards, worst.flying, 2));
    }
}

}  // namespace
}  // namespace checkers
