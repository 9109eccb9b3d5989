#pragma once

// The one walk over a grid that finds the moves of a side. The logged move list (EvalMoves) and
// the previous search kept in the bench use it, through different sinks, so they can never
// disagree on the rules or the order. The computer's search has its own generator on the packed
// position (PackedMoves.h), which must find the same moves: a rules test and the position fuzzer
// compare the two lists.
//
// A sink takes Quiet(move) for a move that only goes into the list of all moves, Capture(move) for
// one that goes into both lists, FlyingKingDone() after the rays of a flying king, and answers
// WantsQuiet() (a search stops collecting plain moves once it has a capture, because they would
// be thrown away) and kSkipFlyingKingJumps (a flying king's adjacent jumps repeat moves its rays
// already found; a search need not look at them twice, the listed moves keep them).

#include <cstdint>

#include "rules/Movement.h"
#include "rules/Types.h"

namespace checkers::generate {

constexpr bool InArea(std::int32_t i, std::int32_t j) {
    return i >= 1 && i <= 8 && j >= 1 && j <= 8;
}

inline bool IsOwn(std::int32_t p, Side side) {
    return p >= 1 && (p % 2 == 1) == (side == Side::PlayerBottom);
}
inline bool IsOpponent(std::int32_t p, Side side) {
    return p >= 1 && (p % 2 == 1) != (side == Side::PlayerBottom);
}
inline std::int32_t Forward(Side side) {
    return side == Side::PlayerTop ? 1 : -1;
}

inline bool StepOpen(std::int32_t i, std::int32_t j, std::int32_t di, std::int32_t dj, const BoardGrid& g) {
    return InArea(i + di, j + dj) && g[i + di][j + dj] == 0;
}

inline bool JumpOpen(std::int32_t i, std::int32_t j, std::int32_t di, std::int32_t dj, Side side,
                     const BoardGrid& g) {
    return InArea(i + 2 * di, j + 2 * dj) && g[i + 2 * di][j + 2 * dj] == 0 &&
           IsOpponent(g[i + di][j + dj], side);
}

// The four diagonals of a flying king, in the order its rays are walked.
inline constexpr std::int32_t kRayI[4] = {1, 1, -1, -1};
inline constexpr std::int32_t kRayJ[4] = {1, -1, -1, 1};

template <class Sink>
void Rays(const BoardGrid& g, std::int32_t i, std::int32_t j, Side side, Sink& sink) {
    for (int r = 0; r < 4; ++r) {
        const std::int32_t di = kRayI[r];
        const std::int32_t dj = kRayJ[r];
        bool captureSeen = false;
        for (std::int32_t n = 1; InArea(i + n * di, j + n * dj); ++n) {
            const std::int32_t si = i + n * di;
            const std::int32_t sj = j + n * dj;
            const std::int32_t s = g[si][sj];
            if (s == 0) {
                if (captureSeen) {
                    sink.Capture(Movement(i, j, si, sj, true));
                } else if (sink.WantsQuiet()) {
                    sink.Quiet(Movement(i, j, si, sj, true));
                }
                continue;
            }
            // A square that cannot be entered (own piece, or a square the copy could not read)
            // ends the ray like any other blocker.
            if (IsOpponent(s, side) && !captureSeen && InArea(si + di, sj + dj) && g[si + di][sj + dj] == 0) {
                captureSeen = true;
                continue;
            }
            break;
        }
    }
}

// Whether a flying king of side on [i, j] can capture: along some diagonal, the first occupied
// square is an opponent with room right behind it.
inline bool LongCaptureOpen(const BoardGrid& g, std::int32_t i, std::int32_t j, Side side) {
    for (int r = 0; r < 4; ++r) {
        const std::int32_t di = kRayI[r];
        const std::int32_t dj = kRayJ[r];
        std::int32_t si = i + di;
        std::int32_t sj = j + dj;
        while (InArea(si, sj) && g[si][sj] == 0) {
            si += di;
            sj += dj;
        }
        if (InArea(si, sj) && IsOpponent(g[si][sj], side) && InArea(si + di, sj + dj) &&
            g[si + di][sj + dj] == 0) {
            return true;
        }
    }
    return false;
}

// Whether the piece of side on [i, j] has a capture in the move list.
inline bool PieceCanCapture(const BoardGrid& g, std::int32_t i, std::int32_t j, Side side,
                            const RuleSettings& rules) {
    const bool king = g[i][j] > 2;
    if (king && rules.FlyingKings()) {
        return LongCaptureOpen(g, i, j, side);
    }
    const std::int32_t f = Forward(side);
    if (JumpOpen(i, j, f, -1, side, g) || JumpOpen(i, j, f, 1, side, g)) {
        return true;
    }
    return (king || rules.KillBackwards()) &&
           (JumpOpen(i, j, -f, -1, side, g) || JumpOpen(i, j, -f, 1, side, g));
}

// The moves of the piece of side on [i, j], in the order the list keeps.
template <class Sink>
void PieceMoves(const BoardGrid& g, std::int32_t i, std::int32_t j, Side side, const RuleSettings& rules,
                Sink& sink) {
    const std::int32_t f = Forward(side);
    const bool king = g[i][j] > 2;
    if (!king) {
        if (sink.WantsQuiet()) {
            if (StepOpen(i, j, f, -1, g))
                sink.Quiet(Movement(i, j, i + f, j - 1, false));
            if (StepOpen(i, j, f, 1, g))
                sink.Quiet(Movement(i, j, i + f, j + 1, false));
        }
    } else if (!rules.FlyingKings()) {
        if (sink.WantsQuiet()) {
            if (StepOpen(i, j, f, -1, g))
                sink.Quiet(Movement(i, j, i + f, j - 1, true));
            if (StepOpen(i, j, f, 1, g))
                sink.Quiet(Movement(i, j, i + f, j + 1, true));
            if (StepOpen(i, j, -f, -1, g))
                sink.Quiet(Movement(i, j, i - f, j - 1, true));
            if (StepOpen(i, j, -f, 1, g))
                sink.Quiet(Movement(i, j, i - f, j + 1, true));
        }
    } else {
        Rays(g, i, j, side, sink);
        sink.FlyingKingDone();
        if (Sink::kSkipFlyingKingJumps) {
            return;
        }
    }
    if (JumpOpen(i, j, f, -1, side, g))
        sink.Capture(Movement(i, j, i + 2 * f, j - 2, king));
    if (JumpOpen(i, j, f, 1, side, g))
        sink.Capture(Movement(i, j, i + 2 * f, j + 2, king));
    if (king || rules.KillBackwards()) {
        if (JumpOpen(i, j, -f, -1, side, g))
            sink.Capture(Movement(i, j, i - 2 * f, j - 2, king));
        if (JumpOpen(i, j, -f, 1, side, g))
            sink.Capture(Movement(i, j, i - 2 * f, j + 2, king));
    }
}

// All moves of side: its pieces row by row, row 1 to 8, each row column 1 to 8.
template <class Sink>
void Moves(const BoardGrid& g, Side side, const RuleSettings& rules, Sink& sink) {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if (IsOwn(g[i][j], side)) {
                PieceMoves(g, i, j, side, rules, sink);
            }
        }
    }
}

}  // namespace checkers::generate
