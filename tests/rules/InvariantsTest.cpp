// Randomized checks with fixed seeds: the position parser on garbage and near misses, and move
// generation and application on random positions. Run under the sanitizers (with the standard
// library's bounds checks on) they also show that nothing reads outside a grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/Evaluation.h"
#include "rules/MoveRules.h"
#include "rules/PackedBoard.h"
#include "rules/PackedMoves.h"

namespace checkers {
namespace {

using rulestest::Rules;
using B = BoardTemplate;

// True for the 32 playable squares. The border rows and columns 0 and 9 give false whatever their
// parity: [0,1] has an odd sum but is not on the board.
bool Dark(std::int32_t i, std::int32_t j) {
    return i >= 1 && i <= 8 && j >= 1 && j <= 8 && (i + j) % 2 == 1;
}

// Walks the border as well as the board, so a write that strayed onto row or column 0 or 9 is
// caught. A failed ASSERT leaves this function only; the calling test carries on.
void ExpectWellFormed(const BoardGrid& grid, const std::string& context) {
    for (std::int32_t i = 0; i <= 9; ++i) {
        for (std::int32_t j = 0; j <= 9; ++j) {
            if (Dark(i, j)) {
                ASSERT_TRUE(grid[i][j] >= 0 && grid[i][j] <= 4) << context;
            } else {
                ASSERT_EQ(grid[i][j], B::_UNUSED) << context;
            }
        }
    }
}

// Anything from the parser's alphabet, or a valid position with a few characters changed.
std::string RandomText(MoveDraw& draw) {
    static const std::string alphabet = "WBK:,-.0123456789 x";
    std::string text;
    if (draw.Index(2) == 0) {
        // Lengths run from 0 to 39, so the empty text is among those tried.
        const std::size_t length = draw.Index(40);
        for (std::size_t n = 0; n < length; ++n) {
            text += alphabet[draw.Index(alphabet.size())];
        }
        return text;
    }
    text = draw.Index(2) == 0 ? "W:W21-32:B1-12" : "B:WK3,18,22,30:B5,K9,11-13";
    // One to three edits keep the text close to valid, which reaches deeper into the parser than
    // pure noise does.
    for (std::size_t edits = 1 + draw.Index(3); edits > 0; --edits) {
        // The place may be one past the last character. An insertion there appends, while the
        // erase and replace cases check for it and leave the text as it is.
        const std::size_t at = draw.Index(text.size() + 1);
        const char c = alphabet[draw.Index(alphabet.size())];
        switch (draw.Index(3)) {
            case 0:
                text.insert(at, 1, c);
                break;
            case 1:
                if (at < text.size()) {
                    text.erase(at, 1);
                }
                break;
            default:
                if (at < text.size()) {
                    text[at] = c;
                }
                break;
        }
    }
    return text;
}

// Compares positions and not texts, because the same position can be written in several ways:
// "W:W21-32:B1-12" comes back with its squares in another form. Refused texts must give a reason.
TEST(FenFuzzTest, AcceptedTextsGiveWellFormedPositionsThatWriteBackTheSame) {
    MoveDraw draw(20240601);
    int accepted = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::string text = RandomText(draw);
        std::string error;
        const std::optional<Position> position = ParseFen(text, error);
        if (!position) {
            EXPECT_FALSE(error.empty()) << text;
            continue;
        }
        ++accepted;
        ExpectWellFormed(position->grid, text);
        const std::string written = FormatFen(position->grid, position->toMove);
        const std::optional<Position> again = ParseFen(written, error);
        ASSERT_TRUE(again.has_value()) << text << " -> " << written;
        EXPECT_EQ(again->grid, position->grid) << text;
        EXPECT_EQ(again->toMove, position->toMove) << text;
    }
    // Guards the test itself: if nearly every text were refused, the round trip above would hardly
    // be tried and would still pass.
    EXPECT_GT(accepted, 500);
}

TEST(FenTest, BadTextsAreRefusedWithAReason) {
    // Besides broken syntax the list holds texts that are well formed but make no position: a
    // square given to both sides ("W:W1:B1"), one hidden in a range ("W:W1-4:B3"), a range running
    // down ("W:W5-2:B1") and one side named twice ("W:W1:W2").
    for (const char* bad : {"", "W", "X:W1:B2", "W:W1", "W:W1:B2:W3", "W:W0:B1", "W:W33:B1", "W:W1:B1",
                            "W:W1-4:B3", "W:W5-2:B1", "W:W1,:B2", "W:W1,2,:B3", "W:W,1:B2", "W:WK:B2",
                            "W:W1:W2", "W:Q1:B2", "W:W123:B1", "W:W1 2:B3"}) {
        std::string error;
        EXPECT_FALSE(ParseFen(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(FenTest, TheReasonFitsTheFault) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"W:W1,2,:B3", "a comma must be followed by a square"},
        {"W:W1,:B2", "a comma must be followed by a square"},
        {"W:W1 2:B3", "expected a comma between squares"},
        {"W:W1;2:B3", "expected a comma between squares"},
        {"W:W,1:B2", "expected a square number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseFen(c.text, error).has_value()) << c.text;
        // Looks for the reason as a part of the message, so the words around it may change freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
    // A huge square number is echoed cut short, not whole.
    std::string error;
    // A number of 120000 digits fits no integer type, so it has to be refused without being worked
    // out in full. The message keeps the first 24 digits, while 123 is short enough to appear
    // whole.
    EXPECT_FALSE(ParseFen("W:W" + std::string(120000, '9') + ":B1", error).has_value());
    EXPECT_EQ(error, "square " + std::string(24, '9') + "... is outside 1 to 32");
    EXPECT_FALSE(ParseFen("W:W123:B1", error).has_value());
    EXPECT_EQ(error, "square 123 is outside 1 to 32");
}

TEST(FenTest, SquaresSidesKingsAndRanges) {
    const Position start =
        rulestest::At("W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12");
    EXPECT_EQ(start.grid, StartPosition().grid);
    EXPECT_EQ(start.toMove, Side::PlayerBottom);
    EXPECT_EQ(rulestest::At("W:W21-32:B1-12").grid, StartPosition().grid);
    // The sides may come in either order; a trailing full stop and blanks around are fine.
    const Position p = rulestest::At(" B:BK1,12:W32,K29. ");
    EXPECT_EQ(p.toMove, Side::PlayerTop);
    EXPECT_EQ(p.grid[1][2], B::_PIECETOPKING);     // square 1: row 1, column 2
    EXPECT_EQ(p.grid[3][8], B::_PIECETOP);         // square 12: row 3, column 8
    EXPECT_EQ(p.grid[8][7], B::_PIECEBOTTOM);      // square 32: row 8, column 7
    EXPECT_EQ(p.grid[8][1], B::_PIECEBOTTOMKING);  // square 29: row 8, column 1
    // Writing puts White's squares first and each side's in rising order, whatever order they were
    // read in.
    EXPECT_EQ(FormatFen(p.grid, p.toMove), "B:WK29,32:BK1,12");
    // Leading zeros are only zeros.
    EXPECT_EQ(rulestest::At("W:W032,005:B01").grid, rulestest::At("W:W32,5:B1").grid);
}

// A random position: up to 12 pieces a side on random dark squares, kings among them.
Position RandomPosition(MoveDraw& draw) {
    // Starting from a parsed empty board gives the border and the light squares their proper
    // marks, so only dark squares need filling.
    Position position = rulestest::At("W:W:B");
    for (const std::int32_t side : {0, 1}) {
        // Draws 0 to 12 pieces. Two draws may hit the same square and the later one replaces the
        // earlier, so a side can end with fewer pieces than were drawn, or with none.
        for (std::size_t n = draw.Index(13); n > 0; --n) {
            const SquareAt s = SquareOf(static_cast<std::int32_t>(1 + draw.Index(32)));
            const bool king = draw.Index(3) == 0;
            // Bottom has 1 for a man and 3 for a king, Top has 2 and 4. Men may land on any row,
            // including their own crowning row.
            position.grid[s.i][s.j] = side == 0 ? (king ? 3 : 1) : (king ? 4 : 2);
        }
    }
    position.toMove = draw.Index(2) == 0 ? Side::PlayerBottom : Side::PlayerTop;
    return position;
}

std::array<int, 5> Count(const BoardGrid& grid) {
    std::array<int, 5> count{};
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            // The piece code is used as the index, so the negative mark of an unusable square must
            // be kept out. Element 0 counts the empty dark squares.
            if (grid[i][j] >= 0) {
                ++count[static_cast<std::size_t>(grid[i][j])];
            }
        }
    }
    return count;
}

TEST(MoveInvariantsTest, GeneratedMovesAreLegalAndApplyingThemTakesAtMostOnePiece) {
    MoveDraw draw(77);
    NullRulesLog log;
    for (int n = 0; n < 3000; ++n) {
        const Position position = RandomPosition(draw);
        // The two switches are drawn afresh for each position, so over the run all four
        // combinations come up.
        const RuleSettings rules = Rules(draw.Index(2) == 0, draw.Index(2) == 0);
        const Side side = position.toMove;
        const std::string fen = FormatFen(position.grid, side);
        const std::vector<Movement> moves = B::EvalMoves(position.grid, side, rules, log);
        // Found before any move is checked, because the rule concerns the list as a whole: one
        // capture in it means that every move in it must be one.
        bool anyCapture = false;
        for (const Movement& m : moves) {
            anyCapture = anyCapture || m.IsKill(position.grid, side);
        }
        const std::array<int, 5> before = Count(position.grid);
        // Men and kings are added together, so a man crowned by the move does not change its
        // side's total.
        const int own = side == Side::PlayerBottom ? before[1] + before[3] : before[2] + before[4];
        const int theirs = before[1] + before[2] + before[3] + before[4] - own;
        for (const Movement& m : moves) {
            const std::int32_t di = m._toI - m._fromI;
            const std::int32_t dj = m._toJ - m._fromJ;
            ASSERT_TRUE(B::isMyPiece(position.grid[m._fromI][m._fromJ], side)) << fen;
            ASSERT_TRUE(Dark(m._toI, m._toJ)) << fen;
            ASSERT_EQ(position.grid[m._toI][m._toJ], 0) << fen;
            // A move must leave its row and stay on a diagonal. The walk below relies on this: it
            // takes its length from the rows alone and steps both coordinates together.
            ASSERT_TRUE(di != 0 && (di == dj || di == -dj)) << fen;
            // Captures only, whenever there is one.
            ASSERT_EQ(m.IsKill(position.grid, side), anyCapture) << fen;

            int opponentsOnPath = 0;
            // Visits the squares strictly between the two ends. From [6,3] to [3,6] the row
            // changes by -3, so k takes 1 and 2 and the walk sees [5,4] and [4,5]. A single step
            // has nothing between and skips the loop.
            for (std::int32_t k = 1; k < (di > 0 ? di : -di); ++k) {
                const std::int32_t v =
                    position.grid[m._fromI + k * (di > 0 ? 1 : -1)][m._fromJ + k * (dj > 0 ? 1 : -1)];
                // Own pieces and unusable squares may not be passed over, whether by a jump or by
                // a flying king.
                ASSERT_TRUE(v == 0 || (v >= 1 && !B::isMyPiece(v, side))) << fen;
                opponentsOnPath += v >= 1 ? 1 : 0;
            }
            // One record is one jump: a chain is made of several, so even a flying king passes
            // exactly one opponent here.
            ASSERT_EQ(opponentsOnPath, anyCapture ? 1 : 0) << fen;

            // The move is applied to a copy, since the position is needed unchanged for the
            // remaining moves.
            BoardGrid after = position.grid;
            B::ApplyMove(after, m, side);
            ExpectWellFormed(after, fen);
            const std::array<int, 5> counted = Count(after);
            const int ownAfter =
                side == Side::PlayerBottom ? counted[1] + counted[3] : counted[2] + counted[4];
            const int theirsAfter = counted[1] + counted[2] + counted[3] + counted[4] - ownAfter;
            ASSERT_EQ(ownAfter, own) << fen;
            ASSERT_EQ(theirsAfter, theirs - (anyCapture ? 1 : 0)) << fen;
            // Only the side is checked at the landing square, because a man may have become a king
            // on the way.
            ASSERT_TRUE(B::isMyPiece(after[m._toI][m._toJ], side)) << fen;
            ASSERT_EQ(after[m._fromI][m._fromJ], 0) << fen;
        }
    }
}

// The packed position the search works on must play by the same rules as the grid: the same
// move records, the same score, the same chain rule, the same position after a move.
Movement Unpacked(const BoardGrid& grid, PackedMove move) {
    // The king flag is read from the grid at the starting square, where codes above 2 are kings,
    // so the grid must be the one from before the move.
    const std::int32_t i = squares::RowOf(move.from);
    const std::int32_t j = squares::ColumnOf(move.from);
    return Movement(i, j, squares::RowOf(move.to), squares::ColumnOf(move.to), grid[i][j] > 2);
}

// Orders by start and then by landing square. The two generators may list moves in different
// orders, and sorting both lists this way makes them comparable.
bool Before(const Movement& a, const Movement& b) {
    return std::tie(a._fromI, a._fromJ, a._toI, a._toJ) < std::tie(b._fromI, b._fromJ, b._toI, b._toJ);
}

TEST(PackedRulesTest, TheSearchsPositionPlaysByTheGridsRules) {
    MoveDraw draw(4242);
    NullRulesLog log;
    for (int n = 0; n < 3000; ++n) {
        Position position = RandomPosition(draw);
        // Now and then a square the copy from the match could not read, which nothing may enter.
        if (draw.Index(4) == 0) {
            const SquareAt s = SquareOf(static_cast<std::int32_t>(1 + draw.Index(32)));
            // The mark may fall on an empty square or wipe out a piece; either way the packed
            // board is built afterwards, from the changed grid.
            position.grid[s.i][s.j] = B::_UNUSED;
        }
        // Packed once per position: the rules and the side are arguments to the calls below, so
        // one board serves all eight combinations.
        const PackedBoard board = PackedBoard::FromGrid(position.grid);
        for (const bool backwards : {true, false}) {
            for (const bool flying : {true, false}) {
                const RuleSettings rules = Rules(backwards, flying);
                for (const Side side : {Side::PlayerBottom, Side::PlayerTop}) {
                    const std::string fen = FormatFen(position.grid, side) + (backwards ? " backwards" : "") +
                                            (flying ? " flying" : "");
                    ASSERT_EQ(Evaluate(board, side, rules), B::BoardScore(position.grid, side, rules)) << fen;

                    std::vector<Movement> listed = B::EvalMoves(position.grid, side, rules, log);
                    MoveList list;
                    GenerateMoves(board, side, rules, -1, Records::kEveryRecord, list);
                    std::vector<Movement> packed;
                    for (std::size_t k = 0; k < list.count; ++k) {
                        packed.push_back(Unpacked(position.grid, list.moves[k]));
                    }
                    std::sort(listed.begin(), listed.end(), Before);
                    std::sort(packed.begin(), packed.end(), Before);
                    // Equal sorted lists also mean equal lengths, so a move missing from either
                    // generator or listed twice by one of them fails here.
                    ASSERT_EQ(packed, listed) << fen;
                    // The first move speaks for all, since a list holds either captures alone or
                    // plain moves alone. The check for an empty list must come first, as front()
                    // needs an element.
                    const bool anyCapture = !listed.empty() && listed.front().IsKill(position.grid, side);
                    ASSERT_EQ(HasCapture(board, side, rules), anyCapture) << fen;
                    ASSERT_EQ(list.captures, anyCapture) << fen;

                    for (std::size_t k = 0; k < list.count; ++k) {
                        const PackedMove move = list.moves[k];
                        const Movement m = Unpacked(position.grid, move);
                        BoardGrid after = position.grid;
                        B::ApplyMove(after, m, side);
                        const PackedBoard played = Play(board, move, side);
                        // The grid's result is packed for the comparison, so the two ways of
                        // playing the move must agree on the whole board, crowning and the taken
                        // piece included.
                        ASSERT_EQ(played, PackedBoard::FromGrid(after)) << fen;
                        // Both sides of the comparison need the position from before the move as
                        // well as after it: once the move is played the taken piece is gone, and
                        // IsKill could no longer find it.
                        ASSERT_EQ(ChainGoesOn(board, move, played, side, rules),
                                  SameSideMovesAgain(m, m.IsKill(position.grid, side), after, side, rules))
                            << fen;
                        if (!anyCapture) {
                            // The cheap bound of a plain move never falls below its score.
                            const PlainMoveBound bound(board, side, rules);
                            // The bound may be too high but not too low: code that drops moves by
                            // their bound would otherwise lose one whose real score was good
                            // enough. Both values are from the view of the side that moved.
                            ASSERT_GE(bound.After(board, move, side), B::BoardScore(after, side, rules))
                                << fen;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace checkers
