#include "rules/PackedMoves.h"

#include <algorithm>

#include "rules/WholeCaptures.h"

namespace checkers {

namespace {

using namespace squares;

// The loops over the four directions below are unrolled, so that in each copy the direction is a
// constant and a step is two instructions rather than a jump through a table of four shifts:
// about 8% of the search's instructions.

std::int32_t Forward(Side side) {
    return side == Side::PlayerTop ? 1 : -1;
}

// The pieces among movers that jump like men and short kings in direction d.
SquareSet Jumpers(SquareSet movers, SquareSet kings, int d, Side side, const RuleSettings& rules) {
    SquareSet jumpers = movers & kings;
    if (rules.KillBackwards() || RowStepIs(d, Forward(side))) {
        jumpers |= movers & ~kings;
    }
    return jumpers;
}

// Adjacent jumps of jumpers in direction d: over an opponent next to them onto an empty square.
void AddJumps(SquareSet jumpers, SquareSet opponents, SquareSet empty, int d, MoveList& list) {
    for (SquareSet land = Shift(Shift(jumpers, d) & opponents, d) & empty; land != 0; land &= land - 1) {
        const int to = First(land);
        list.Add(to - 2 * kStep[d], to, to - kStep[d]);
    }
}

// A flying king's captures: along each diagonal the first piece it sees is an opponent, and
// every empty square right behind it up to the next piece or the edge is a landing.
void AddLongCaptures(int from, SquareSet reach, SquareSet opponents, SquareSet empty, MoveList& list) {
    const SquareSet occupied = ~empty;
    const SquareSet victims = reach & opponents;
    if (victims == 0) {
        return;
    }
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        const SquareSet victim = victims & Ray(from, d);
        if (victim == 0) {
            continue;
        }
        const int taken = First(victim);
        const SquareSet line = d == kUpRight || d == kDownLeft ? kLines.rising[taken] : kLines.falling[taken];
        for (SquareSet land = LineReach(taken, occupied, line) & Ray(taken, d) & empty; land != 0;
             land &= land - 1) {
            list.Add(from, First(land), taken);
        }
    }
}

// Whether one of the flying kings can capture. Seen from the other side: an opponent with an
// empty square behind it can be taken by the first piece met when walking away from that square
// over empty ones, if that piece is one of the kings. Opponents with room behind them are few,
// so the walk is short, however many kings there are.
bool AnyLongCapture(SquareSet kings, SquareSet opponents, SquareSet empty) {
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        const int back = Reverse(d);
        for (SquareSet seen = Shift(opponents & Shift(empty, back), back); seen != 0;
             seen = Shift(seen & empty, back)) {
            if ((seen & kings) != 0) {
                return true;
            }
        }
    }
    return false;
}

// The plain moves of movers, when nobody can capture: men a step forward, short kings a step
// any way, flying kings to every square they see (reach, by square, when the caller has it).
void AddPlainMoves(const PackedBoard& board, Side side, const RuleSettings& rules, SquareSet movers,
                   const SquareSet* reach, MoveList& list) {
    const bool flying = rules.FlyingKings();
    const std::int32_t forward = Forward(side);
    const SquareSet men = movers & ~board.kings;
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        SquareSet steppers = flying ? 0 : movers & board.kings;
        if (RowStepIs(d, forward)) {
            steppers |= men;
        }
        for (SquareSet to = Shift(steppers, d) & board.empty; to != 0; to &= to - 1) {
            list.Add(First(to) - kStep[d], First(to), PackedMove::kNone);
        }
    }
    if (!flying) {
        return;
    }
    for (SquareSet k = movers & board.kings; k != 0; k &= k - 1) {
        const int from = First(k);
        const SquareSet sees = reach != nullptr ? reach[from] : DiagonalReach(from, ~board.empty);
        for (SquareSet to = sees & board.empty; to != 0; to &= to - 1) {
            list.Add(from, First(to), PackedMove::kNone);
        }
    }
}

// The routes the variant allows, into a move list: every route when every record is wanted, else
// one move for each effect (the pieces taken and the square the piece ends on).
struct ListKeep {
    MoveList& list;
    Records records;
    whole::Route::Key* keys;

    void Clear() {
        list.count = 0;
        list.full = false;
    }
    void Add(const whole::Route& route) {
        const PackedMove move = route.Packed();
        const whole::Route::Key key = route.Identity();
        for (std::size_t n = 0; n < list.count; ++n) {
            if (records == Records::kDistinct ? list.moves[n] == move : keys[n] == key) {
                return;
            }
        }
        // Far more routes than any real position has; past that the list says it is full.
        if (list.count < MoveList::kCapacity) {
            keys[list.count] = key;
            list.moves[list.count++] = move;
        } else {
            list.full = true;
        }
    }
};

void GenerateNamed(const PackedBoard& board, Side side, const RuleSettings& rules, Records records,
                   MoveList& list) {
    whole::Route::Key keys[MoveList::kCapacity];
    whole::BestRoutes<ListKeep> best{ListKeep{list, records, keys}};
    whole::Walk walk(board, side, whole::VariantRules::Of(rules), best);
    walk.All();
    if (list.count != 0) {
        list.captures = true;
        return;
    }
    AddPlainMoves(board, side, rules, board.Own(side), nullptr, list);
}

}  // namespace

void GenerateMoves(const PackedBoard& board, Side side, const RuleSettings& rules, int chain, Records records,
                   MoveList& list) {
    list.count = 0;
    list.captures = false;
    list.full = false;
    if (rules.Named()) {
        // A whole sequence is one move, so no chain is ever under way.
        GenerateNamed(board, side, rules, records, list);
        return;
    }
    const SquareSet own = board.Own(side);
    const SquareSet movers = chain < 0 ? own : own & Only(chain);
    const SquareSet opponents = board.Opponent(side);
    const bool flying = rules.FlyingKings();
    // Short kings jump like men; flying kings' jumps are among their long captures, and are
    // listed a second time only when every record is wanted.
    const SquareSet jumpKings = flying && records == Records::kDistinct ? 0 : board.kings;
    const SquareSet flyers = flying ? movers & board.kings : 0;
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        AddJumps(Jumpers(movers & (~board.kings | jumpKings), board.kings, d, side, rules), opponents,
                 board.empty, d, list);
    }
    // What each flying king sees serves its captures and, when nobody can capture, its moves.
    SquareSet reach[64];
    for (SquareSet k = flyers; k != 0; k &= k - 1) {
        const int from = First(k);
        reach[from] = DiagonalReach(from, ~board.empty);
        AddLongCaptures(from, reach[from], opponents, board.empty, list);
    }
    if (list.count != 0) {
        list.captures = true;
        return;
    }
    if (chain >= 0) {
        return;
    }
    AddPlainMoves(board, side, rules, movers, reach, list);
}

std::vector<RoutedMove> RoutedMoves(const PackedBoard& board, Side side, const RuleSettings& rules,
                                    Landings landings) {
    struct RouteKeep {
        bool every = false;
        std::vector<RoutedMove> moves;
        std::vector<whole::Route::Key> keys;
        void Clear() {
            moves.clear();
            keys.clear();
        }
        void Add(const whole::Route& route) {
            const whole::Route::Key key = route.Identity();
            if (every || std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
                moves.push_back({route.Packed(), {route.landings, route.landings + route.hops}});
            }
        }
    };
    whole::BestRoutes<RouteKeep> best{};
    best.keep.every = landings == Landings::kEvery;
    whole::Walk walk(board, side, whole::VariantRules::Of(rules), best);
    walk.All();
    if (!best.keep.moves.empty()) {
        return std::move(best.keep.moves);
    }
    MoveList list;
    AddPlainMoves(board, side, rules, board.Own(side), nullptr, list);
    std::vector<RoutedMove> moves;
    for (std::size_t n = 0; n < list.count; ++n) {
        moves.push_back({list.moves[n], {list.moves[n].to}});
    }
    return moves;
}

bool CanCaptureFrom(const PackedBoard& board, int square, Side side, const RuleSettings& rules) {
    const SquareSet piece = Only(square) & board.Own(side);
    const SquareSet opponents = board.Opponent(side);
    const bool flyer = rules.FlyingKings() && (board.kings & piece) != 0;
    if (flyer) {
        return AnyLongCapture(piece, opponents, board.empty);
    }
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        if ((Shift(Shift(Jumpers(piece, board.kings, d, side, rules), d) & opponents, d) & board.empty) !=
            0) {
            return true;
        }
    }
    return false;
}

bool HasCapture(const PackedBoard& board, Side side, const RuleSettings& rules) {
    const SquareSet own = board.Own(side);
    const SquareSet opponents = board.Opponent(side);
    if (rules.variant == Variant::Italian) {
        // Its men may not take kings, and its kings are short.
        for (int d = 0; d < 4; ++d) {
            const SquareSet men = Jumpers(own & ~board.kings, board.kings, d, side, rules);
            if (((Shift(Shift(men, d) & opponents & ~board.kings, d) |
                  Shift(Shift(own & board.kings, d) & opponents, d)) &
                 board.empty) != 0) {
                return true;
            }
        }
        return false;
    }
    const SquareSet shortMovers = rules.FlyingKings() ? own & ~board.kings : own;
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        if ((Shift(Shift(Jumpers(shortMovers, board.kings, d, side, rules), d) & opponents, d) &
             board.empty) != 0) {
            return true;
        }
    }
    return rules.FlyingKings() && AnyLongCapture(own & board.kings, opponents, board.empty);
}

}  // namespace checkers
