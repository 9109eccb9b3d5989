#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "RulesTestSupport.h"
#include "analyze/Analyze.h"
#include "rules/BoardTemplate.h"

namespace checkers {
namespace {

using rulestest::At;
using rulestest::CaptureLog;
using B = BoardTemplate;

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun Analyze(std::vector<std::string_view> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunAnalyze(args, in, out, err);
    return {code, out.str(), err.str()};
}

std::string Lines(const CaptureLog& log) {
    std::string text;
    for (const std::string& line : log.Texts()) {
        text += line + "\n";
    }
    return text;
}

TEST(AnalyzeToolTest, MovesAreTheListAsLoggedWithTheEngineLinesOnStderr) {
    CaptureLog expected;
    B::DebugMoves(B::EvalMoves(StartPosition().grid, Side::PlayerBottom, RuleSettings(), expected), expected);
    const ToolRun start = Analyze({"moves"});
    EXPECT_EQ(start.code, 0);
    EXPECT_EQ(start.out, Lines(expected));
    EXPECT_EQ(start.err, "");

    const ToolRun kings = Analyze({"--fen", "W:WK29,22:B1", "moves"});
    EXPECT_EQ(kings.out,
              "Total Moves: 3\nFrom: (6,3) To: (5,2) isKing:False\nFrom: (6,3) To: (5,4) isKing:False\n"
              "From: (8,1) To: (7,2) isKing:True\n");
    // The rules' own diagnostic lines only when asked for.
    EXPECT_EQ(kings.err, "");
    EXPECT_EQ(Analyze({"--log", "--fen", "W:WK29,22:B1", "moves"}).err, "chiauaua\n" + kings.out);
    EXPECT_EQ(Analyze({"--log", "--flying", "no", "--fen", "W:WK29,22:B1", "moves"}).err, "");
}

TEST(AnalyzeToolTest, BoardScoreBestAndPerft) {
    CaptureLog board;
    B::DebugBoard(StartPosition().grid, board);
    EXPECT_EQ(Analyze({"--fen", "start", "board"}).out, board.lines[0].text);
    EXPECT_EQ(Analyze({"--fen", "B:W29:BK15", "score"}).out, "5\n");

    const Position position = At("B:W21,22,25,26,27,28,30,31:B1,4,5,7,11,13,15,19");
    RuleSettings rules;
    rules.depth = 2;
    NullRulesLog quiet;
    const B::BestMoves best = B::CollectBestMoves(position.toMove, GridTileView(position.grid), rules, quiet);
    CaptureLog list;
    B::DebugMoves(best.moves, list);
    EXPECT_EQ(Analyze({"--fen", "B:W21,22,25,26,27,28,30,31:B1,4,5,7,11,13,15,19", "best", "2"}).out,
              "Value: " + std::to_string(best.value) + "\n" + Lines(list));

    EXPECT_EQ(Analyze({"perft", "3"}).out, "302\n");
    // Options in any order before the command.
    EXPECT_EQ(Analyze({"--flying", "no", "--fen", "W:W21-32:B1-12", "--backward", "no", "perft", "4"}).out,
              "1469\n");
}

TEST(AnalyzeToolTest, BadInputIsOneLineOnStderrAndExitCodeTwo) {
    const std::vector<std::vector<std::string_view>> bad = {
        {"--fen", "W:W21:B21", "moves"},
        // Positions no game reaches: a man on its own crowning row, more than twelve pieces.
        {"--fen", "W:W1:B12", "moves"},
        {"--fen", "B:W21:B30", "moves"},
        {"--fen", "W:W13-25:B1", "moves"},
        {"--fen", "W:W32:B1-13", "moves"},
        {"--fen", "W:W33:B1", "moves"},
        {"--fen", "W;W1:B2", "moves"},
        {"--fen"},
        {"--earlier", "W:W1:B12", "best", "2"},
        {"--earlier"},
        {"--backward", "maybe", "moves"},
        {"--rules", "checkers", "moves"},
        {"--rules"},
        {"--fast", "moves"},
        {"shuffle"},
        {"best"},
        {"best", "-1"},
        {"best", "13"},
        {"perft", "two"},
        {"perft", "3", "4"},
        {"moves", "--flying", "no"},
        // A word echoed back in the message must not break it over two lines.
        {"mo\nves"},
        {"--flying", "yes\r\nno", "moves"},
    };
    for (const auto& args : bad) {
        const ToolRun run = Analyze(args);
        std::string joined;
        for (const std::string_view arg : args) {
            joined += std::string(arg) + " ";
        }
        EXPECT_EQ(run.code, 2) << joined;
        EXPECT_EQ(run.out, "") << joined;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << joined << run.err;
    }
}

// Top, a king down, and Bottom each walked a king out and back, and out again: Top going home now is
// the third time that position stands, a draw it takes over any other move once it is told the
// match's earlier positions.
TEST(AnalyzeToolTest, EarlierPositionsMakeARepetitionADraw) {
    const std::vector<std::string_view> walk = {"W:WK29,K32:BK1", "B:WK25,K32:BK1", "W:WK25,K32:BK5",
                                                "B:WK29,K32:BK5", "W:WK29,K32:BK1", "B:WK25,K32:BK1",
                                                "W:WK25,K32:BK5"};
    std::vector<std::string_view> args = {"--flying", "no"};
    for (const std::string_view fen : walk) {
        args.insert(args.end(), {"--earlier", fen});
    }
    args.insert(args.end(), {"--fen", "B:WK29,K32:BK5", "best", "2"});
    const ToolRun drawn = Analyze(args);
    EXPECT_EQ(drawn.code, 0) << drawn.err;
    EXPECT_EQ(drawn.out, "Value: 0\nTotal Moves: 1\nFrom: (2,1) To: (1,2) isKing:True\n");
    const ToolRun alone = Analyze({"--flying", "no", "--fen", "B:WK29,K32:BK5", "best", "2"});
    EXPECT_NE(alone.out, drawn.out);
}

TEST(AnalyzeToolTest, PossibleEdgePositionsAreAccepted) {
    // Kings on any row, men one row short of crowning, twelve pieces a side.
    EXPECT_EQ(Analyze({"--fen", "W:WK1,5,K32:BK29,28,K4", "moves"}).code, 0);
    EXPECT_EQ(Analyze({"--fen", "W:W21-32:B1-12", "score"}).out, "0\n");
}

TEST(AnalyzeToolTest, ANamedVariantListsWholeMovesWithEachLanding) {
    // The man takes 6 onto row 1; as a Russian king it flies on over 7, in Pool it jumps on as a man.
    EXPECT_EQ(Analyze({"--rules", "russian", "--fen", "W:W9:B6,7", "moves"}).out,
              "Total Moves: 3\n"
              "From: (3,2) To: (1,4) To: (3,6) isKing:False\n"
              "From: (3,2) To: (1,4) To: (4,7) isKing:False\n"
              "From: (3,2) To: (1,4) To: (5,8) isKing:False\n");
    EXPECT_EQ(Analyze({"--rules", "pool", "--fen", "W:W9:B6,7", "best", "2"}).out,
              "Value: 20\nTotal Moves: 1\nFrom: (3,2) To: (1,4) To: (3,6) isKing:False\n");
    EXPECT_EQ(Analyze({"--rules", "brazilian", "perft", "5"}).out, "7473\n");
    // The switches stay for the custom rules, which are the default.
    EXPECT_EQ(Analyze({"--rules", "custom", "--backward", "no", "--flying", "no", "perft", "5"}).out,
              "7361\n");
}

TEST(AnalyzeToolTest, HelpAndABareCallShowHowToUseIt) {
    const ToolRun help = Analyze({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    for (const char* part :
         {"moves", "board", "score", "best DEPTH", "master", "perft DEPTH", "--fen", "--backward", "--flying",
          "--rules", "brazilian", "--log", "W:W21-32:B1-12", "21 to 32", "0 to 12", "(row,column)"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(Analyze({"--flying", "no", "-h"}).out, help.out);
    const ToolRun bare = Analyze({});
    EXPECT_EQ(bare.code, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, help.out);
}

TEST(AnalyzeToolTest, BestOfASideWithoutAMoveSaysSo) {
    // Bottom's only man is boxed in the corner.
    const ToolRun run = Analyze({"--fen", "W:W29:B25,22", "best", "2"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "No move\n");
}

TEST(AnalyzeToolTest, MasterPrintsItsMoveAsBestDoesWithTheDepthAndTheNodes) {
    // Two kings against one: Master finds the win, and says how deep it looked.
    const ToolRun run = Analyze({"--fen", "W:WK18,K19:BK32", "--flying", "no", "--backward", "no", "master"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    std::string value, total, move, depth, nodes, more;
    std::getline(lines, value);
    std::getline(lines, total);
    std::getline(lines, move);
    std::getline(lines, depth);
    std::getline(lines, nodes);
    EXPECT_TRUE(value.starts_with("Value: 9999")) << run.out;
    EXPECT_EQ(total, "Total Moves: 1");
    EXPECT_TRUE(move.starts_with("From: (5,")) << run.out;
    EXPECT_TRUE(depth.starts_with("Depth: ") && depth != "Depth: 0") << run.out;
    EXPECT_TRUE(nodes.starts_with("Nodes: ") && nodes != "Nodes: 0") << run.out;
    EXPECT_FALSE(std::getline(lines, more));
    EXPECT_EQ(Analyze({"--fen", "W:WK18,K19:BK32", "--flying", "no", "--backward", "no", "master"}).out,
              run.out);
    EXPECT_EQ(Analyze({"--fen", "W:W29:B25,22", "master"}).out, "No move\n");
}

TEST(AnalyzeToolTest, AWordQuotedInAnErrorIsShortAndPrintable) {
    struct Case {
        std::string word;
        std::string quoted;
    };
    const Case cases[] = {
        {"shuffle", "\"shuffle\""},
        // Valid UTF-8 stays as it is; stray bytes, control characters and broken or overlong
        // sequences are escaped one byte at a time.
        {"mov\xc3\xa9s", "\"mov\xc3\xa9s\""},
        {"m\xff\x01o\x1b[2J", "\"m\\xff\\x01o\\x1b[2J\""},
        {"\xc3(\xc0\xafx\xed\xa0\x80", "\"\\xc3(\\xc0\\xafx\\xed\\xa0\\x80\""},
        {std::string(100, 'a'), "\"" + std::string(24, 'a') + "\"..."},
    };
    for (const Case& c : cases) {
        const ToolRun run = Analyze({c.word});
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, "checkers-analyze: unknown command " + c.quoted +
                               " (moves, board, score, best DEPTH, master, perft DEPTH)\n");
    }
}

// A stream whose every write fails, as a full disk or a closed pipe makes standard output.
class FullDisk final : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(AnalyzeToolTest, AnAnswerThatCannotBeWrittenFailsWithAMessage) {
    for (const std::vector<std::string_view>& args :
         std::vector<std::vector<std::string_view>>{{"perft", "2"}, {"moves"}, {"--help"}}) {
        FullDisk disk;
        std::ostream out(&disk);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(RunAnalyze(args, in, out, err), 1);
        EXPECT_EQ(err.str(), "checkers-analyze: could not write the answer to standard output\n");
    }
}

}  // namespace
}  // namespace checkers
