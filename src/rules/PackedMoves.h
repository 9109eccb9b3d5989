#pragma once

// Move generation on the packed position, for the search and perft. It gives the same moves as
// EvalMoves on the grid, captures only when there is one, but in its own order, which the search
// reorders anyway.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/PackedBoard.h"
#include "rules/Types.h"

namespace checkers {

struct MoveList {
    // Twelve flying kings with every landing open stay far below this.
    static constexpr std::size_t kCapacity = 256;

    PackedMove moves[kCapacity];
    std::size_t count = 0;
    bool captures = false;
    // Under a named variant: more routes than the list holds were found, and the rest left out.
    bool full = false;

    void Add(int from, int to, int taken) {
        moves[count++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                          static_cast<std::uint8_t>(taken), 0, 0};
    }
};

// A move's place in a search's history table of 2 x 64 x 64 counters: the side (0 Bottom, 1 Top),
// then its from and to squares.
inline std::size_t HistorySlot(int own, PackedMove move) {
    return (static_cast<std::size_t>(own) * 64 + move.from) * 64 + move.to;
}

// Whether move, made on board, is a quiet turn as the draw rules count them: a king's plain move,
// with no capture and no man moving.
inline bool QuietMove(const PackedBoard& board, PackedMove move) {
    return move.taken == PackedMove::kNone && (board.kings & squares::Only(move.from)) != 0;
}

// A move's value taken into a node's best so far, as both searches take it: a better value becomes the
// best, with its move, and raises alpha when it is above it. True when the move cuts the node off
// (alpha has reached beta): the caller rewards the move and looks at no more.
inline bool TakeValue(std::int32_t value, PackedMove move, std::int32_t& best, PackedMove& bestMove,
                      std::int32_t& alpha, std::int32_t beta) {
    if (value <= best) {
        return false;
    }
    best = value;
    bestMove = move;
    if (value <= alpha) {
        return false;
    }
    alpha = value;
    return alpha >= beta;
}

// Brings the move with the highest key among moves n and after to place n, its key with it: a
// selection sort taken one step at a time, as a search takes its moves and often stops early.
inline void BringBestForward(MoveList& list, std::int64_t* keys, std::size_t n) {
    std::size_t pick = n;
    for (std::size_t k = n + 1; k < list.count; ++k) {
        if (keys[k] > keys[pick]) {
            pick = k;
        }
    }
    std::swap(list.moves[n], list.moves[pick]);
    std::swap(keys[n], keys[pick]);
}

// Which moves to list. kDistinct lists a flying king's landing right behind an adjacent victim once;
// kEveryRecord lists it twice, as the move list does (from the king's ray and from its jump). Under
// a named variant kDistinct lists two routes that take the same pieces onto the same square once,
// kEveryRecord each route (each order of the pieces taken).
enum class Records { kDistinct, kEveryRecord };

// The moves of side: of every piece, or of the piece on chain alone (its captures only) when
// chain is a square's bit number rather than -1.
void GenerateMoves(const PackedBoard& board, Side side, const RuleSettings& rules, int chain, Records records,
                   MoveList& list);

// A move of a named variant with the squares it lands on, the last where it stays: what a person
// sees of a whole capture sequence (a plain move lands once).
struct RoutedMove {
    PackedMove move;
    std::vector<std::uint8_t> landings;
};

// Which routes of a capture to list: one for each order of the pieces taken (the moves a player
// chooses among), or also each choice of landing on the way that leads to the same next piece.
enum class Landings { kOnePerOrder, kEvery };

// The moves of side under a named variant, every route of a capture apart, in the order they are
// found.
std::vector<RoutedMove> RoutedMoves(const PackedBoard& board, Side side, const RuleSettings& rules,
                                    Landings landings = Landings::kOnePerOrder);

// Whether the piece of side on bit square can capture.
bool CanCaptureFrom(const PackedBoard& board, int square, Side side, const RuleSettings& rules);

// Whether side has any capture.
bool HasCapture(const PackedBoard& board, Side side, const RuleSettings& rules);

// Whether move, played by side on board, crowns a man. A king that lands on its crowning row
// is not crowned again.
inline bool CrownsAMan(const PackedBoard& board, PackedMove move, Side side) {
    return (board.kings & squares::Only(move.from)) == 0 && (squares::Only(move.to) & CrowningRow(side)) != 0;
}

// The chain rule on the packed position: after side played move on before, which led to after, the
// same side moves again, with the same piece, unless the move crowned a man. Under a named variant
// a move is the whole sequence already.
inline bool ChainGoesOn(const PackedBoard& before, PackedMove move, const PackedBoard& after, Side side,
                        const RuleSettings& rules) {
    return move.taken != PackedMove::kNone && !rules.Named() && !CrownsAMan(before, move, side) &&
           CanCaptureFrom(after, move.to, side, rules);
}

}  // namespace checkers
