// Looks for the positions where the computer's Hard search does the most work: random positions
// crowded with kings, then a climb that keeps any change of a piece that does not lower the node
// count. Prints the best position found for one rule setting; the bench keeps a set of them.
//   checkers-hunt BACKWARD FLYING SEED SECONDS [previous]
// BACKWARD and FLYING are yes or no; with previous, the climb is on the previous search's work.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PreviousSearch.h"
#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/Fen.h"
#include "rules/RulesLog.h"
#include "rules/Search.h"
#include "rules/TileGridView.h"

namespace {

using namespace checkers;

struct Candidate {
    Position position;
    std::uint64_t nodes = 0;
};

bool climbPrevious = false;

std::uint64_t Work(const Position& position, const RuleSettings& rules) {
    NullRulesLog log;
    std::uint64_t nodes = 0;
    if (climbPrevious) {
        PreviousBestMoves(position.toMove, GridTileView(position.grid), rules, log, std::nullopt, &nodes);
    } else {
        FindBestMoves(position.toMove, GridTileView(position.grid), rules, log, std::nullopt, &nodes);
    }
    return nodes;
}

std::int32_t PieceFor(MoveDraw& draw, std::int32_t row) {
    const bool bottom = draw.Index(2) == 0;
    // Mostly kings; a man never on its own crowning row.
    const bool king = draw.Index(5) != 0 || (bottom && row == 1) || (!bottom && row == 8);
    return bottom ? (king ? 3 : 1) : (king ? 4 : 2);
}

Position RandomPosition(MoveDraw& draw) {
    std::string error;
    Position position = *ParseFen("W:W:B", error);
    const std::size_t pieces = 10 + draw.Index(15);
    for (std::size_t n = 0; n < pieces; ++n) {
        const SquareAt s = SquareOf(static_cast<std::int32_t>(1 + draw.Index(32)));
        position.grid[s.i][s.j] = PieceFor(draw, s.i);
    }
    position.toMove = draw.Index(2) == 0 ? Side::PlayerBottom : Side::PlayerTop;
    return position;
}

Position Mutate(Position position, MoveDraw& draw) {
    const SquareAt a = SquareOf(static_cast<std::int32_t>(1 + draw.Index(32)));
    const SquareAt b = SquareOf(static_cast<std::int32_t>(1 + draw.Index(32)));
    std::int32_t& from = position.grid[a.i][a.j];
    std::int32_t& to = position.grid[b.i][b.j];
    switch (draw.Index(4)) {
        case 0:  // move a piece
            if (from > 0 && to == 0) {
                to = from;
                from = 0;
            }
            break;
        case 1:  // add or remove one
            from = from > 0 ? 0 : PieceFor(draw, a.i);
            break;
        case 2:  // swap two squares
            std::swap(from, to);
            break;
        default:
            position.toMove = BoardTemplate::Opposite(position.toMove);
            break;
    }
    return position;
}

bool Fits(const Position& position) {
    std::string error;
    return ReachableInPlay(position.grid, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: checkers-hunt BACKWARD FLYING SEED SECONDS [previous]\n");
        return 2;
    }
    climbPrevious = argc == 6 && std::strcmp(argv[5], "previous") == 0;
    RuleSettings rules;
    rules._CanKillBackwards =
        std::strcmp(argv[1], "yes") == 0 ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules._CanKingMoveMultipleTiles =
        std::strcmp(argv[2], "yes") == 0 ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules.depth = 4;
    MoveDraw draw(std::strtoull(argv[3], nullptr, 10));
    const double seconds = std::strtod(argv[4], nullptr);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    // A random position that can come up in play, with its work.
    const auto randomStart = [&] {
        Candidate c{RandomPosition(draw), 0};
        while (!Fits(c.position)) {
            c.position = RandomPosition(draw);
        }
        c.nodes = Work(c.position, rules);
        return c;
    };
    // Half the time on random starts, the rest climbing from the best of them. The first start
    // is scored whatever the time, so what is printed is always a scored position.
    Candidate best = randomStart();
    while (elapsed() < seconds / 2) {
        const Candidate c = randomStart();
        if (c.nodes > best.nodes) {
            best = c;
        }
    }
    while (elapsed() < seconds) {
        Candidate c{Mutate(best.position, draw), 0};
        if (!Fits(c.position)) {
            continue;
        }
        c.nodes = Work(c.position, rules);
        if (c.nodes >= best.nodes) {
            best = c;
        }
    }
    std::printf("%s %s %llu %s\n", argv[1], argv[2], static_cast<unsigned long long>(best.nodes),
                FormatFen(best.position.grid, best.position.toMove).c_str());
    return 0;
}
