// Times the computer's choice of move against the plain full-width search it replaced, on a fixed
// set of positions, and prints the shipped search's node count over the set: that total changes
// only when the search's behaviour does. Run a Release build:
//   checkers-bench            the table
//   checkers-bench --quick    one run per cell, for a smoke test

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Fen.h"
#include "rules/ReferenceSearch.h"
#include "rules/RulesLog.h"
#include "rules/Search.h"
#include "rules/TileGridView.h"

namespace {

using namespace checkers;
using Clock = std::chrono::steady_clock;

struct BenchPosition {
    const char* name;
    const char* fen;
};

// Flying kings and backward captures on, as a fresh installation plays.
const BenchPosition kPositions[] = {
    {"start", "W:W21-32:B1-12"},
    {"middle game", "B:W21,22,25,26,27,28,30,31:B1,4,5,7,11,13,15,19"},
    {"capture chain", "W:W27,28,29,30,31,32:B1,2,3,4,5,8,10,12,18,25"},
    {"two kings", "W:WK4,6,28:B7,K21,26"},
    {"four kings", "W:WK2,10,12,K25:B3,4,K5,K31"},
    {"four bare kings", "W:WK14,K17:BK15,K20"},
};
const std::int32_t kDepths[] = {0, 2, 4};

// Seconds per call of f: the best of several runs, each repeated until it lasts long enough for the
// clock to be trusted.
template <class F>
double SecondsPerCall(F&& f, bool quick) {
    const double minRun = quick ? 0.0 : 0.05;
    const int runs = quick ? 1 : 5;
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        int calls = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        do {
            f();
            ++calls;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < minRun);
        best = std::min(best, elapsed / calls);
        // A single call of the slow search can take seconds; one run of it is enough.
        if (elapsed > 1.0) {
            break;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    NullRulesLog log;
    std::uint64_t totalNodes = 0;
    bool agree = true;

    std::printf("%-16s %5s %14s %12s %9s %12s %8s\n", "position", "depth", "full width ms", "shipped ms",
                "ratio", "nodes/s", "nodes");
    for (const BenchPosition& bench : kPositions) {
        std::string error;
        const Position position = *ParseFen(bench.fen, error);
        const GridTileView tiles(position.grid);
        for (const std::int32_t depth : kDepths) {
            RuleSettings rules;
            rules.depth = depth;
            std::uint64_t nodes = 0;
            const BoardTemplate::BestMoves fast =
                FindBestMoves(position.toMove, tiles, rules, log, std::nullopt, &nodes);
            const BoardTemplate::BestMoves slow =
                ReferenceSearch::CollectBestMoves(position.toMove, tiles, rules, log);
            agree = agree && fast.value == slow.value && fast.moves == slow.moves;
            totalNodes += nodes;

            const double full = SecondsPerCall(
                [&] { ReferenceSearch::CollectBestMoves(position.toMove, tiles, rules, log); }, quick);
            std::uint64_t seed = 1;
            const double shipped = SecondsPerCall(
                [&] { BoardTemplate::GetBestMove(position.toMove, tiles, rules, seed++, log); }, quick);
            std::printf("%-16s %5d %14.3f %12.4f %9.1f %12.3g %8llu\n", bench.name, depth, full * 1e3,
                        shipped * 1e3, full / shipped, static_cast<double>(nodes) / shipped,
                        static_cast<unsigned long long>(nodes));
        }
    }
    std::printf("total nodes of the shipped search: %llu\n", static_cast<unsigned long long>(totalNodes));
    if (!agree) {
        std::printf("the shipped search and the full-width one disagree on a best list\n");
        return 1;
    }
    return 0;
}
