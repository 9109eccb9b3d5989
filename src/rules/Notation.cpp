#include "rules/Notation.h"

#include <algorithm>
#include <charconv>

#include "rules/BoardTemplate.h"
#include "rules/Echo.h"
#include "rules/Generate.h"
#include "rules/MoveRules.h"
#include "rules/PackedMoves.h"

namespace checkers {

namespace {

// Collects one piece's moves; a flying king's adjacent jumps are found by its rays already.
struct PieceSink {
    static constexpr bool kSkipFlyingKingJumps = true;

    bool quiet = false;
    std::vector<Movement> steps;
    std::vector<Movement> captures;

    bool WantsQuiet() const { return quiet; }
    void Quiet(const Movement& move) { steps.push_back(move); }
    void Capture(const Movement& move) { captures.push_back(move); }
    void FlyingKingDone() {}
};

PieceSink PieceMovesOf(const BoardGrid& grid, std::int32_t i, std::int32_t j, Side side,
                       const RuleSettings& rules, bool withSteps) {
    PieceSink sink;
    sink.quiet = withSteps;
    generate::PieceMoves(grid, i, j, side, rules, sink);
    return sink;
}

// The chain of the piece that has just made hop, which left grid: it goes on exactly when the chain
// rule says so, with every capture the piece then has, and ends nowhere else. One corner more: a
// man crowned by its capture where men capture backwards may also go on with a man's jump, as a
// person's chain does (the computer's stops there, by the chain rule).
void ExtendChain(const BoardGrid& grid, Side side, const Movement& hop, const Turn& sofar,
                 const PlayRules& rules, std::vector<Turn>& turns) {
    const RuleSettings moves = rules.Moves();
    const std::int32_t i = hop._toI;
    const std::int32_t j = hop._toJ;
    std::vector<Movement> further;
    if (SameSideMovesAgain(hop, true, grid, side, moves)) {
        further = PieceMovesOf(grid, i, j, side, moves, false).captures;
        if (further.empty()) {
            turns.push_back(sofar);
        }
    } else {
        turns.push_back(sofar);
        if (CrownedManJumpsOn(hop, grid, side, moves)) {
            BoardGrid asAMan = grid;
            asAMan[i][j] =
                side == Side::PlayerBottom ? BoardTemplate::_PIECEBOTTOM : BoardTemplate::_PIECETOP;
            further = PieceMovesOf(asAMan, i, j, side, moves, false).captures;
            // Made by the king it has become.
            for (Movement& next : further) {
                next._isKing = true;
            }
        }
    }
    for (const Movement& next : further) {
        BoardGrid after = grid;
        BoardTemplate::ApplyMove(after, next, side);
        Turn longer = sofar;
        longer.squares.push_back(SquareNumber(next._toI, next._toJ));
        ExtendChain(after, side, next, longer, rules, turns);
    }
}

// A whole move of a named variant as a turn, with what the engine makes of it.
struct WholeTurn {
    Turn turn;
    PackedMove move;
};

// Every whole move of the side to move, each choice of landing on the way apart, so a text may name
// any of them.
std::vector<WholeTurn> WholeTurns(const Position& position, const PlayRules& rules) {
    using namespace squares;
    std::vector<WholeTurn> turns;
    const PackedBoard board = PackedBoard::FromGrid(position.grid);
    for (const RoutedMove& routed : RoutedMoves(board, position.toMove, rules.Moves(), Landings::kEvery)) {
        WholeTurn whole{{{SquareNumber(RowOf(routed.move.from), ColumnOf(routed.move.from))},
                         routed.move.taken != PackedMove::kNone},
                        routed.move};
        for (const std::uint8_t landing : routed.landings) {
            whole.turn.squares.push_back(SquareNumber(RowOf(landing), ColumnOf(landing)));
        }
        turns.push_back(std::move(whole));
    }
    return turns;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The squares of a move's text; false when it is not written with the names given.
bool ParseSquares(std::string_view text, std::vector<std::int32_t>& squares, SquareNames names) {
    while (true) {
        std::string ignored;
        const std::int32_t n = ReadSquareName(text, names, ignored);
        if (n == 0) {
            return false;
        }
        squares.push_back(n);
        if (text.empty()) {
            return squares.size() >= 2;
        }
        const char separator = text.front();
        if (separator != 'x' && separator != 'X' && separator != ':' && separator != '-') {
            return false;
        }
        text.remove_prefix(1);
    }
}

// Whether the squares written fit the chain: the same start and end, and the landings written in
// between appear in the chain in that order.
bool Fits(const std::vector<std::int32_t>& written, const Turn& turn) {
    if (written.front() != turn.squares.front() || written.back() != turn.squares.back()) {
        return false;
    }
    std::size_t at = 1;
    for (std::size_t k = 1; k + 1 < written.size(); ++k) {
        while (at + 1 < turn.squares.size() && turn.squares[at] != written[k]) {
            ++at;
        }
        if (at + 1 >= turn.squares.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

}  // namespace

RuleSettings PlayRules::Moves() const {
    RuleSettings moves;
    moves._CanKillBackwards = backwardCapture ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    moves._CanKingMoveMultipleTiles = flyingKings ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    moves.variant = variant;
    return moves;
}

std::int32_t SquareNumber(std::int32_t i, std::int32_t j) {
    if (!generate::InArea(i, j) || (i + j) % 2 == 0) {
        return 0;
    }
    return (i - 1) * 4 + (j - 1) / 2 + 1;
}

std::string TurnText(const Turn& turn, SquareNames names) {
    std::string text;
    for (const std::int32_t n : turn.squares) {
        if (!text.empty()) {
            text += turn.capture ? 'x' : '-';
        }
        text += SquareName(n, names);
    }
    return text;
}

std::string_view ColourName(Side side) {
    return side == Side::PlayerBottom ? "White" : "Black";
}

std::vector<Turn> LegalTurns(const Position& position, const PlayRules& rules) {
    if (rules.Named()) {
        std::vector<Turn> turns;
        for (const WholeTurn& whole : WholeTurns(position, rules)) {
            turns.push_back(whole.turn);
        }
        return turns;
    }
    const BoardGrid& grid = position.grid;
    const Side side = position.toMove;
    const RuleSettings moves = rules.Moves();
    bool anyCapture = false;
    for (std::int32_t i = 1; i <= 8 && !anyCapture; ++i) {
        for (std::int32_t j = 1; j <= 8 && !anyCapture; ++j) {
            anyCapture =
                generate::IsOwn(grid[i][j], side) && generate::PieceCanCapture(grid, i, j, side, moves);
        }
    }
    const bool withSteps = !anyCapture || !rules.mandatoryCapture;
    std::vector<Turn> turns;
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if (!generate::IsOwn(grid[i][j], side)) {
                continue;
            }
            const PieceSink found = PieceMovesOf(grid, i, j, side, moves, withSteps);
            for (const Movement& step : found.steps) {
                turns.push_back({{SquareNumber(i, j), SquareNumber(step._toI, step._toJ)}, false});
            }
            for (const Movement& hop : found.captures) {
                BoardGrid next = grid;
                BoardTemplate::ApplyMove(next, hop, side);
                const Turn first{{SquareNumber(i, j), SquareNumber(hop._toI, hop._toJ)}, true};
                ExtendChain(next, side, hop, first, rules, turns);
            }
        }
    }
    return turns;
}

Position AfterTurn(const Position& position, const Turn& turn, const PlayRules& rules) {
    if (!rules.Named()) {
        return AfterTurn(position, turn);
    }
    // The pieces taken go at the end and the man is crowned as the variant says: the whole move
    // is made as the engine makes it.
    for (const WholeTurn& whole : WholeTurns(position, rules)) {
        if (whole.turn == turn) {
            const PackedBoard after = Play(PackedBoard::FromGrid(position.grid), whole.move, position.toMove);
            return {after.ToGrid(), BoardTemplate::Opposite(position.toMove)};
        }
    }
    return {position.grid, BoardTemplate::Opposite(position.toMove)};
}

Position AfterTurn(const Position& position, const Turn& turn) {
    Position after = position;
    for (std::size_t k = 0; k + 1 < turn.squares.size(); ++k) {
        const SquareAt from = SquareOf(turn.squares[k]);
        const SquareAt to = SquareOf(turn.squares[k + 1]);
        const bool king = after.grid[from.i][from.j] > 2;
        BoardTemplate::ApplyMove(after.grid, Movement(from.i, from.j, to.i, to.j, king), position.toMove);
    }
    after.toMove = BoardTemplate::Opposite(position.toMove);
    return after;
}

std::optional<Turn> ReadTurn(std::string_view text, const Position& position, const PlayRules& rules,
                             std::string& error) {
    text = Trim(text);
    // Marks a commentator adds to a move: 11-15! or 11-15?!
    while (!text.empty() && (text.back() == '!' || text.back() == '?')) {
        text.remove_suffix(1);
    }
    std::vector<std::int32_t> written;
    if (!ParseSquares(text, written, rules.Names())) {
        error = Quoted(text) + " is not a move written with the squares " +
                std::string(SquareNamesRange(rules.Names()));
        return std::nullopt;
    }
    std::vector<Turn> fitting;
    for (const Turn& turn : LegalTurns(position, rules)) {
        // Dash or cross: a step and a capture never share their squares, so either is read.
        if (Fits(written, turn)) {
            fitting.push_back(turn);
        }
    }
    const std::string side(ColourName(position.toMove));
    if (fitting.empty()) {
        error = Echoed(text) + " is not a legal move of " + side + " here";
        return std::nullopt;
    }
    for (const Turn& turn : fitting) {
        if (turn.squares == written) {
            return turn;
        }
    }
    // Chains that differ only in landings left out but end in the same position are one move.
    const Position after = AfterTurn(position, fitting.front(), rules);
    for (const Turn& other : fitting) {
        if (AfterTurn(position, other, rules).grid != after.grid) {
            error = Echoed(text) + " could be " + TurnText(fitting.front(), rules.Names()) + " or " +
                    TurnText(other, rules.Names()) + "; write every landing";
            return std::nullopt;
        }
    }
    return fitting.front();
}

}  // namespace checkers
