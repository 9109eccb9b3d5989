// Times the computer's choice of move: the shipped search against the one it replaced (and, on
// the everyday positions, against the plain full-width search), side by side in one run, with
// the node count of each and the node signature of the set: the signature changes only when the
// search's work does. Run a Release build:
//   checkers-bench              the tables
//   checkers-bench --quick      one call per cell and no full-width search, for a smoke test
//   checkers-bench --worst      the worst cases only
//   checkers-bench --perft N    perft from the start of the classic game, with leaves per second
//   checkers-bench --variants N perft from the start under each named variant, depths 1 to N
//                               (a whole capture sequence one move), with the time of each row

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchPositions.h"
#include "PreviousSearch.h"
#include "ReferenceSearch.h"
#include "rules/BoardTemplate.h"
#include "rules/Fen.h"
#include "rules/Perft.h"
#include "rules/RulesLog.h"
#include "rules/Search.h"
#include "rules/TileGridView.h"
#include "rules/Variants.h"

namespace {

using namespace checkers;
using Clock = std::chrono::steady_clock;

// Seconds per call of f: the best of several runs, each repeated until it lasts long enough for
// the clock to be trusted.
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
        // A single call of a slow search can take seconds; one run of it is enough.
        if (elapsed > 1.0) {
            break;
        }
    }
    return best;
}

RuleSettings RulesOf(const bench::BenchPosition& bench, std::int32_t depth) {
    RuleSettings rules;
    rules._CanKillBackwards = bench.backwards ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules._CanKingMoveMultipleTiles = bench.flying ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules.depth = depth;
    return rules;
}

struct Totals {
    std::uint64_t previousNodes = 0;
    std::uint64_t nodes = 0;
    double logRatio = 0;
    int rows = 0;
    double slowestMs = 0;
    double lowestRatio = 1e30;
    bool agree = true;
};

void Row(const bench::BenchPosition& bench, std::int32_t depth, bool withFullWidth, bool quick,
         Totals& totals) {
    NullRulesLog log;
    std::string error;
    const Position position = *ParseFen(bench.fen, error);
    const GridTileView tiles(position.grid);
    const RuleSettings rules = RulesOf(bench, depth);

    std::uint64_t previousNodes = 0;
    std::uint64_t nodes = 0;
    const BoardTemplate::BestMoves before =
        PreviousBestMoves(position.toMove, tiles, rules, log, std::nullopt, &previousNodes);
    const BoardTemplate::BestMoves now =
        FindBestMoves(position.toMove, tiles, rules, log, std::nullopt, &nodes);
    // The previous search keeps the chain rule it shipped with, which ends a king's chain on its
    // crowning row, so it may answer otherwise where such a chain matters; only the full-width
    // search, on today's rules, must agree.
    const bool likePrevious = before.value == now.value && before.moves == now.moves;
    bool agree = true;

    double full = 0;
    if (withFullWidth && !quick) {
        const BoardTemplate::BestMoves slow =
            ReferenceSearch::CollectBestMoves(position.toMove, tiles, rules, log);
        agree = agree && slow.value == now.value && slow.moves == now.moves;
        full = SecondsPerCall([&] { ReferenceSearch::CollectBestMoves(position.toMove, tiles, rules, log); },
                              quick);
    }
    const double previous = SecondsPerCall(
        [&] { PreviousBestMoves(position.toMove, tiles, rules, log, std::nullopt, nullptr); }, quick);
    const double shipped = SecondsPerCall([&] { FindBestMoves(position.toMove, tiles, rules, log); }, quick);
    const double ratio = previous / shipped;

    std::printf("%-18s %3s %3s %5d %11llu %9llu %9.3f %9.4f %7.1f %10.3g", bench.name,
                bench.backwards ? "yes" : "no", bench.flying ? "yes" : "no", depth,
                static_cast<unsigned long long>(previousNodes), static_cast<unsigned long long>(nodes),
                previous * 1e3, shipped * 1e3, ratio, static_cast<double>(nodes) / shipped);
    if (withFullWidth && !quick) {
        std::printf(" %10.3f %8.0f", full * 1e3, full / shipped);
    }
    std::printf("%s%s\n", likePrevious ? "" : "  other answer than previous (its chain rule)",
                agree ? "" : "  DIFFERENT ANSWER");

    totals.previousNodes += previousNodes;
    totals.nodes += nodes;
    totals.logRatio += std::log(ratio);
    ++totals.rows;
    totals.slowestMs = std::max(totals.slowestMs, shipped * 1e3);
    totals.lowestRatio = std::min(totals.lowestRatio, ratio);
    totals.agree = totals.agree && agree;
}

void Header(bool withFullWidth, bool quick) {
    std::printf("%-18s %3s %3s %5s %11s %9s %9s %9s %7s %10s", "position", "bwd", "fly", "depth",
                "prev nodes", "nodes", "prev ms", "ms", "ratio", "nodes/s");
    if (withFullWidth && !quick) {
        std::printf(" %10s %8s", "full ms", "ratio");
    }
    std::printf("\n");
}

void Summary(const char* set, const Totals& totals) {
    std::printf(
        "%s: signature %llu (previous search %llu), slowest %.3f ms, speed-up geometric mean %.1fx, "
        "lowest %.2fx\n\n",
        set, static_cast<unsigned long long>(totals.nodes),
        static_cast<unsigned long long>(totals.previousNodes), totals.slowestMs,
        std::exp(totals.logRatio / totals.rows), totals.lowestRatio);
}

int RunPerft(std::int32_t depth) {
    RuleSettings rules;
    rules._CanKillBackwards = RuleSettings::Switch::No;
    rules._CanKingMoveMultipleTiles = RuleSettings::Switch::No;
    const auto start = Clock::now();
    const std::uint64_t leaves = Perft(Side::PlayerBottom, StartPosition().grid, depth, rules);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "perft %d from the start (men forward only, short kings): %llu leaves in %.2f s, %.3g leaves/s\n",
        depth, static_cast<unsigned long long>(leaves), seconds, static_cast<double>(leaves) / seconds);
    return 0;
}

int RunVariantPerft(std::int32_t deepest) {
    for (const Variant variant : kVariants) {
        if (variant == Variant::Custom) {
            continue;
        }
        RuleSettings rules;
        rules.variant = variant;
        const auto start = Clock::now();
        std::printf("%-11s", std::string(VariantWord(variant)).c_str());
        for (std::int32_t depth = 1; depth <= deepest; ++depth) {
            std::printf(" %llu", static_cast<unsigned long long>(
                                     Perft(Side::PlayerBottom, StartPosition().grid, depth, rules)));
            std::fflush(stdout);
        }
        std::printf("  (%.2f s)\n", std::chrono::duration<double>(Clock::now() - start).count());
    }
    return 0;
}

void ComparePerft(bool quick) {
    RuleSettings rules;
    rules._CanKillBackwards = RuleSettings::Switch::No;
    rules._CanKingMoveMultipleTiles = RuleSettings::Switch::No;
    const std::int32_t depth = quick ? 7 : 9;
    const Position start = StartPosition();
    std::uint64_t leaves = 0;
    std::uint64_t previousLeaves = 0;
    const double now = SecondsPerCall([&] { leaves = Perft(start.toMove, start.grid, depth, rules); }, true);
    const double before = SecondsPerCall(
        [&] {
            PreviousSearcher searcher(rules);
            previousLeaves = searcher.Perft(start.toMove, start.grid, depth);
        },
        true);
    std::printf(
        "perft %d from the start (men forward only, short kings): %llu leaves (previous %llu), %.1f ms "
        "against %.1f ms, %.1fx, %.3g leaves/s\n",
        depth, static_cast<unsigned long long>(leaves), static_cast<unsigned long long>(previousLeaves),
        now * 1e3, before * 1e3, before / now, static_cast<double>(leaves) / now);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--variants") == 0) {
        return RunVariantPerft(static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10)));
    }
    if (argc == 3 && std::strcmp(argv[1], "--perft") == 0) {
        return RunPerft(static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10)));
    }
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool worstOnly = argc > 1 && std::strcmp(argv[1], "--worst") == 0;

    Totals everyday;
    if (!worstOnly) {
        std::printf("Everyday positions\n");
        Header(true, quick);
        for (const bench::BenchPosition& bench : bench::kEveryday) {
            for (const std::int32_t depth : bench::kEverydayDepths) {
                Row(bench, depth, true, quick, everyday);
            }
        }
        Summary("everyday positions", everyday);
    }

    Totals worst;
    std::printf("Worst cases, depth %d\n", bench::kWorstCaseDepth);
    Header(false, quick);
    for (const bench::BenchPosition& bench : bench::kWorstCases) {
        Row(bench, bench::kWorstCaseDepth, false, quick, worst);
    }
    Summary("worst cases", worst);

    if (!worstOnly) {
        ComparePerft(quick);
    }
    std::printf("node signature of the shipped search: %llu\n",
                static_cast<unsigned long long>(everyday.nodes + worst.nodes));
    if (!everyday.agree || !worst.agree) {
        std::printf("the shipped and the full-width search disagree on a best list\n");
        return 1;
    }
    return 0;
}
