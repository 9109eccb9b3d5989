#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analyze/Analyze.h"
#include "rules/Fen.h"
#include "rules/Notation.h"
#include "rules/Pdn.h"

namespace checkers {
namespace {

// The first switch makes capture compulsory. The other two let men capture backwards and kings
// fly, and English checkers has neither.
constexpr PlayRules kEnglish{true, false, false};
constexpr PlayRules kOurs{true, true, true};

// A text that does not parse fails the test without stopping it: the start position stands in, so
// an empty optional is never read.
Position At(std::string_view fen) {
    std::string error;
    const std::optional<Position> position = ParseFen(fen, error);
    EXPECT_TRUE(position) << fen << ": " << error;
    return position.value_or(StartPosition());
}

std::vector<std::string> Texts(const std::vector<Turn>& turns) {
    std::vector<std::string> texts;
    for (const Turn& turn : turns) {
        texts.push_back(TurnText(turn));
    }
    // Sorted as text, so "10-14" comes before "9-13". The order in which LegalTurns lists its
    // turns is left out of the comparison.
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Row 1 has its dark squares in the even columns and row 2 in the odd ones, so [1,8] is 4 and
// [2,1] is 5. Zero means no playable square: [1,1] is light, and [0,1] has a dark square's parity
// but lies off the board.
TEST(NotationTest, SquaresAreNumberedAlongTheRowsFromTheTop) {
    EXPECT_EQ(SquareNumber(1, 2), 1);
    EXPECT_EQ(SquareNumber(1, 8), 4);
    EXPECT_EQ(SquareNumber(2, 1), 5);
    EXPECT_EQ(SquareNumber(8, 7), 32);
    EXPECT_EQ(SquareNumber(1, 1), 0);
    EXPECT_EQ(SquareNumber(0, 1), 0);
    for (std::int32_t n = 1; n <= 32; ++n) {
        EXPECT_EQ(SquareNumber(SquareOf(n).i, SquareOf(n).j), n);
    }
}

TEST(NotationTest, StepsCapturesAndChainsAreWrittenWhole) {
    struct Case {
        std::string_view fen;
        PlayRules rules;
        std::vector<std::string> turns;
    };
    const Case cases[] = {
        {"B:W21-32:B1-12", kEnglish, {"10-14", "10-15", "11-15", "11-16", "12-16", "9-13", "9-14"}},
        // A chain lists every landing, and must go on while the man can jump.
        {"B:W15,22:B11", kEnglish, {"11x18x25"}},
        {"B:W15,22,23:B11", kEnglish, {"11x18x25", "11x18x27"}},
        // Optional capture: the steps stay beside the capture.
        {"B:W15:B11,1", PlayRules{false, false, false}, {"1-5", "1-6", "11-16", "11x18"}},
        // A flying king lands anywhere behind the piece it takes.
        {"W:WK29:B22", kOurs, {"29x18", "29x15", "29x11", "29x8", "29x4"}},
        // Crowning ends an English move; where men capture backwards the new king may stop, as the
        // computer does, or go on with a man's jump, as a person does; never with a king's long one.
        {"B:W26,27:B22", kEnglish, {"22x31"}},
        {"B:W26,27:B22", kOurs, {"22x31", "22x31x24"}},
        // A king's chain goes on to the end, backwards as well.
        {"B:W15,16,30:BK10", kEnglish, {"10x19x12"}},
        // Men never capture backwards in English checkers; kings do.
        {"W:W18:B22,23", kEnglish, {"18-14", "18-15"}},
        {"W:WK18:B22,23", kEnglish, {"18x25", "18x27"}},
        // A king keeps its rank all along its chain, and goes on to its end.
        {"W:WK1:B6,15,24", kEnglish, {"1x10x19x28"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = c.turns;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Texts(LegalTurns(At(c.fen), c.rules)), expected) << c.fen;
    }
}

TEST(NotationTest, AMoveIsReadByItsSquaresAndALeftOutLandingOnlyWhenOneChainFits) {
    std::string error;
    const Position chain = At("B:W15,22:B11");
    const std::optional<Turn> shortened = ReadTurn("11x25", chain, kEnglish, error);
    ASSERT_TRUE(shortened) << error;
    EXPECT_EQ(TurnText(*shortened), "11x18x25");
    EXPECT_EQ(FormatFen(AfterTurn(chain, *shortened).grid, Side::PlayerBottom), "W:W:B25");

    EXPECT_FALSE(ReadTurn("11x18", chain, kEnglish, error));
    EXPECT_EQ(error, "11x18 is not a legal move of Black here");
    for (const char* text : {"11-x", "0-4"}) {
        EXPECT_FALSE(ReadTurn(text, chain, kEnglish, error));
        EXPECT_EQ(error, "\"" + std::string(text) + "\" is not a move written with the squares 1 to 32");
    }

    // Two ways from 2 to 18 round a diamond, each taking other men.
    const Position fork = At("B:W6,7,14,15:B2");
    EXPECT_FALSE(ReadTurn("2x18", fork, kEnglish, error));
    EXPECT_NE(error.find("write every landing"), std::string::npos) << error;
    EXPECT_TRUE(ReadTurn("2x9x18", fork, kEnglish, error)) << error;
}

// A club's file as other programs write it: comments, a variation, move numbers run together,
// annotation marks, two games.
constexpr std::string_view kClubFile = R"([Event "Club evening, round 3"]
[Date "1998.04.11"]
[Black "Ames, R."]
[White "Baker, T."]
[Result "*"]
{ The single corner, played quietly. }
1. 11-15 22-18 2. 15x22 25x18 {forced} 3.8-11 29-25 4. 4-8! 25-22
5. 12-16 24-20 (5... 10-14 6. 18x9 5x14) 6. 10-15 *

[Event "Club evening, round 4"]
[Result "0-1"]
1. 11-15 23-19 2. 8-11 22-17 3. 9-13 17-14 4. 10x17 21x14 0-1
)";

TEST(PdnTest, AFileFromOutsideIsReadGameByGame) {
    std::string error;
    const std::optional<std::vector<PdnGame>> games = SplitPdn(kClubFile, error);
    ASSERT_TRUE(games) << error;
    ASSERT_EQ(games->size(), 2u);
    EXPECT_EQ(*(*games)[0].Tag("Black"), "Ames, R.");
    // Eleven is the main line alone: five full pairs and Black's 10-15. The variation in brackets
    // adds nothing.
    EXPECT_EQ((*games)[0].moves.size(), 11u);
    EXPECT_EQ((*games)[1].result, "0-1");

    // Without a FEN tag the game starts from the usual setup with Black to move, so after eleven
    // turns it is White's move.
    const PlayedGame first = PlayPdn((*games)[0]);
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(FormatFen(first.end.grid, first.end.toMove),
              "W:W18,20,21,22,23,26,27,28,30,31,32:B1,2,3,5,6,7,8,9,11,15,16");
    const PlayedGame second = PlayPdn((*games)[1]);
    EXPECT_EQ(second.error, "");
    EXPECT_EQ(FormatFen(second.end.grid, second.end.toMove),
              "B:W14,19,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,11,12,13,15");
}

TEST(PdnTest, FormsOtherProgramsWriteAreRead) {
    const std::string_view texts[] = {
        "[GameType \"21\"] 1. 11-15 *",
        // The long form: type, side to move, board size, notation, invert.
        "[GameType \"21,W,8,8,N2,0\"] 1. 11-15 *",
    };
    for (const std::string_view text : texts) {
        std::string error;
        const std::optional<std::vector<PdnGame>> games = SplitPdn(text, error);
        ASSERT_TRUE(games && games->size() == 1) << text << ": " << error;
        const PlayedGame played = PlayPdn(games->front());
        EXPECT_EQ(played.error, "") << text;
        EXPECT_EQ(played.turns.size(), 1u) << text;
    }
}

// What untidy files hold is read where nothing is ambiguous; the rest is refused saying what and where.
TEST(PdnTest, BadInputSaysWhatAndWhere) {
    struct Case {
        std::string text;
        std::string error;
        std::string end = "";  // where a game that is read ends
    };
    std::string longMove = "11";
    while (longMove.size() < 1 << 16)
        longMove += "-15-11";
    const Case cases[] = {
        // Black must take back at once in English checkers.
        {"1. 11-15 22-18 2. 9-13 *", "move 2: 9-13 is not a legal move of Black here"},
        {"1. 11-15 22-17 2. 15-19 24-20x *",
         "move 2: \"24-20x\" is not a move written with the squares 1 to 32"},
        {"[FEN \"W:W21-32:B1-13\"] 1. 22-18 *", "FEN tag: B has 13 pieces; a side has at most 12"},
        {"[GameType \"20\"] 1. 32-28 *",
         "GameType 20 is none of the games read here (21 English, 22 Italian, 23 Pool, 24 Spanish, 25 "
         "Russian, "
         "26 Brazilian, 28 Portuguese, 29 Czech)"},
        // Russian squares are named a1 to h8, and its men capture backwards.
        {"[GameType \"25\"] 1. 22-18 *", "move 1: \"22-18\" is not a move written with the squares a1 to h8"},
        {"[GameType \"25\"] 1. c3-e5 *", "move 1: c3-e5 is not a legal move of White here"},
        {"[Rules \"anything goes\"] 1. 11-15 *",
         "the Rules tag \"anything goes\" does not name the three switches"},
        // A king's capture that stops while a jump is left is no move.
        {"[FEN \"B:W15,16,30:BK10\"] 1. 10x19 *", "move 1: 10x19 is not a legal move of Black here"},
        {"[FEN \"W:WK13:B9,10\"] 1... 13x6 *", "move 1: 13x6 is not a legal move of White here"},
        // A comment that lost its braces.
        {"1. 11-15 a fine reply 22-18 *", "move 1: \"a\" is not a move written with the squares 1 to 32"},
        // A FEN in lower case with blanks after its commas; the dots of a move number on their own.
        {"[FEN \"b:w15, 16, 30:bk10\"] 1. 10x19x12 *", "", "W:W30:BK12"},
        {"[FEN \"W:WK13:B9,10\"] 1. ... 13x6x15 *", "", "B:WK15:B"},
        // A chain written hop by hop, as moves of one side; hops of no one chain are refused.
        {"[FEN \"B:W15,16,30:BK10\"] 1. 10x19 19x12 30-26 *", "", "B:W26:BK12"},
        {"[FEN \"B:W15,16,30:BK10\"] 1. 10x19 30-26 *", "move 1: 10x19 is not a legal move of Black here"},
        // What is echoed of the file is cut short, and its control bytes are written out.
        {"[Rules \"a\x1b[2J\"] 1. 11-15 *", "the Rules tag \"a\\x1b[2J\" does not name the three switches"},
        {"[GameType \"" + std::string(5000, '2') + "\"] 1. 11-15 *",
         "GameType " + std::string(24, '2') +
             "... is none of the games read here (21 English, 22 Italian, 23 Pool, 24 Spanish, 25 Russian, "
             "26 Brazilian, 28 Portuguese, 29 Czech)"},
        {"1. " + longMove + " *", "move 1: 11-15-11-15-11-15-11-15-... is not a legal move of Black here"},
        {"1. 11-15\x07 *", "move 1: \"11-15\\x07\" is not a move written with the squares 1 to 32"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<std::vector<PdnGame>> games = SplitPdn(c.text, error);
        ASSERT_TRUE(games && games->size() == 1) << c.text << ": " << error;
        const PlayedGame played = PlayPdn(games->front());
        EXPECT_EQ(played.error, c.error) << c.text;
        if (!c.end.empty()) {
            EXPECT_EQ(FormatFen(played.end.grid, played.end.toMove), c.end) << c.text;
        }
    }
    for (const std::string_view text : {"1. 11-15 {never closed", "[Event \"x\" 1. 11-15", "1. (11-15 *"}) {
        std::string error;
        EXPECT_FALSE(SplitPdn(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// Plays random turns under each of the eight switch settings from our start (White to move) and writes
// the game, then reads it back.
TEST(PdnTest, WrittenGamesReadBackToTheSameMovesAndPosition) {
    const std::string_view results[] = {kResultBlackWon, kResultWhiteWon, kResultDraw, kResultOpen};
    for (int bits = 0; bits < 8; ++bits) {
        const PlayRules rules{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        SCOPED_TRACE(RulesTagText(rules));
        std::mt19937 random(7 + bits);
        GameRecord game;
        game.event = "Casual \"match\"";
        game.date = "2026.12.25";
        game.white = "Person";
        game.black = "Computer (Hard)";
        game.result = std::string(results[bits % 4]);
        game.rules = rules;
        Position at = game.start;
        for (int ply = 0; ply < 120; ++ply) {
            const std::vector<Turn> turns = LegalTurns(at, rules);
            if (turns.empty()) {
                break;
            }
            const Turn& turn = turns[random() % turns.size()];
            game.turns.push_back(turn);
            at = AfterTurn(at, turn);
        }
        const std::string text = WritePdn(game);
        std::string error;
        const std::optional<std::vector<PdnGame>> games = SplitPdn(text, error);
        ASSERT_TRUE(games && games->size() == 1) << error;
        const PdnGame& read = games->front();
        const PlayedGame played = PlayPdn(read);
        EXPECT_EQ(played.error, "") << text;
        EXPECT_EQ(played.rules, rules);
        EXPECT_EQ(played.turns, game.turns);
        EXPECT_EQ(played.end.grid, at.grid);
        EXPECT_EQ(*read.Tag("Event"), game.event);
        EXPECT_EQ(read.result, game.result);
        // Only English checkers is game type 21; the others say their switches.
        EXPECT_EQ(read.Tag("GameType") != nullptr, rules.English());
        EXPECT_EQ(read.Tag("Rules") != nullptr, !rules.English());
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LT(line.size(), 80u) << line;
        }
    }
}

// Every named variant: random whole moves from the start, written with its GameType and its square
// names, read back to the same moves and position.
TEST(PdnTest, EachVariantIsWrittenAndReadByItsGameType) {
    struct Case {
        Variant variant;
        const char* gameType;
        const char* firstMove;  // the move of White's man from our square 22 to 18, as written
    };
    const Case cases[] = {
        {Variant::English, "21", "1... 22-18"},  {Variant::Italian, "22", "1. 10-14"},
        {Variant::Pool, "23", "1... 22-18"},     {Variant::Spanish, "24", "1. 10-14"},
        {Variant::Russian, "25", "1. c3-d4"},    {Variant::Brazilian, "26", "1. c3-d4"},
        {Variant::Portuguese, "28", "1. 10-14"}, {Variant::Czech, "29", "1. c3-d4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        const PlayRules rules{true, false, false, c.variant};
        std::mt19937 random(11);
        GameRecord game;
        game.rules = rules;
        game.turns.push_back({{22, 18}, false});
        Position at = AfterTurn(game.start, game.turns.front(), rules);
        for (int ply = 0; ply < 100; ++ply) {
            const std::vector<Turn> turns = LegalTurns(at, rules);
            if (turns.empty()) {
                break;
            }
            const Turn& turn = turns[random() % turns.size()];
            game.turns.push_back(turn);
            at = AfterTurn(at, turn, rules);
        }
        const std::string text = WritePdn(game);
        EXPECT_NE(text.find(std::string("[GameType \"") + c.gameType + "\"]"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\n\n") + c.firstMove + " "), std::string::npos) << text;
        EXPECT_EQ(text.find("[Rules"), std::string::npos) << text;
        std::string error;
        const std::optional<std::vector<PdnGame>> games = SplitPdn(text, error);
        ASSERT_TRUE(games && games->size() == 1) << error;
        const PlayedGame played = PlayPdn(games->front());
        EXPECT_EQ(played.error, "") << text;
        // English checkers is read by the switches that play it.
        EXPECT_EQ(played.rules.variant, c.variant == Variant::English ? Variant::Custom : c.variant);
        EXPECT_EQ(played.turns, game.turns);
        EXPECT_EQ(played.end.grid, at.grid);
    }
}

TEST(PdnTest, AGameOfAnotherVariantIsReadInItsOwnSquares) {
    struct Case {
        const char* text;
        const char* end;  // in our numbers
    };
    const Case cases[] = {
        // Russian: White begins; the man on e5 is taken and g7 takes back over f6.
        {"[GameType \"25\"]\n1. c3-d4 f6-e5 2. d4xf6 g7xe5 *",
         "W:W21,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,9,10,12,15"},
        {"[GameType \"25,W,8,8,A0,0\"]\n1. c3-d4 f6-e5 2. d4:f6 g7:e5 *",
         "W:W21,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,9,10,12,15"},
        // A position in a1 to h8, b in either case; a Russian man takes two.
        {"[GameType \"25\"]\n[FEN \"W:Wb2,c3:Bd4,f6\"]\n1. c3xe5xg7 *", "B:W8,25:B"},
        // Spanish on its own numbers, 1 White's right corner: its 10-14 is our 22-18, 22-18 our 10-14.
        {"[GameType \"24\"]\n[FEN \"W:W1-12:B21-32\"]\n1. 10-14 22-18 *",
         "W:W18,21,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,11,12,14"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<std::vector<PdnGame>> games = SplitPdn(c.text, error);
        ASSERT_TRUE(games && games->size() == 1) << error;
        const PlayedGame played = PlayPdn(games->front());
        EXPECT_EQ(played.error, "") << c.text;
        EXPECT_EQ(FormatFen(played.end.grid, played.end.toMove), c.end) << c.text;
    }
}

// The tags as written, and the result and move numbers of a game that White begins.
TEST(PdnTest, AGameIsWrittenWithTheTagsAndNumbersOfEnglishCheckersFiles) {
    GameRecord english;
    english.event = "Casual match";
    english.date = "2026.12.25";
    english.white = "Person";
    english.black = "Computer (Easy)";
    english.result = std::string(kResultWhiteWon);
    english.rules = kEnglish;
    english.turns = {{{22, 18}, false}, {{11, 15}, false}, {{18, 11}, true}};
    const std::string text = WritePdn(english);
    EXPECT_EQ(
        text,
        "[Event \"Casual match\"]\n[Site \"?\"]\n[Date \"2026.12.25\"]\n[Round \"?\"]\n"
        "[Black \"Computer (Easy)\"]\n[White \"Person\"]\n[Result \"0-1\"]\n[GameType \"21\"]\n"
        "[SetUp \"1\"]\n[FEN \"W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12\"]\n\n"
        "1... 22-18 2. 11-15 18x11 0-1\n");
    // Read back, "0-1" is White's win, and "1-0" Black's, the side that begins the usual game.
    std::string error;
    const std::optional<std::vector<PdnGame>> games = SplitPdn(text + "\n1. 11-15 22-18 1-0\n", error);
    ASSERT_TRUE(games && games->size() == 2) << error;
    EXPECT_EQ((*games)[0].Winner(), Side::PlayerBottom);
    EXPECT_EQ((*games)[1].Winner(), Side::PlayerTop);
}

// "1-0" is a win of the side that begins the variant's usual game: Black (Top) in English checkers,
// Pool and the switches, White (Bottom) in the games White begins; written and read alike.
TEST(PdnTest, AWinIsCountedFromTheSideThatBeginsTheVariantsUsualGame) {
    struct Case {
        Variant variant;
        const char* gameType;  // nothing: our Rules tag
        Side oneZero;          // the winner "1-0" names
    };
    const Case cases[] = {
        {Variant::Custom, nullptr, Side::PlayerTop},    {Variant::English, "21", Side::PlayerTop},
        {Variant::Pool, "23", Side::PlayerTop},         {Variant::Italian, "22", Side::PlayerBottom},
        {Variant::Spanish, "24", Side::PlayerBottom},   {Variant::Russian, "25", Side::PlayerBottom},
        {Variant::Brazilian, "26", Side::PlayerBottom}, {Variant::Portuguese, "28", Side::PlayerBottom},
        {Variant::Czech, "29", Side::PlayerBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType != nullptr ? c.gameType : "Rules");
        const Side other = c.oneZero == Side::PlayerTop ? Side::PlayerBottom : Side::PlayerTop;
        EXPECT_EQ(WinResult(c.oneZero, c.variant), "1-0");
        EXPECT_EQ(WinResult(other, c.variant), "0-1");
        EXPECT_EQ(ResultWinner("1-0", c.variant), c.oneZero);
        EXPECT_EQ(ResultWinner("0-1", c.variant), other);
        EXPECT_EQ(ResultWinner("1/2-1/2", c.variant), std::nullopt);
        // A game written with the winner's words reads back with the same winner.
        GameRecord game;
        game.rules.variant = c.variant;
        game.result = std::string(WinResult(other, c.variant));
        std::string error;
        const std::optional<std::vector<PdnGame>> read = SplitPdn(WritePdn(game), error);
        ASSERT_TRUE(read && read->size() == 1) << error;
        const std::string* type = (*read)[0].Tag("GameType");
        if (c.gameType != nullptr) {
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(*type, c.gameType);
        }
        EXPECT_EQ((*read)[0].Winner(), other);
    }
}

TEST(PdnTest, TheAnalysisToolPlaysAGameFromAFileOrStandardInput) {
    const auto run = [](std::vector<std::string_view> args, const std::string& input, std::string& out,
                        std::string& err) {
        std::istringstream in(input);
        std::ostringstream o;
        std::ostringstream e;
        const int code = RunAnalyze(args, in, o, e);
        out = o.str();
        err = e.str();
        return code;
    };
    std::string out;
    std::string err;
    EXPECT_EQ(run({"--pdn", "-", "--game", "2"}, std::string(kClubFile), out, err), 0) << err;
    EXPECT_TRUE(out.starts_with("B:W14,19,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,11,12,13,15\n x 2 x 2"))
        << out;
    EXPECT_EQ(run({"--pdn", "-", "--game", "3"}, std::string(kClubFile), out, err), 2);
    EXPECT_EQ(err, "checkers-analyze: \"-\" holds 2 games, so no game 3\n");
    EXPECT_EQ(run({"--pdn", "-"}, "1. 11-15 22-18 2. 9-13 *", out, err), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "error: move 2: 9-13 is not a legal move of Black here\n");
    EXPECT_EQ(run({"--pdn", "/nonexistent/game.pdn"}, "", out, err), 2);
    EXPECT_EQ(err, "checkers-analyze: cannot open \"/nonexistent/game.pdn\"\n");
    EXPECT_EQ(run({"--flying", "no", "--pdn", "-"}, "", out, err), 2);
    EXPECT_EQ(
        err,
        "checkers-analyze: --flying does not go with --pdn: a game file gives its own start and rules\n");
    // A game without a GameType is played by the rules named, one with another is refused.
    EXPECT_EQ(run({"--rules", "russian", "--pdn", "-"}, "1. c3-d4 f6-e5 2. d4xf6 g7xe5 *", out, err), 0)
        << err;
    EXPECT_TRUE(out.starts_with("W:W21,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,9,10,12,15\n")) << out;
    EXPECT_EQ(run({"--rules", "russian", "--pdn", "-"}, "[GameType \"24\"] 1. 10-14 *", out, err), 2);
    EXPECT_EQ(err, "error: the game is spanish, not russian\n");
    EXPECT_EQ(run({"--game", "2", "moves"}, "", out, err), 2);
    EXPECT_EQ(err, "checkers-analyze: --game picks a game of a file named by --pdn\n");
}

}  // namespace
}  // namespace checkers
