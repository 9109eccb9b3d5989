// The shipped search against the plain full-width one it replaced, on positions reached by random
// play from the start under every combination of the two rule switches. Seeds and counts are fixed,
// so a failure names a position that fails again.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/ReferenceSearch.h"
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
            Searcher searcher(RulesAt(0));
            ASSERT_EQ(searcher.Perft(position.toMove, position.grid, 3),
                      PlainPerft(position.toMove, position.grid, 3, RulesAt(0), std::nullopt))
                << fen;
        }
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

}  // namespace
}  // namespace checkers
