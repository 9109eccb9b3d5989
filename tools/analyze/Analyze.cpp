/*
 * Answers a question about one checkers position, or plays through one game of a game file, and
 * reports success or failure as an exit code. RunAnalyze first has ParseArgs turn the words into a
 * Request, which settles everything the later steps need; then Answer runs a command on the
 * position, or AnswerGame reads, splits and plays the file. The Request holds views into the
 * argument words, so those words must stay alive until the answer is written. Helpers that can
 * fail return an empty result or false and leave the reason in an error string, which their caller
 * prints. The output stream is flushed and checked last, since the exit code depends on it.
 */
#include "analyze/Analyze.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Echo.h"
#include "rules/Fen.h"
#include "rules/MasterSearch.h"
#include "rules/MatchHistory.h"
#include "rules/PackedMoves.h"
#include "rules/Pdn.h"
#include "rules/Perft.h"
#include "rules/RulesLog.h"
#include "rules/TileGridView.h"
#include "rules/Variants.h"

namespace checkers {

namespace {

constexpr int kWriteFailed = 1;
constexpr int kBadInput = 2;
// Deepest DEPTH that ParseArgs lets through for best and perft; the master command does not use
// it.
constexpr std::int32_t kMaxDepth = 12;

// Writes each line to a stream as it comes; a text that already ends its line (the board dump)
// gets no second line break.
class StreamLog final : public RulesLog {
  public:
    // Keeps a reference to the stream, so the stream must outlive the log.
    explicit StreamLog(std::ostream& stream) : stream_(stream) {}

  private:
    // The level is ignored, so lines of different levels look alike. The empty test must come
    // before back(), which is undefined on an empty text; an empty text gives a blank line.
    void DoWrite(Level, std::string_view text) override {
        stream_ << text;
        if (text.empty() || text.back() != '\n') {
            stream_ << '\n';
        }
    }
    std::ostream& stream_;
};

// What the command line asked for, with defaults that stand when an option is absent. The string
// views point into the argument words and are not copies.
struct Request {
    Position position = StartPosition();
    // The match's positions before this one, oldest first, each with its side to move.
    std::vector<Position> earlier;
    RuleSettings rules;
    std::string_view command;
    std::int32_t depth = 0;
    bool log = false;
    bool help = false;
    // A game file to play through instead of a command on one position; "-" is standard input.
    std::optional<std::string_view> pdn;
    // Counted from 1 as the user types it; AnswerGame subtracts one to index the list.
    std::int64_t game = 1;
    // An option that only a position on the command line takes (--fen, --backward, --flying), or --game.
    std::string_view positionOption;
    // Needed because game is 1 by default, so its value cannot tell whether --game was typed;
    // ParseArgs refuses --game without --pdn.
    bool gameGiven = false;
    // Tells a typed --rules from the default variant: AnswerGame passes a variant on to PlayPdn
    // only when this is set.
    bool rulesGiven = false;
};

// "0 to 12": the depths a command takes.
std::string DepthRange() {
    return "0 to " + std::to_string(kMaxDepth);
}

// The depths in the text below are DepthRange().
static_assert(kMaxDepth == 12);
constexpr std::string_view kUsage =
    "usage: checkers-analyze [OPTION]... COMMAND\n"
    "       checkers-analyze --pdn FILE [--game N]\n"
    "The computer player's rules on one position, or a game file checked move by move.\n"
    "\n"
    "Commands:\n"
    "  moves          the moves of the side to move, in the order the computer lists them\n"
    "  board          the position as rows of square values (x unplayable, 0 empty,\n"
    "                 1 W man, 2 B man, 3 W king, 4 B king)\n"
    "  score          the static score of the position for the side to move\n"
    "  best DEPTH     the best value for the side to move and every move that reaches it,\n"
    "                 searched DEPTH plies beyond the move (0 to 12)\n"
    "  master         the move the Master level plays, in the form of best, then the\n"
    "                 depth its search reached and the positions it visited\n"
    "  perft DEPTH    the number of lines of play DEPTH plies deep (0 to 12); a capture\n"
    "                 chain is one ply, a side left without a move ends its line with none\n"
    "\n"
    "Options:\n"
    "  --fen FEN          the position (default: start)\n"
    "  --earlier FEN      a position the match stood in before, given once for each in\n"
    "                     their order, oldest first: best and master then score as a draw\n"
    "                     (0) a move that makes a position stand for the third time or\n"
    "                     makes the 80th turn in a row without a capture or a man's move\n"
    "  --backward yes|no  men capture backwards too (default: yes)\n"
    "  --flying yes|no    kings move and capture over any distance (default: yes)\n"
    "  --rules NAME       play by a federation's rules instead of the two switches: english,\n"
    "                     pool, russian, brazilian, spanish, portuguese, italian or czech\n"
    "                     (custom, the default, is the switches); a whole capture sequence\n"
    "                     is then one move, its line naming each square it lands on\n"
    "  --log              write the rules' diagnostic lines to stderr\n"
    "  --pdn FILE         play the game in FILE (- for standard input) and print where it\n"
    "                     ends, or error: move N: and why for its first bad move; with\n"
    "                     --rules, a game without a GameType is played by those rules\n"
    "  --game N           the Nth game of the file (default: 1)\n"
    "  --help             this text\n"
    "\n"
    "FEN: the side to move (W or B), then each side's squares after its letter, K before a\n"
    "king, a range as 5-8: the start is W:W21-32:B1-12. W is Bottom, which starts on squares\n"
    "21 to 32 and crowns on row 1; B is Top, which starts on squares 1 to 12 and crowns on\n"
    "row 8. Squares are numbered 1 to 32 along the rows from the top edge, four a row.\n"
    "\n"
    "A game file is PDN: tags, then the moves (11-15, 15x24, 11x18x25). Without a FEN tag\n"
    "a game starts from the start with B to move; without a Rules tag it is English\n"
    "checkers (capture mandatory, men capture forwards only, kings one square at a time)\n"
    "unless its GameType names another game: 22 Italian, 23 Pool, 24 Spanish, 25 Russian,\n"
    "26 Brazilian, 28 Portuguese, 29 Czech, each with its own square names (a1 to h8 for\n"
    "Russian, Brazilian and Czech).\n"
    "\n"
    "Move lines read From: (row,column) To: (row,column), rows and columns 1 to 8 from the\n"
    "top left corner.\n"
    "\n"
    "Exit status: 0 done, 1 the answer could not be written, 2 bad input.\n";

// Matches the exact lower-case words; anything else, such as "Yes" or an empty word, gives nothing
// and ParseArgs reports it.
std::optional<RuleSettings::Switch> ParseSwitch(std::string_view word) {
    if (word == "yes") {
        return RuleSettings::Switch::Yes;
    }
    if (word == "no") {
        return RuleSettings::Switch::No;
    }
    return std::nullopt;
}

bool TakesDepth(std::string_view command) {
    return command == "best" || command == "perft";
}

// Each name accepted here needs its own branch in Answer, whose final else runs perft for whatever
// is left.
bool KnownCommand(std::string_view command) {
    return command == "moves" || command == "board" || command == "score" || command == "master" ||
           TakesDepth(command);
}

// Fills request from args, or says in error what is wrong with them.
bool ParseArgs(std::span<const std::string_view> args, Request& request, std::string& error) {
    std::size_t n = 0;
    // Options end at the first word that does not start with "-", which becomes the command. An
    // option typed after it is refused: "score --log" ends in an unexpected word.
    for (; n < args.size() && args[n].starts_with("-"); ++n) {
        const std::string_view option = args[n];
        if (option == "--help" || option == "-h") {
            // Returns at once, so the words after --help are not checked; a mistake before it is
            // still reported.
            request.help = true;
            return true;
        }
        if (option == "--log") {
            request.log = true;
            continue;
        }
        // The name is checked before the value, so a mistyped option at the end of the line is
        // called unknown instead of being told it needs a value.
        if (option != "--fen" && option != "--earlier" && option != "--backward" && option != "--flying" &&
            option != "--rules" && option != "--pdn" && option != "--game") {
            error = "unknown option " + Quoted(option) + " (see --help)";
            return false;
        }
        if (n + 1 >= args.size()) {
            error = std::string(option) + " needs a value";
            return false;
        }
        // Steps over the value here, so the loop does not take it for an option; this is what lets
        // "--pdn -" name standard input.
        const std::string_view value = args[++n];
        if (option == "--pdn") {
            request.pdn = value;
            continue;
        }
        if (option == "--rules") {
            const std::optional<Variant> variant = VariantOfWord(value);
            if (!variant) {
                error =
                    "--rules takes custom, english, pool, russian, brazilian, spanish, portuguese, "
                    "italian or czech, not " +
                    Quoted(value);
                return false;
            }
            request.rules.variant = *variant;
            request.rulesGiven = true;
            continue;
        }
        // --pdn and --rules have already gone on to the next word, so this notes --fen, --earlier,
        // --backward and --flying. Only the last one is kept, which is enough to name an offender
        // if --pdn is given too.
        if (option != "--game") {
            request.positionOption = option;
        }
        if (option == "--game") {
            request.gameGiven = true;
            const auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), request.game);
            // The whole word must be the number: "2x" stops before its end, an empty word or "+2"
            // does not parse, and a number too large for 64 bits sets the failure code.
            if (failure != std::errc() || end != value.data() + value.size() || request.game < 1) {
                error = "--game takes a game number from 1, not " + Quoted(value);
                return false;
            }
            continue;
        }
        if (option == "--fen" || option == "--earlier") {
            // Starts from the standard position so that the word "start" needs no parsing; any
            // other value replaces it, with nothing when ParseFen fails.
            std::optional<Position> position = StartPosition();
            std::string why;
            if (value != "start") {
                position = ParseFen(value, why);
            }
            // The grid is looked at only when there is a position, and why holds the reason from
            // whichever check failed.
            if (!position || !ReachableInPlay(position->grid, why)) {
                error = "bad position: " + why;
                return false;
            }
            // A repeated --fen replaces the one before, while --earlier adds to the list, so the
            // order on the command line becomes the order of the match.
            if (option == "--fen") {
                request.position = *position;
            } else {
                request.earlier.push_back(*position);
            }
            continue;
        }
        // Only --backward and --flying get this far, so one yes or no parse serves both and the
        // option name picks which setting to write.
        const std::optional<RuleSettings::Switch> on = ParseSwitch(value);
        if (!on) {
            error = std::string(option) + " takes yes or no, not " + Quoted(value);
            return false;
        }
        (option == "--backward" ? request.rules._CanKillBackwards : request.rules._CanKingMoveMultipleTiles) =
            *on;
    }
    // Conflicts are checked after the loop, when all options are known, so "--fen X --pdn F" and
    // "--pdn F --fen X" are refused alike.
    if (request.pdn) {
        if (n < args.size()) {
            error = "unexpected " + Quoted(args[n]) + ": --pdn takes no command";
            return false;
        }
        if (!request.positionOption.empty()) {
            error = std::string(request.positionOption) +
                    " does not go with --pdn: a game file gives its own start and rules";
            return false;
        }
        return true;
    }
    if (request.gameGiven) {
        error = "--game picks a game of a file named by --pdn";
        return false;
    }
    if (n >= args.size()) {
        error = "no command given (moves, board, score, best DEPTH, master, perft DEPTH; see --help)";
        return false;
    }
    request.command = args[n++];
    if (!KnownCommand(request.command)) {
        error = "unknown command " + Quoted(request.command) +
                " (moves, board, score, best DEPTH, master, perft DEPTH)";
        return false;
    }
    if (TakesDepth(request.command)) {
        if (n >= args.size()) {
            error = std::string(request.command) + " needs a depth from " + DepthRange();
            return false;
        }
        const std::string_view word = args[n++];
        // Parsed into 64 bits so that a depth like 5000000000 is still read as a number and
        // reported as outside the range. "best -1" gets here too, since the option loop stopped at
        // "best", and is refused by the same range check.
        std::int64_t depth = 0;
        const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), depth);
        if (failure != std::errc() || end != word.data() + word.size()) {
            error = "depth " + Quoted(word) + " is not a number from " + DepthRange();
            return false;
        }
        if (depth < 0 || depth > kMaxDepth) {
            error = "depth " + Quoted(word) + " is outside " + DepthRange();
            return false;
        }
        // The range check above has limited the value to 0 to 12, so narrowing to 32 bits loses
        // nothing.
        request.depth = static_cast<std::int32_t>(depth);
    }
    // Catches a second depth, as in "perft 3 4", and a depth given to a command that takes none,
    // as in "moves 3".
    if (n < args.size()) {
        error = "unexpected " + Quoted(args[n]) + " after the command";
        return false;
    }
    return true;
}

// The match the earlier positions and the position make, when earlier ones are given.
std::optional<MatchHistory> MatchOf(const Request& request) {
    // Stays empty without --earlier, and the searches then get a null history.
    std::optional<MatchHistory> match;
    if (!request.earlier.empty()) {
        match.emplace(request.earlier.front().grid, request.earlier.front().toMove, request.rules.variant);
        // Starts at 1 because the first earlier position opened the match. With earlier positions
        // A and B and position P, the match is opened with A, then records B, then P, so the
        // position being searched is the latest one.
        for (std::size_t n = 1; n < request.earlier.size(); ++n) {
            match->Record(request.earlier[n].grid, request.earlier[n].toMove);
        }
        match->Record(request.position.grid, request.position.toMove);
    }
    return match;
}

// A whole move of a named variant in the form of a move line, with each square it lands on:
// From: (6,3) To: (4,5) To: (2,3) isKing:False.
void WriteRoute(std::ostream& out, const Movement& move, const std::vector<Square>& route) {
    out << "From: (" << move._fromI << "," << move._fromJ << ")";
    for (const Square& landing : route) {
        out << " To: (" << landing.i << "," << landing.j << ")";
    }
    out << " isKing:" << (move._isKing ? "True" : "False") << '\n';
}

// The two lists run in parallel: route n belongs to move n. The loop stops at the shorter list,
// while the total printed first counts the moves.
void WriteRoutes(std::ostream& out, const std::vector<Movement>& moves,
                 const std::vector<std::vector<Square>>& routes) {
    out << "Total Moves: " << moves.size() << '\n';
    for (std::size_t n = 0; n < moves.size() && n < routes.size(); ++n) {
        WriteRoute(out, moves[n], routes[n]);
    }
}

// The moves of side under a named variant, with their routes.
void WriteWholeMoves(std::ostream& out, const BoardGrid& grid, Side side, const RuleSettings& rules) {
    const PackedBoard board = PackedBoard::FromGrid(grid);
    std::vector<Movement> moves;
    std::vector<std::vector<Square>> routes;
    for (const RoutedMove& routed : RoutedMoves(board, side, rules)) {
        using namespace squares;
        const PackedMove move = routed.move;
        // The king flag is read from the board before the move, at the square the piece leaves, so
        // a man that is crowned by this move still prints isKing:False.
        moves.emplace_back(RowOf(move.from), ColumnOf(move.from), RowOf(move.to), ColumnOf(move.to),
                           (board.kings & Only(move.from)) != 0);
        // Adds an empty route for the move just stored, keeping both lists in step; the loop below
        // fills it with the landing squares in order.
        routes.emplace_back();
        for (const std::uint8_t landing : routed.landings) {
            routes.back().push_back({RowOf(landing), ColumnOf(landing)});
        }
    }
    WriteRoutes(out, moves, routes);
}

// Writes the answer to request on out, the rules' diagnostic lines on diagnostics.
void Answer(const Request& request, std::ostream& out, RulesLog& diagnostics) {
    StreamLog results(out);
    const BoardGrid& grid = request.position.grid;
    const Side side = request.position.toMove;
    // A copy, because the request is const and the search depth has to be set in the settings that
    // the search reads.
    RuleSettings rules = request.rules;
    rules.depth = request.depth;

    // Must be tested before the plain "moves" branch, which would otherwise also take named
    // variants and list their moves without routes.
    if (request.command == "moves" && rules.Named()) {
        WriteWholeMoves(out, grid, side, rules);
    } else if (request.command == "moves") {
        BoardTemplate::DebugMoves(BoardTemplate::EvalMoves(grid, side, rules, diagnostics), results);
    } else if (request.command == "board") {
        BoardTemplate::DebugBoard(grid, results);
    } else if (request.command == "score") {
        out << BoardTemplate::BoardScore(grid, side, rules) << '\n';
    } else if (request.command == "best") {
        // The match is a local that lives until the branch ends, because the search gets only a
        // pointer to it, null when there is no history.
        const std::optional<MatchHistory> match = MatchOf(request);
        const BoardTemplate::BestMoves best = BoardTemplate::CollectBestMoves(
            side, GridTileView(grid), rules, diagnostics, std::nullopt, match ? &*match : nullptr);
        // A side without a move is an ordinary answer: "No move" replaces the value and the list,
        // and the exit code is still 0.
        if (best.moves.empty()) {
            out << "No move\n";
            return;
        }
        out << "Value: " << best.value << '\n';
        if (rules.Named()) {
            WriteRoutes(out, best.moves, best.routes);
        } else {
            BoardTemplate::DebugMoves(best.moves, results);
        }
    } else if (request.command == "master") {
        // Replaces the depth copied from the request, which is 0 here because master takes no
        // DEPTH.
        rules.depth = RuleSettings::kMasterLevel;
        const std::optional<MatchHistory> match = MatchOf(request);
        const MasterAnswer answer = MasterMove(side, grid, rules, std::nullopt, match ? &*match : nullptr);
        if (!answer.found) {
            out << "No move\n";
            return;
        }
        out << "Value: " << answer.value << '\n';
        if (rules.Named()) {
            // Wraps the single move and its route in one-element lists, so the output has the same
            // form as best, including "Total Moves: 1".
            WriteRoutes(out, {answer.move}, {answer.route});
        } else {
            BoardTemplate::DebugMoves({answer.move}, results);
        }
        out << "Depth: " << answer.depth << '\n' << "Nodes: " << answer.nodes << '\n';
    } else {
        // Reached by perft alone, because ParseArgs refuses unknown commands. The depth is passed
        // as its own argument here.
        out << Perft(side, grid, request.depth, rules) << '\n';
    }
}

// The whole game file, or nothing with the reason in error.
std::optional<std::string> ReadGameFile(std::string_view name, std::istream& in, std::string& error) {
    // 16 << 20 is 16 times 1048576, or 16777216 bytes; a file of exactly that size is still
    // accepted.
    constexpr std::size_t kMostBytes = 16 << 20;
    // Declared outside the branch that opens it, because source may point to it until the end of
    // the function.
    std::ifstream file;
    std::istream* source = &in;
    if (name != "-") {
        // Binary mode keeps the bytes as they are in the file, without line-end translation on
        // platforms that do it.
        file.open(std::string(name), std::ios::binary);
        if (!file) {
            error = "cannot open " + Quoted(name);
            return std::nullopt;
        }
        source = &file;
    }
    std::string text;
    char chunk[4096];
    // The last, short read sets the fail state yet still delivers bytes, so gcount decides too.
    // For 5000 bytes the first read gives 4096, the second fails with 904 to append, and the third
    // gives 0 and ends the loop.
    while (source->read(chunk, sizeof chunk) || source->gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(source->gcount()));
        // Checked after each chunk, so endless input is given up at most one chunk past the limit
        // and not read to its end.
        if (text.size() > kMostBytes) {
            error = Quoted(name) + " is larger than 16 MiB";
            return std::nullopt;
        }
    }
    // Only bad() tells a read error here: reaching the end normally also sets the fail state, so
    // testing that would refuse good files.
    if (source->bad()) {
        error = "cannot read " + Quoted(name);
        return std::nullopt;
    }
    return text;
}

// Plays the chosen game of the file; its end goes to out, a bad move to err. The exit code.
int AnswerGame(const Request& request, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<std::string> text = ReadGameFile(*request.pdn, in, error);
    // Stays empty when either reading or splitting fails, so one check below handles both, with
    // error holding the reason from the step that failed.
    std::optional<std::vector<PdnGame>> games;
    if (text) {
        games = SplitPdn(*text, error);
    }
    if (!games) {
        err << "checkers-analyze: " << error << '\n';
        return kBadInput;
    }
    // ParseArgs lets through only numbers from 1, so the conversion to unsigned keeps the value. A
    // file with no games is caught here too, before the list is indexed.
    if (games->size() < static_cast<std::uint64_t>(request.game)) {
        err << "checkers-analyze: " << Quoted(*request.pdn) << " holds " << games->size()
            << (games->size() == 1 ? " game" : " games") << ", so no game " << request.game << '\n';
        return kBadInput;
    }
    // Game 1 is index 0 of the list. Without --rules no variant is passed, so the default one in
    // the request does not count as a choice.
    const PlayedGame played =
        PlayPdn((*games)[static_cast<std::size_t>(request.game - 1)],
                request.rulesGiven ? std::optional<Variant>(request.rules.variant) : std::nullopt);
    // Tested before anything is written, so a game with a bad move leaves out empty. This line
    // starts with "error:" and not with the program's name, unlike the other messages.
    if (!played.error.empty()) {
        err << "error: " << played.error << '\n';
        return kBadInput;
    }
    StreamLog results(out);
    out << FormatFen(played.end.grid, played.end.toMove) << '\n';
    BoardTemplate::DebugBoard(played.end.grid, results);
    return 0;
}

}  // namespace

// Checks run from the cheapest on: no words at all, then the words themselves, then the work.
// Failures return before the final flush, with their message already on err.
int RunAnalyze(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    Request request;
    std::string error;
    if (args.empty()) {
        err << kUsage;
        return kBadInput;
    }
    if (!ParseArgs(args, request, error)) {
        err << "checkers-analyze: " << error << '\n';
        return kBadInput;
    }
    // Help comes first, so "--pdn FILE --help" prints the usage without opening the file.
    if (request.help) {
        out << kUsage;
    } else if (request.pdn) {
        if (const int code = AnswerGame(request, in, out, err); code != 0) {
            return code;
        }
    } else {
        // Both logs are built and one is chosen by reference; the cast gives the two different
        // types their common base, which the conditional needs.
        StreamLog toStderr(err);
        NullRulesLog quiet;
        Answer(request, out, request.log ? static_cast<RulesLog&>(toStderr) : quiet);
    }
    // Flushing comes before the test because a buffered stream may report a failed write, such as
    // a full disk, only once its buffer is sent on. Without it such a run could still return 0.
    out.flush();
    if (!out) {
        err << "checkers-analyze: could not write the answer to standard output\n";
        return kWriteFailed;
    }
    return 0;
}

}  // namespace checkers
