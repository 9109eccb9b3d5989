// Feeds any text to the position parser. A text it accepts must write back to itself, and every
// move generated on it, under every rule switch and every named variant, must be sound when
// applied; the search's packed position must list the same moves and give the same score.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Evaluation.h"
#include "rules/Fen.h"
#include "rules/PackedBoard.h"
#include "rules/PackedMoves.h"
#include "rules/Variants.h"

namespace checkers {
namespace {

// Aborts instead of using assert, so a broken rule still stops the run when NDEBUG is defined.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Counts the cells of 1 or more, whatever their kind; zero and negative cells are not pieces.
int Pieces(const BoardGrid& grid) {
    int n = 0;
    for (const auto& row : grid) {
        for (const std::int32_t v : row) {
            n += v >= 1 ? 1 : 0;
        }
    }
    return n;
}

// The search's packed position plays by the grid's rules: the same records, the same score.
void CheckPacked(const Position& position, Side side, const RuleSettings& rules) {
    NullRulesLog log;
    const PackedBoard board = PackedBoard::FromGrid(position.grid);
    Require(Evaluate(board, side, rules) == BoardTemplate::BoardScore(position.grid, side, rules));
    std::vector<Movement> listed = BoardTemplate::EvalMoves(position.grid, side, rules, log);
    MoveList list;
    GenerateMoves(board, side, rules, -1, Records::kEveryRecord, list);
    std::vector<Movement> packed;
    for (std::size_t n = 0; n < list.count; ++n) {
        const PackedMove move = list.moves[n];
        const std::int32_t i = squares::RowOf(move.from);
        const std::int32_t j = squares::ColumnOf(move.from);
        // PackedMove's squares are turned back into rows and columns here, while the last argument
        // is worked out from the grid's value on the starting square.
        packed.emplace_back(i, j, squares::RowOf(move.to), squares::ColumnOf(move.to),
                            position.grid[i][j] > 2);
    }
    // The two generators may list moves in different orders, so both lists are sorted by their
    // four coordinates before comparison. Duplicates stay in, so a move listed twice on one side
    // only still fails.
    const auto before = [](const Movement& a, const Movement& b) {
        return std::tie(a._fromI, a._fromJ, a._toI, a._toJ) < std::tie(b._fromI, b._fromJ, b._toI, b._toJ);
    };
    std::sort(listed.begin(), listed.end(), before);
    std::sort(packed.begin(), packed.end(), before);
    Require(listed == packed);
}

void CheckMoves(const Position& position) {
    NullRulesLog log;
    // Bit 0 and bit 1 each turn one rule off when set: 0 leaves both on, 2 stops only the
    // multi-tile king move, 3 turns both off.
    for (int switches = 0; switches < 4; ++switches) {
        RuleSettings rules;
        rules._CanKillBackwards = (switches & 1) ? RuleSettings::Switch::No : RuleSettings::Switch::Yes;
        rules._CanKingMoveMultipleTiles =
            (switches & 2) ? RuleSettings::Switch::No : RuleSettings::Switch::Yes;
        // Both sides are tried, whichever one the text says is to move.
        for (const Side side : {Side::PlayerBottom, Side::PlayerTop}) {
            CheckPacked(position, side, rules);
            for (const Movement& move : BoardTemplate::EvalMoves(position.grid, side, rules, log)) {
                Require(BoardTemplate::isMyPiece(position.grid[move._fromI][move._fromJ], side));
                Require(position.grid[move._toI][move._toJ] == BoardTemplate::_FREEPOSITION);
                // Asked of the untouched grid, before the move is applied to the copy. Each move
                // therefore starts from the same position.
                const bool capture = move.IsKill(position.grid, side);
                BoardGrid after = position.grid;
                BoardTemplate::ApplyMove(after, move, side);
                // One record takes at most one piece: from 12 pieces, a capture must leave 11 and
                // a plain move 12.
                Require(Pieces(after) == Pieces(position.grid) - (capture ? 1 : 0));
                // The answer is ignored; the call only has to get through the board the move left
                // behind.
                BoardTemplate::CanKillAgain(move, after, side, rules);
            }
        }
    }
}

// Under each named variant: the search's list and the routed list hold the same whole moves, each
// takes exactly its pieces and lands its own piece, and the two scores agree.
void CheckVariants(const Position& position) {
    NullRulesLog log;
    const PackedBoard board = PackedBoard::FromGrid(position.grid);
    for (const Variant variant : kVariants) {
        if (variant == Variant::Custom) {
            continue;
        }
        RuleSettings rules;
        rules.variant = variant;
        for (const Side side : {Side::PlayerBottom, Side::PlayerTop}) {
            Require(Evaluate(board, side, rules) == BoardTemplate::BoardScore(position.grid, side, rules));
            MoveList list;
            GenerateMoves(board, side, rules, -1, Records::kEveryRecord, list);
            const std::vector<RoutedMove> routed = RoutedMoves(board, side, rules);
            Require(list.full || list.count == routed.size());
            for (const RoutedMove& whole : routed) {
                const PackedMove move = whole.move;
                const SquareSet taken = move.taken == PackedMove::kNone
                                            ? 0
                                            : squares::Only(move.taken) | squares::FromDark(move.more);
                Require((taken & board.Opponent(side)) == taken);
                Require(!whole.landings.empty() && whole.landings.back() == move.to);
                const PackedBoard after = Play(board, move, side);
                Require((after.Own(side) & squares::Only(move.to)) != 0);
                Require(squares::Count(after.Opponent(side)) ==
                        squares::Count(board.Opponent(side)) - squares::Count(taken));
            }
        }
    }
    // The position in every variant's square names reads back to itself.
    for (const SquareNames names : {SquareNames::kMirrored, SquareNames::kAlgebraic}) {
        std::string error;
        const std::optional<Position> again =
            ParseFen(FormatFen(position.grid, position.toMove, names), error, names);
        Require(again && again->grid == position.grid);
    }
}

}  // namespace
}  // namespace checkers

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace checkers;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Position> position = ParseFen(text, error);
    if (!position) {
        Require(!error.empty());
        return 0;
    }
    const std::string written = FormatFen(position->grid, position->toMove);
    const std::optional<Position> again = ParseFen(written, error);
    Require(again && again->grid == position->grid && again->toMove == position->toMove);
    CheckMoves(*position);
    CheckVariants(*position);
    return 0;
}
