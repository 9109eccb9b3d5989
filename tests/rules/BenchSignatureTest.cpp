// The bench's node signature, as a quick run of the bench gives it: the number of positions the
// shipped search visits over the bench's positions. It moves only when the search's work does,
// so a change meant to leave the search alone (a faster node, a tidier file) must leave it, and a
// change to the search shows here and is recorded on purpose, here and in the bench's report.

#include <gtest/gtest.h>

#include <cstdint>

#include "BenchPositions.h"
#include "RulesTestSupport.h"
#include "rules/Search.h"

namespace checkers {
namespace {

constexpr std::uint64_t kSignature = 219145;

std::uint64_t Nodes(const bench::BenchPosition& position, std::int32_t depth) {
    const Position at = rulestest::At(position.fen);
    NullRulesLog log;
    std::uint64_t nodes = 0;
    FindBestMoves(at.toMove, GridTileView(at.grid),
                  rulestest::Rules(position.backwards, position.flying, depth), log, std::nullopt, &nodes);
    return nodes;
}

TEST(BenchSignatureTest, TheSearchDoesTheRecordedWork) {
    std::uint64_t nodes = 0;
    for (const bench::BenchPosition& position : bench::kEveryday) {
        for (const std::int32_t depth : bench::kEverydayDepths) {
            nodes += Nodes(position, depth);
        }
    }
    for (const bench::BenchPosition& position : bench::kWorstCases) {
        nodes += Nodes(position, bench::kWorstCaseDepth);
    }
    EXPECT_EQ(nodes, kSignature) << "the search's work changed; if that is meant, record the new signature";
}

}  // namespace
}  // namespace checkers
