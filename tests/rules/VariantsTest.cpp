// The named variants: their counts from the start, the special rule of each on a small position,
// and the computer playing only their legal moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"
#include "rules/Evaluation.h"
#include "rules/MasterSearch.h"
#include "rules/Notation.h"
#include "rules/PackedMoves.h"
#include "rules/Perft.h"
#include "rules/Search.h"
#include "rules/Variants.h"

namespace checkers {

namespace {

using rulestest::At;

RuleSettings Named(Variant variant, std::int32_t depth = 1) {
    RuleSettings rules;
    rules.variant = variant;
    rules.depth = depth;
    return rules;
}

// A routed move as a player writes it: 9x2x11, 22-18.
std::string Text(const RoutedMove& routed) {
    using namespace squares;
    std::string text = std::to_string(SquareNumber(RowOf(routed.move.from), ColumnOf(routed.move.from)));
    for (const std::uint8_t landing : routed.landings) {
        text += routed.move.taken == PackedMove::kNone ? "-" : "x";
        text += std::to_string(SquareNumber(RowOf(landing), ColumnOf(landing)));
    }
    return text;
}

std::vector<std::string> Moves(const Position& position, Variant variant) {
    std::vector<std::string> texts;
    for (const RoutedMove& routed :
         RoutedMoves(PackedBoard::FromGrid(position.grid), position.toMove, Named(variant))) {
        texts.push_back(Text(routed));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The value of board for side to move, searched full width to depth over the variant's whole
// moves: what the computer's pruned search must find.
std::int32_t PlainValue(const PackedBoard& board, Side side, std::int32_t depth, const RuleSettings& rules) {
    MoveList list;
    GenerateMoves(board, side, rules, -1, Records::kDistinct, list);
    if (depth <= 0 || list.count == 0) {
        return Evaluate(board, side, rules);
    }
    std::int32_t best = std::numeric_limits<std::int32_t>::min();
    for (std::size_t n = 0; n < list.count; ++n) {
        best = std::max(best, -PlainValue(Play(board, list.moves[n], side), BoardTemplate::Opposite(side),
                                          depth - 1, rules));
    }
    return best;
}

}  // namespace

TEST(VariantPerftTest, EveryVariantCountsAsItsFederationFromTheStart) {
    // A whole capture sequence is one move; routes that take the same pieces in another order
    // count apart. Depths 10 to 12 run in the bench (checkers-bench --variants 12).
    struct Row {
        Variant variant;
        std::uint64_t leaves[9];
    };
    const Row rows[] = {
        {Variant::English, {7, 49, 302, 1469, 7361, 36768, 179740, 845931, 3963680}},
        {Variant::Brazilian, {7, 49, 302, 1469, 7473, 37628, 187302, 907836, 4431847}},
        {Variant::Pool, {7, 49, 302, 1469, 7482, 37986, 190146, 929902, 4570615}},
        {Variant::Russian, {7, 49, 302, 1469, 7482, 37986, 190146, 929905, 4570667}},
        {Variant::Spanish, {7, 49, 302, 1469, 7361, 36473, 177532, 828783, 3860866}},
        {Variant::Portuguese, {7, 49, 302, 1469, 7361, 36473, 177532, 828783, 3860866}},
        {Variant::Italian, {7, 49, 302, 1469, 7361, 36473, 177532, 828783, 3860875}},
        {Variant::Czech, {7, 49, 302, 1469, 7361, 36768, 179740, 845931, 3963671}},
    };
    for (const Row& row : rows) {
        for (std::int32_t depth = 1; depth <= 9; ++depth) {
            EXPECT_EQ(Perft(Side::PlayerBottom, StartPosition().grid, depth, Named(row.variant)),
                      row.leaves[depth - 1])
                << VariantWord(row.variant) << " " << depth;
        }
    }
}

TEST(VariantRulesTest, EachSpecialRuleOnASmallPosition) {
    struct Case {
        const char* what;
        const char* fen;
        Variant variant;
        std::vector<std::string> moves;  // sorted
    };
    const Case cases[] = {
        // 22 can take two (18, then 10 or, backwards, 19); 23 one or two.
        {"free choice", "W:W22,23:B18,10,19", Variant::Russian, {"22x15x24", "22x15x6", "23x14x7", "23x16"}},
        {"the most pieces", "W:W22,23:B18,10,19", Variant::Brazilian, {"22x15x24", "22x15x6", "23x14x7"}},
        // One piece each way; only 23 takes a king.
        {"then the most kings", "W:W22,23:B18,K19", Variant::Spanish, {"23x16"}},
        {"then the most kings", "W:W22,23:B18,K19", Variant::Portuguese, {"23x16"}},
        {"free choice", "W:W22,23:B18,K19", Variant::English, {"22x15", "23x14", "23x16"}},
        {"a man spares a king", "W:W23:BK19,18", Variant::Italian, {"23x14"}},
        {"a man takes a king", "W:W23:BK19,18", Variant::English, {"23x14", "23x16"}},
        {"a king captures first", "W:W22,K23:B18,19", Variant::Italian, {"23x14", "23x16"}},
        // Two pieces and one king either way: the king first, or second.
        {"the king taken earliest", "W:WK23:BK18,9,19,K11", Variant::Italian, {"23x14x5"}},
        {"either order", "W:WK23:BK18,9,19,K11", Variant::English, {"23x14x5", "23x16x7"}},
        {"a king must capture", "W:W22,K31:B18,27", Variant::Czech, {"31x20", "31x24"}},
        {"any piece may capture", "W:W22,K31:B18,27", Variant::Spanish, {"22x15", "31x20", "31x24"}},
        // The man reaches row 1 on 2 taking 6; 7 stands next to it.
        {"crowned, the move ends", "W:W9:B6,7", Variant::English, {"9x2"}},
        {"jumps on as a man", "W:W9:B6,7", Variant::Pool, {"9x2x11"}},
        {"jumps on as a man", "W:W9:B6,7", Variant::Brazilian, {"9x2x11"}},
        {"goes on as a flying king", "W:W9:B6,7", Variant::Russian, {"9x2x11", "9x2x16", "9x2x20"}},
        // Of the squares behind 22 only 15 lets the king go on, over 10.
        {"lands where it can go on", "W:WK29:B22,10", Variant::Russian, {"29x15x1", "29x15x6"}},
        {"lands anywhere after the last",
         "W:WK29:B22",
         Variant::Russian,
         {"29x15", "29x18", "29x4", "29x8", "29x11"}},
        // Around the square: the taken pieces stay till the end, so the king comes home.
        {"back to its own square",
         "W:WK22:B18,10,9,17",
         Variant::English,
         {"22x13x6x15x22", "22x15x6x13x22"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = c.moves;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Moves(At(c.fen), c.variant), expected) << c.what << " (" << VariantWord(c.variant) << ")";
    }
}

TEST(VariantRulesTest, AWholeMoveLiftsItsPiecesAndCrownsAsTheVariantSays) {
    struct Case {
        const char* fen;
        Variant variant;
        const char* after;  // the position after the first move listed
    };
    const Case cases[] = {
        {"W:W9:B6,7", Variant::English, "B:WK2:B7"},
        {"W:W9:B6,7", Variant::Pool, "B:W11:B"},
        {"W:W9:B6,7", Variant::Russian, "B:WK11:B"},
        {"W:WK22:B18,10,9,17", Variant::English, "B:WK22:B"},
    };
    for (const Case& c : cases) {
        const Position position = At(c.fen);
        const std::vector<RoutedMove> moves =
            RoutedMoves(PackedBoard::FromGrid(position.grid), position.toMove, Named(c.variant));
        ASSERT_FALSE(moves.empty()) << c.fen;
        const PackedBoard after =
            Play(PackedBoard::FromGrid(position.grid), moves.front().move, position.toMove);
        EXPECT_EQ(FormatFen(after.ToGrid(), BoardTemplate::Opposite(position.toMove)), c.after)
            << c.fen << " " << VariantWord(c.variant);
    }
}

TEST(VariantSearchTest, ThePrunedSearchFindsTheFullWidthValue) {
    // Kings on both sides, so the flying kings' weight and the last ply's bound both come in.
    const char* const fens[] = {"W:WK29,22,23,K12:B18,10,19,K3,5", "B:W21,22,K30,27:BK1,10,11,16,K8",
                                "W:W9,K31,26:B6,7,K27,20"};
    for (const Variant variant : kVariants) {
        if (variant == Variant::Custom) {
            continue;
        }
        for (const char* fen : fens) {
            const Position position = At(fen);
            const PackedBoard board = PackedBoard::FromGrid(position.grid);
            for (const std::int32_t depth : {0, 1, 2, 3}) {
                std::int32_t expected = std::numeric_limits<std::int32_t>::min();
                MoveList list;
                GenerateMoves(board, position.toMove, Named(variant), -1, Records::kDistinct, list);
                for (std::size_t n = 0; n < list.count; ++n) {
                    expected = std::max(expected, -PlainValue(Play(board, list.moves[n], position.toMove),
                                                              BoardTemplate::Opposite(position.toMove), depth,
                                                              Named(variant)));
                }
                rulestest::CaptureLog log;
                EXPECT_EQ(BoardTemplate::CollectBestMoves(position.toMove, GridTileView(position.grid),
                                                          Named(variant, depth), log)
                              .value,
                          expected)
                    << VariantWord(variant) << " " << fen << " depth " << depth;
            }
        }
    }
}

TEST(VariantSearchTest, AKingIsWorthMoreWhereItFlies) {
    const PackedBoard board = PackedBoard::FromGrid(At("W:WK18:B21").grid);
    // A king against a man: more ahead where kings fly.
    EXPECT_GT(Evaluate(board, Side::PlayerBottom, Named(Variant::Russian)),
              Evaluate(board, Side::PlayerBottom, Named(Variant::English)));
    EXPECT_EQ(Evaluate(board, Side::PlayerBottom, Named(Variant::English)),
              Evaluate(board, Side::PlayerBottom, rulestest::Rules(true, true)));
}

TEST(VariantSearchTest, TheComputerPlaysOnlyTheVariantsMoves) {
    // In each position the variant allows fewer moves than the board shows; every level must keep
    // to them, and name the route it plays.
    struct Case {
        const char* fen;
        Variant variant;
    };
    const Case cases[] = {
        {"W:W22,23:B18,10,19", Variant::Brazilian},
        {"W:W22,23:B18,K19", Variant::Spanish},
        {"W:W23:BK19,18,1,2", Variant::Italian},
        {"W:W22,K31:B18,27,3", Variant::Czech},
        {"W:W9:B6,7,1", Variant::Russian},
        {"W:WK29:B22,10,3", Variant::Pool},
        // Two captures from 12 to 5, one taking two pieces and one three.
        {"W:WK12:B2,8,9,10,19,24", Variant::Russian},
    };
    for (const Case& c : cases) {
        const Position position = At(c.fen);
        const std::vector<std::string> legal = Moves(position, c.variant);
        const auto named = [&](const Movement& move, const std::vector<Square>& route) {
            std::string text = std::to_string(SquareNumber(move._fromI, move._fromJ));
            for (const Square& landing : route) {
                text += (legal.front().find('x') != std::string::npos ? "x" : "-") +
                        std::to_string(SquareNumber(landing.i, landing.j));
            }
            return std::find(legal.begin(), legal.end(), text) != legal.end();
        };
        for (const std::int32_t depth : {0, 2, 4}) {
            rulestest::CaptureLog log;
            const BoardTemplate::BestMoves best = BoardTemplate::CollectBestMoves(
                position.toMove, GridTileView(position.grid), Named(c.variant, depth), log);
            ASSERT_FALSE(best.moves.empty()) << c.fen;
            ASSERT_EQ(best.routes.size(), best.moves.size()) << c.fen;
            for (std::size_t n = 0; n < best.moves.size(); ++n) {
                EXPECT_TRUE(named(best.moves[n], best.routes[n])) << c.fen << " depth " << depth;
            }
            // The move played comes with its route, as the match plays it hop by hop.
            const ChosenMove chosen =
                StoppableBestChoice(position.toMove, GridTileView(position.grid), Named(c.variant, depth), 7,
                                    log, std::nullopt, nullptr);
            EXPECT_TRUE(named(chosen.move, chosen.route)) << c.fen << " depth " << depth;
            EXPECT_NE(std::find(best.routes.begin(), best.routes.end(), chosen.route), best.routes.end());
        }
        const MasterAnswer master = MasterMove(position.toMove, position.grid, Named(c.variant));
        ASSERT_TRUE(master.found) << c.fen;
        EXPECT_TRUE(named(master.move, master.route)) << c.fen << " master";
        rulestest::CaptureLog log;
        const ChosenMove chosen =
            StoppableBestChoice(position.toMove, GridTileView(position.grid),
                                Named(c.variant, RuleSettings::kMasterLevel), 7, log, std::nullopt, nullptr);
        EXPECT_TRUE(named(chosen.move, chosen.route)) << c.fen << " master";
    }
}

}  // namespace checkers
