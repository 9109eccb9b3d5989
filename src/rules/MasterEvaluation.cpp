// The Master level's evaluation: material, placement and the endgame's hunt, on the packed board.

#include "rules/MasterSearch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <span>

#include "rules/BoardTemplate.h"
#include "rules/PackedMoves.h"
#include "rules/SearchTable.h"

namespace checkers {

namespace {

using namespace squares;

// --- Evaluation ------------------------------------------------------------------------------------------
//
// Every term earned its place in games against Hard at small budgets, where a weaker term shows
// (checkers-master-bench --match --nodes 2000, and 5000), and the endgame terms in the won endings
// (--endings). A bonus for men's advancement lost points under every rule switch and is left out.

// A man is 100. A king that flies is worth far more than one that steps: it controls whole
// diagonals and a man cannot hold it off.
constexpr std::int32_t kMan = 100;
constexpr std::int32_t kShortKing = 140;
constexpr std::int32_t kFlyingKing = 250;
// A man left on its own back row keeps the other side's men from crowning there.
constexpr std::int32_t kBackGuard = 5;
constexpr std::int32_t kKingCentre = 5;
constexpr std::int32_t kKingStep = 2;      // each square a king can go to
constexpr std::int32_t kKingStuck = 25;    // a king that cannot move at all
constexpr std::int32_t kRunawayBase = 56;  // a man nobody can stop, less 7 for each row still to go
constexpr std::int32_t kTrade = 4;         // for the side ahead, each piece off the board
constexpr std::int32_t kChase = 4;         // a king of the side ahead, each square from the nearest prey
constexpr std::int32_t kLongDiagonal = 40;
constexpr std::int32_t kDoubleCorner = 16;

constexpr SquareSet RowMask(std::int32_t row) {
    return kRow1 << (8 * (row - 1));
}

// The dark squares of rows and columns 3 to 6.
constexpr SquareSet kCentre = [] {
    SquareSet set = 0;
    for (std::int32_t i = 3; i <= 6; ++i) {
        for (std::int32_t j = 3; j <= 6; ++j) {
            if ((i + j) % 2 == 1) {
                set |= Only(BitOf(i, j));
            }
        }
    }
    return set;
}();

// The diagonal from [1, 8] to [8, 1], the only one through both single corners: a lone flying
// king on it cannot be caught.
constexpr SquareSet kMainDiagonal = [] {
    SquareSet set = 0;
    for (std::int32_t i = 1; i <= 8; ++i) {
        set |= Only(BitOf(i, 9 - i));
    }
    return set;
}();

// The two squares of each double corner, where a lone king that steps is hardest to drive out.
constexpr SquareSet kDoubleCorners =
    Only(BitOf(1, 2)) | Only(BitOf(2, 1)) | Only(BitOf(8, 7)) | Only(BitOf(7, 8));

// For each side (0 Bottom, 1 Top) and square, the squares ahead of a man there that a piece must
// stand on to stop it in time: the rows ahead, widening by one column a row, and one more.
constexpr auto kCone = [] {
    struct Table {
        SquareSet of[2][64];
    } table{};
    for (int c = 0; c < 2; ++c) {
        const std::int32_t forward = c == 0 ? -1 : 1;
        for (int bit = 0; bit < 64; ++bit) {
            const std::int32_t i = RowOf(bit);
            const std::int32_t j = ColumnOf(bit);
            for (std::int32_t r = 1; r <= 7; ++r) {
                const std::int32_t row = i + forward * r;
                if (row < 1 || row > 8) {
                    break;
                }
                for (std::int32_t col = j - r - 1; col <= j + r + 1; ++col) {
                    if (col >= 1 && col <= 8) {
                        table.of[c][bit] |= Only(BitOf(row, col));
                    }
                }
            }
        }
    }
    return table;
}();

std::int32_t Distance(int a, int b) {
    return std::max(std::abs(RowOf(a) - RowOf(b)), std::abs(ColumnOf(a) - ColumnOf(b)));
}

// Rows a man of c still has to go to be crowned.
std::int32_t RowsToGo(int c, int bit) {
    return c == 0 ? RowOf(bit) - 1 : 8 - RowOf(bit);
}

struct SideCount {
    int men = 0;
    int kings = 0;
    std::int32_t material = 0;
};

SideCount CountOf(const PackedBoard& board, int c, std::int32_t kingValue) {
    SideCount count;
    count.kings = Count(board.pieces[c] & board.kings);
    count.men = Count(board.pieces[c] & ~board.kings);
    count.material = kMan * count.men + kingValue * count.kings;
    return count;
}

// What c's pieces are worth where they stand, apart from material and the endgame terms.
std::int32_t Placement(const PackedBoard& board, int c, const RuleSettings& rules) {
    const SquareSet own = board.pieces[c];
    const SquareSet men = own & ~board.kings;
    const SquareSet theirs = board.pieces[1 - c];
    const SquareSet theirKings = theirs & board.kings;
    std::int32_t score = 0;
    if ((theirs & ~board.kings) != 0) {
        score += kBackGuard * Count(men & RowMask(c == 0 ? 8 : 1));
    }
    // Runaways: a man with no piece of the other side in its way, and no king near enough.
    for (SquareSet m = men; m != 0; m &= m - 1) {
        const int bit = First(m);
        if ((kCone.of[c][bit] & theirs) != 0) {
            continue;
        }
        const std::int32_t togo = RowsToGo(c, bit);
        bool caught = rules.FlyingKings() && theirKings != 0;
        for (SquareSet k = theirKings; k != 0 && !caught; k &= k - 1) {
            caught = Distance(First(k), bit) <= togo + 1;
        }
        if (!caught) {
            score += kRunawayBase - 7 * togo;
        }
    }
    for (SquareSet k = own & board.kings; k != 0; k &= k - 1) {
        const int bit = First(k);
        const SquareSet reach =
            (rules.FlyingKings() ? DiagonalReach(bit, ~board.empty) : Neighbors(bit)) & board.empty;
        const int steps = Count(reach);
        score += kKingStep * steps - (steps == 0 ? kKingStuck : 0);
        if ((kCentre & Only(bit)) != 0) {
            score += kKingCentre;
        }
    }
    return score;
}

// The endgame terms for the side ahead, c: trade down, hunt the other side's kings, and keep a
// lone flying king off the one diagonal where it is safe.
std::int32_t Hunt(const PackedBoard& board, int c, const SideCount& weak, const RuleSettings& rules) {
    const SquareSet kings = board.pieces[c] & board.kings;
    const SquareSet prey = board.pieces[1 - c] & board.kings;
    std::int32_t score = 0;
    if (weak.men == 0 && prey != 0 && kings != 0) {
        for (SquareSet k = kings; k != 0; k &= k - 1) {
            std::int32_t nearest = 8;
            for (SquareSet p = prey; p != 0; p &= p - 1) {
                nearest = std::min(nearest, Distance(First(k), First(p)));
            }
            score -= kChase * nearest;
        }
        if (rules.FlyingKings()) {
            score -= kLongDiagonal * Count(prey & kMainDiagonal);
            score += (kings & kMainDiagonal) != 0 ? kLongDiagonal / 2 : 0;
        } else {
            score -= kDoubleCorner * Count(prey & kDoubleCorners);
        }
    }
    return score;
}

}  // namespace

std::int32_t MasterEvaluate(const PackedBoard& board, Side side, const RuleSettings& rules) {
    const int own = side == Side::PlayerBottom ? 0 : 1;
    const std::int32_t kingValue = rules.FlyingKings() ? kFlyingKing : kShortKing;
    const SideCount mine = CountOf(board, own, kingValue);
    const SideCount theirs = CountOf(board, 1 - own, kingValue);
    const int total = mine.men + mine.kings + theirs.men + theirs.kings;
    std::int32_t score =
        mine.material - theirs.material + Placement(board, own, rules) - Placement(board, 1 - own, rules);
    if (mine.material > theirs.material) {
        score += kTrade * (24 - total) + Hunt(board, own, theirs, rules);
    } else if (theirs.material > mine.material) {
        score -= kTrade * (24 - total) + Hunt(board, 1 - own, mine, rules);
    }
    return score;
}

}  // namespace checkers
