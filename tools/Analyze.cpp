/*
 * Answers one command about a checkers position: its moves, its board, its score, the best moves
 * at a depth, or a perft count. The arguments are parsed in full into a Request before any work
 * starts, so bad input gives one line on the error stream, a non-zero result and no output.
 * Options come first, then the command, then a depth where the command takes one. The rules code
 * reports through the RulesLog interface, and two adaptors of the same kind send its results to
 * one stream and its diagnostics to the other.
 */
#include "Analyze.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Fen.h"
#include "rules/RulesLog.h"
#include "rules/Search.h"
#include "rules/TileGridView.h"

namespace checkers {

namespace {

constexpr int kBadInput = 2;
// The error messages spell out "0 to 12" themselves, so they must change along with this limit.
constexpr std::int32_t kMaxDepth = 12;

// Writes each line to a stream as it comes; a text that already ends its line (the board dump)
// gets no second line break.
class StreamLog final : public RulesLog {
  public:
    explicit StreamLog(std::ostream& stream) : stream_(stream) {}

  private:
    // The level is dropped. The empty test has to come first, since back() on an empty view is
    // undefined; an empty text still gives a blank line.
    void DoWrite(Level, std::string_view text) override {
        stream_ << text;
        if (text.empty() || text.back() != '\n') {
            stream_ << '\n';
        }
    }
    std::ostream& stream_;
};

// The command is a view into the caller's arguments, so a Request must not outlive them. The depth
// stays 0 for commands that take none.
struct Request {
    Position position = StartPosition();
    RuleSettings rules;
    std::string_view command;
    std::int32_t depth = 0;
};

std::optional<RuleSettings::Switch> ParseSwitch(std::string_view word) {
    if (word == "yes") {
        return RuleSettings::Switch::Yes;
    }
    if (word == "no") {
        return RuleSettings::Switch::No;
    }
    return std::nullopt;
}

// Both the list of known commands and the parser ask here, so a command that needs a depth is
// named once.
bool TakesDepth(std::string_view command) {
    return command == "best" || command == "perft";
}

bool KnownCommand(std::string_view command) {
    return command == "moves" || command == "board" || command == "score" || TakesDepth(command);
}

// Fills request from args, or says in error what is wrong with them.
bool ParseArgs(std::span<const std::string_view> args, Request& request, std::string& error) {
    // One index walks all the arguments. With "--fen start best 4" the option takes 0 and 1, the
    // command is 2, the depth is 3, and n ends at 4, the size, so nothing is left over.
    std::size_t n = 0;
    for (; n < args.size() && args[n].starts_with("--"); ++n) {
        const std::string_view option = args[n];
        if (option != "--fen" && option != "--backward" && option != "--flying") {
            error = "unknown option " + std::string(option);
            return false;
        }
        if (n + 1 >= args.size()) {
            error = std::string(option) + " needs a value";
            return false;
        }
        const std::string_view value = args[++n];
        if (option == "--fen") {
            if (value == "start") {
                // Not redundant with the default: an earlier --fen may have set another position,
                // and the last one given wins.
                request.position = StartPosition();
                continue;
            }
            std::string why;
            const std::optional<Position> position = ParseFen(value, why);
            if (!position) {
                error = "bad position: " + why;
                return false;
            }
            request.position = *position;
            continue;
        }
        // Only the two yes/no options get this far, which is why the assignment below tests for
        // just one of them.
        const std::optional<RuleSettings::Switch> on = ParseSwitch(value);
        if (!on) {
            error = std::string(option) + " takes yes or no, not " + std::string(value);
            return false;
        }
        (option == "--backward" ? request.rules._CanKillBackwards : request.rules._CanKingMoveMultipleTiles) =
            *on;
    }
    if (n >= args.size()) {
        error = "no command given (moves, board, score, best DEPTH, perft DEPTH)";
        return false;
    }
    request.command = args[n++];
    if (!KnownCommand(request.command)) {
        error = "unknown command " + std::string(request.command) +
                " (moves, board, score, best DEPTH, perft DEPTH)";
        return false;
    }
    if (TakesDepth(request.command)) {
        if (n >= args.size()) {
            error = std::string(request.command) + " needs a depth from 0 to 12";
            return false;
        }
        const std::string_view word = args[n++];
        // Wider than the depth needs, so that 5000000000 still parses and is reported as outside
        // the range. The end check below turns down words such as "4x", where only the front is a
        // number.
        std::int64_t depth = 0;
        const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), depth);
        if (failure != std::errc() || end != word.data() + word.size()) {
            error = "depth " + std::string(word) + " is not a number from 0 to 12";
            return false;
        }
        if (depth < 0 || depth > kMaxDepth) {
            error = "depth " + std::string(word) + " is outside 0 to 12";
            return false;
        }
        request.depth = static_cast<std::int32_t>(depth);
    }
    if (n < args.size()) {
        error = "unexpected " + std::string(args[n]) + " after the command";
        return false;
    }
    return true;
}

// The message about bad input is one line, even when a word it quotes holds a line break or
// another control character.
std::string OneLine(std::string text) {
    for (char& c : text) {
        // Without the cast, bytes above 0x7f would be negative where char is signed, and accented
        // letters would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return text;
}

}  // namespace

int RunAnalyze(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    Request request;
    std::string error;
    if (!ParseArgs(args, request, error)) {
        err << "checkers-analyze: " << OneLine(error) << '\n';
        return kBadInput;
    }
    StreamLog diagnostics(err);
    StreamLog results(out);
    const BoardGrid& grid = request.position.grid;
    const Side side = request.position.toMove;
    RuleSettings rules = request.rules;
    rules.depth = request.depth;

    if (request.command == "moves") {
        BoardTemplate::DebugMoves(BoardTemplate::EvalMoves(grid, side, rules, diagnostics), results);
    } else if (request.command == "board") {
        BoardTemplate::DebugBoard(grid, results);
    } else if (request.command == "score") {
        out << BoardTemplate::BoardScore(grid, side, rules) << '\n';
    } else if (request.command == "best") {
        const BoardTemplate::BestMoves best =
            BoardTemplate::CollectBestMoves(side, GridTileView(grid), rules, diagnostics);
        out << "Value: " << best.value << '\n';
        BoardTemplate::DebugMoves(best.moves, results);
    } else {
        Searcher searcher(rules);
        // Only perft can reach this branch, because the parser lets through five commands and four
        // are handled above. A new command needs a branch of its own before this one.
        out << searcher.Perft(side, grid, request.depth) << '\n';
    }
    return 0;
}

}  // namespace checkers
