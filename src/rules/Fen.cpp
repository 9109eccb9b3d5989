/*
 * Converts between draughts position text and a BoardGrid, and names single squares in three
 * notations. ParseFen tidies the text, takes off the side to move, splits the rest at its one
 * remaining colon and hands each half to ParsePieces, which reads square after square through
 * ReadSquareName. Whatever the notation, squares are turned into our own numbers at once, and
 * SquareOf turns those into row and column, so the grid never depends on how a text was written.
 * FormatFen goes the other way through SquareName. The readers eat a string_view from the front
 * and report failure through their result plus a message in error.
 */
#include "rules/Fen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "rules/BoardTemplate.h"

namespace checkers {

namespace {

constexpr int kPiecesPerSide = 12;

// Every playing square empty, everything else unplayable.
BoardGrid EmptyBoard() {
    BoardGrid grid = BoardTemplate::ClearBoard();
    for (std::int32_t n = 1; n <= 32; ++n) {
        const SquareAt s = SquareOf(n);
        grid[s.i][s.j] = BoardTemplate::_FREEPOSITION;
    }
    return grid;
}

// Our number of the mirrored board's square m, and the other way round: the rows turn over, the
// place in the row stays.
std::int32_t Mirror(std::int32_t m) {
    // The formula is its own inverse, which is why one function serves both directions: 1 gives (7
    // - 0) * 4 + 0 + 1 = 29, and 29 gives (7 - 7) * 4 + 0 + 1 = 1.
    return (7 - (m - 1) / 4) * 4 + (m - 1) % 4 + 1;
}

// Reads digits at the front of text and removes them only on success; on failure text is untouched
// and error holds the reason.
bool ParseNumber(std::string_view& text, std::int32_t& n, std::string& error) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    if (digits == 0) {
        error = "expected a square number";
        return false;
    }
    // Leading zeros change nothing ("05" is 5). More than two digits after them can only be out of
    // range; saying so beats an overflow.
    std::size_t zeros = 0;
    // Stops one short of the last digit, so "00" keeps a 0 and is refused below as out of range.
    while (zeros + 1 < digits && text[zeros] == '0') {
        ++zeros;
    }
    if (digits - zeros > 2) {
        // Echoed cut short, as the tool quotes every word it refuses: a message stays one short line
        // whatever was typed.
        constexpr std::size_t kShownDigits = 24;
        error = "square " + std::string(text.substr(0, std::min(digits, kShownDigits))) +
                (digits > kShownDigits ? "..." : "") + " is outside 1 to 32";
        return false;
    }
    // At most two digits are left here, so the conversion cannot fail or overflow and its result
    // needs no check.
    std::from_chars(text.data() + zeros, text.data() + digits, n);
    if (n < 1 || n > 32) {
        error = "square " + std::to_string(n) + " is outside 1 to 32";
        return false;
    }
    text.remove_prefix(digits);
    return true;
}

// Turns the 0 that ReadSquareName gives for failure into false; no real square has that number.
bool ParseSquare(std::string_view& text, std::int32_t& n, SquareNames names, std::string& error) {
    n = ReadSquareName(text, names, error);
    return n != 0;
}

// One side's list after its colour letter: "K1,2,5-8", possibly empty.
bool ParsePieces(std::string_view list, bool bottom, BoardGrid& grid, std::array<bool, 33>& named,
                 SquareNames names, std::string& error) {
    // Each pass takes one item, a square or a range, and the comma after it. An empty list passes
    // straight through, so a side may have no pieces.
    while (!list.empty()) {
        bool king = false;
        if (list.front() == 'K') {
            // The K belongs to the whole item: "K1-4" places four kings.
            king = true;
            list.remove_prefix(1);
        }
        std::int32_t first = 0;
        if (!ParseSquare(list, first, names, error)) {
            return false;
        }
        std::vector<std::int32_t> squares{first};
        // With algebraic names the dash is left in place, and the comma check below then refuses
        // it.
        if (!list.empty() && list.front() == '-' && names != SquareNames::kAlgebraic) {
            list.remove_prefix(1);
            std::int32_t last = 0;
            if (!ParseSquare(list, last, names, error)) {
                return false;
            }
            // A range runs over the names as written: on the mirrored board 1-4 is our 29 to 32.
            const std::int32_t from = names == SquareNames::kMirrored ? Mirror(first) : first;
            const std::int32_t to = names == SquareNames::kMirrored ? Mirror(last) : last;
            // The comparison needs the written names: mirrored 4-5 is our 32 and 25, which would
            // look backwards in our numbers.
            if (to < from) {
                error = "range " + std::to_string(from) + "-" + std::to_string(to) + " runs backwards";
                return false;
            }
            squares.clear();
            for (std::int32_t m = from; m <= to; ++m) {
                squares.push_back(names == SquareNames::kMirrored ? Mirror(m) : m);
            }
        }
        for (const std::int32_t n : squares) {
            // Both lists share named, so this catches a repeat within one side, overlapping
            // ranges, and a square given to both sides.
            if (named[n]) {
                error = "square " + SquareName(n, names) + " is named twice";
                return false;
            }
            named[n] = true;
            const SquareAt s = SquareOf(n);
            grid[s.i][s.j] = bottom ? (king ? BoardTemplate::_PIECEBOTTOMKING : BoardTemplate::_PIECEBOTTOM)
                                    : (king ? BoardTemplate::_PIECETOPKING : BoardTemplate::_PIECETOP);
        }
        if (!list.empty()) {
            if (list.front() != ',') {
                error = "expected a comma between squares";
                return false;
            }
            // Without this test "1," would leave an empty list after the comma is removed, and the
            // loop would end as if all were well.
            if (list.size() == 1) {
                error = "a comma must be followed by a square";
                return false;
            }
            list.remove_prefix(1);
        }
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Files from outside write "b:w21, 22:bk1" as well: the letters in either case, blanks beside the
// commas and colons. Blanks elsewhere stay, to be refused.
std::string Tidy(std::string_view text) {
    text = Trim(text);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto separator = [](char c) { return c == ',' || c == ':'; };
    std::string tidy;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Each blank looks past the rest of its run. It is dropped when the run touches a comma or
        // colon on either side, so "21 , 22" becomes "21,22", while "2 1" keeps its blank and
        // fails later.
        if (blank(c)) {
            std::size_t next = at;
            while (next < text.size() && blank(text[next])) {
                ++next;
            }
            if ((!tidy.empty() && separator(tidy.back())) || (next < text.size() && separator(text[next]))) {
                continue;
            }
        }
        // Only these three letters are raised here. A file letter b becomes B too, while the other
        // files stay as typed, so ReadSquareName has to accept both cases.
        tidy += (c == 'w' || c == 'b' || c == 'k') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return tidy;
}

}  // namespace

SquareNames SquareNamesOf(Variant variant) {
    switch (variant) {
        case Variant::Spanish:
        case Variant::Portuguese:
        case Variant::Italian:
            return SquareNames::kMirrored;
        case Variant::Russian:
        case Variant::Brazilian:
        case Variant::Czech:
            return SquareNames::kAlgebraic;
        // A variant not listed above falls back to plain numbers without any warning, so a new one
        // with other names needs its own case.
        default:
            return SquareNames::kNumbers;
    }
}

std::string SquareName(std::int32_t n, SquareNames names) {
    if (names == SquareNames::kAlgebraic) {
        const SquareAt s = SquareOf(n);
        // Row 1 is rank 8, hence the 9 - i: square 22 lies on row 6, column 3, and is named c3.
        return {static_cast<char>('a' + s.j - 1), static_cast<char>('0' + 9 - s.i)};
    }
    return std::to_string(names == SquareNames::kMirrored ? Mirror(n) : n);
}

std::string_view SquareNamesRange(SquareNames names) {
    return names == SquareNames::kAlgebraic ? "a1 to h8" : "1 to 32";
}

// Takes the name off text only when it succeeds. Mirrored numbers are checked against 1 to 32
// before they are turned into ours.
std::int32_t ReadSquareName(std::string_view& text, SquareNames names, std::string& error) {
    if (names != SquareNames::kAlgebraic) {
        std::int32_t n = 0;
        if (!ParseNumber(text, n, error)) {
            return 0;
        }
        return names == SquareNames::kMirrored ? Mirror(n) : n;
    }
    // Files in either case: a tidied position text has its letters in capitals.
    const char file =
        text.empty() ? '\0'
                     : static_cast<char>(text[0] >= 'A' && text[0] <= 'H' ? text[0] - 'A' + 'a' : text[0]);
    if (text.size() < 2 || file < 'a' || file > 'h' || text[1] < '1' || text[1] > '8') {
        error = "expected a square from a1 to h8";
        return 0;
    }
    const std::int32_t j = file - 'a' + 1;
    const std::int32_t i = 9 - (text[1] - '0');
    // Playing squares have an odd sum of row and column: a1 is row 8, column 1 and passes, b1 is
    // row 8, column 2 and is refused.
    if ((i + j) % 2 == 0) {
        error = "square " + std::string(1, file) + text[1] + " is not played on";
        return 0;
    }
    text.remove_prefix(2);
    // The inverse of SquareOf. For c3, row 6 and column 3 give 5 * 4 + 2 / 2 + 1 = 22; the halving
    // works for odd and even rows alike.
    return (i - 1) * 4 + (j - 1) / 2 + 1;
}

SquareAt SquareOf(std::int32_t n) {
    const std::int32_t i = (n - 1) / 4 + 1;
    const std::int32_t k = (n - 1) % 4;
    // Odd rows start on column 2, even rows on column 1: square 1 is row 1, column 2, and square 5
    // is row 2, column 1.
    return {i, i % 2 == 1 ? 2 * k + 2 : 2 * k + 1};
}

Position StartPosition() {
    Position start{EmptyBoard(), Side::PlayerBottom};
    // Squares 1 to 12 fill rows 1 to 3 and 21 to 32 fill rows 6 to 8, leaving 13 to 20 empty
    // between them.
    for (std::int32_t n = 1; n <= 12; ++n) {
        const SquareAt s = SquareOf(n);
        start.grid[s.i][s.j] = BoardTemplate::_PIECETOP;
    }
    for (std::int32_t n = 21; n <= 32; ++n) {
        const SquareAt s = SquareOf(n);
        start.grid[s.i][s.j] = BoardTemplate::_PIECEBOTTOM;
    }
    return start;
}

std::optional<Position> ParseFen(std::string_view written, std::string& error, SquareNames names) {
    // The views below point into this string, so it must live until parsing ends.
    const std::string tidy = Tidy(written);
    std::string_view text = tidy;
    // A game record may end the tag with a full stop.
    if (!text.empty() && text.back() == '.') {
        text.remove_suffix(1);
    }
    if (text.size() < 2 || (text[0] != 'W' && text[0] != 'B') || text[1] != ':') {
        error = "a position starts with W: or B:, the side to move";
        return std::nullopt;
    }
    Position position{EmptyBoard(), text[0] == 'W' ? Side::PlayerBottom : Side::PlayerTop};
    text.remove_prefix(2);

    // The colon after the side to move is already gone, so exactly one more must remain, the one
    // between the two lists.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
        error = "a position has exactly two piece lists, each after a colon";
        return std::nullopt;
    }
    const std::string_view lists[2] = {text.substr(0, colon), text.substr(colon + 1)};
    bool seen[2] = {false, false};  // W, B
    std::array<bool, 33> named{};
    for (const std::string_view list : lists) {
        if (list.empty() || (list[0] != 'W' && list[0] != 'B')) {
            error = "each piece list starts with W or B";
            return std::nullopt;
        }
        const bool bottom = list[0] == 'W';
        // The lists may come in either order. As there are two and neither colour may repeat, both
        // sides are always present once the loop ends.
        if (seen[bottom ? 0 : 1]) {
            error = std::string("the pieces of ") + list[0] + " are listed twice";
            return std::nullopt;
        }
        seen[bottom ? 0 : 1] = true;
        if (!ParsePieces(list.substr(1), bottom, position.grid, named, names, error)) {
            return std::nullopt;
        }
    }
    return position;
}

// Kept apart from ParseFen, which accepts any number of men anywhere. Odd values are Bottom's
// pieces and even ones Top's, kings included. A misplaced man is reported before a surplus of
// pieces.
bool ReachableInPlay(const BoardGrid& grid, std::string& error) {
    int pieces[2] = {0, 0};
    for (std::int32_t n = 1; n <= 32; ++n) {
        const SquareAt s = SquareOf(n);
        const std::int32_t v = grid[s.i][s.j];
        if (v < 1) {
            continue;
        }
        ++pieces[v % 2 == 1 ? 0 : 1];
        if ((v == BoardTemplate::_PIECEBOTTOM && s.i == 1) || (v == BoardTemplate::_PIECETOP && s.i == 8)) {
            error =
                "the man on square " + std::to_string(n) + " stands on its crowning row; write it as a king";
            return false;
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (pieces[side] > kPiecesPerSide) {
            error = std::string(side == 0 ? "W" : "B") + " has " + std::to_string(pieces[side]) +
                    " pieces; a side has at most " + std::to_string(kPiecesPerSide);
            return false;
        }
    }
    return true;
}

// Writes every square singly, never as a range. A side without pieces still gets its colon and
// letter, which ParseFen needs.
std::string FormatFen(const BoardGrid& grid, Side toMove, SquareNames names) {
    std::string text = toMove == Side::PlayerBottom ? "W" : "B";
    for (const bool bottom : {true, false}) {
        text += bottom ? ":W" : ":B";
        bool first = true;
        for (std::int32_t m = 1; m <= 32; ++m) {
            // In the order of the names written.
            const std::int32_t n = names == SquareNames::kMirrored ? Mirror(m) : m;
            const SquareAt s = SquareOf(n);
            const std::int32_t v = grid[s.i][s.j];
            if (v < 1 || (v % 2 == 1) != bottom) {
                continue;
            }
            if (!first) {
                text += ',';
            }
            if (v > 2) {
                text += 'K';
            }
            text += SquareName(n, names);
            first = false;
        }
    }
    return text;
}

}  // namespace checkers
