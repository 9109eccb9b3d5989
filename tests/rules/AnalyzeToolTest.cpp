#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Analyze.h"
#include "RulesTestSupport.h"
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

ToolRun Analyze(std::vector<std::string_view> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunAnalyze(args, out, err);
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
    EXPECT_EQ(kings.err, "chiauaua\n" + kings.out);
    EXPECT_EQ(Analyze({"--flying", "no", "--fen", "W:WK29,22:B1", "moves"}).err, "");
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
        {},
        {"--fen", "W:W21:B21", "moves"},
        {"--fen", "W:W33:B1", "moves"},
        {"--fen", "W;W1:B2", "moves"},
        {"--fen"},
        {"--backward", "maybe", "moves"},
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

}  // namespace
}  // namespace checkers
