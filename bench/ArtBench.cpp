// checkers-art-bench: how long the game's pictures take to draw, every pixel visited against the fills
// passing over the tiles their shapes cannot reach. Prints both times and their ratio.
// Usage: checkers-art-bench [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Drawings.h"

namespace {

using checkers::art::Canvas;
using Clock = std::chrono::steady_clock;

double DrawAllMillis(Canvas::Visit visit, int rounds, std::size_t& bytes) {
    const std::vector<std::string> icons = checkers::art::IconNames();
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (int theme = 1; theme <= 4; ++theme) {
            for (const auto kind :
                 {checkers::art::PieceKind::TopMan, checkers::art::PieceKind::TopKing,
                  checkers::art::PieceKind::BottomMan, checkers::art::PieceKind::BottomKing})
                bytes += checkers::art::DrawPiece(theme, kind, visit).size();
        }
        for (const std::string& name : icons)
            bytes += checkers::art::DrawIcon(name, visit).size();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::size_t bytes = 0;
    const double every = DrawAllMillis(Canvas::Visit::EveryPixel, rounds, bytes);
    const double tiles = DrawAllMillis(Canvas::Visit::SkipEmptyTiles, rounds, bytes);
    std::printf(
        "all %zu pictures, %d rounds: every pixel %.1f ms, empty tiles passed over %.1f ms, "
        "%.2fx faster (%zu bytes drawn)\n",
        16 + checkers::art::IconNames().size(), rounds, every, tiles, every / tiles, bytes);
    return 0;
}
