// The Master level measured: its answer times, its games against Hard, and its play in won
// endings. Run a Release build:
//   checkers-master-bench --times      answer time, median and worst, over the bench positions
//                                      and the worst cases, with the depth reached
//   checkers-master-bench --match      Master against Hard from 40 balanced openings, each played
//                                      with both colours, under the rules of a fresh installation
//   checkers-master-bench --endings    won endings of at most five pieces under every setting of
//                                      the two rule switches, each played out against Master
//   --games N, --per-kind N            fewer games or endings, for a quick look
//   --nodes N                          another budget of positions for Master
// Games are played by the match's draw rules: a draw at the third repetition of a position or
// after 80 turns in a row without a capture or a man's move, and at 200 turns in any case.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchPositions.h"
#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/Fen.h"
#include "rules/MasterSearch.h"
#include "rules/MatchHistory.h"
#include "rules/MoveRules.h"
#include "rules/PackedMoves.h"
#include "rules/RulesLog.h"
#include "rules/TileGridView.h"

namespace {

using namespace checkers;
using Clock = std::chrono::steady_clock;

// A turn here is one side's whole move, capture chain included, so the cap comes to 100 turns for
// each side.
constexpr int kTurnCap = 200;

// Depth is either a plain search depth, such as the 4 used for Hard, or kMasterLevel. Settings not
// named here keep their RuleSettings defaults.
RuleSettings RulesOf(bool backwards, bool flying, std::int32_t depth) {
    RuleSettings rules;
    rules._CanKillBackwards = backwards ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules._CanKingMoveMultipleTiles = flying ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules.depth = depth;
    return rules;
}

// Zero stands for no --nodes given and leaves the default budget of MasterLimits in force.
MasterLimits Limits(std::uint64_t nodes) {
    MasterLimits limits;
    if (nodes != 0) {
        limits.nodes = nodes;
    }
    return limits;
}

// --- Answer times ----------------------------------------------------------------------------------------

int RunTimes(std::uint64_t budget) {
    struct Sample {
        const char* name;
        double ms;
        std::int32_t depth;
        std::uint64_t nodes;
    };
    // Both result lists are filled through this one lambda. Each position is searched on its own,
    // with no chain under way and no match history.
    const auto measure = [&](const bench::BenchPosition& at, std::vector<Sample>& into) {
        std::string error;
        // The table's FEN has to parse, because the result is dereferenced directly.
        const Position position = *ParseFen(at.fen, error);
        const RuleSettings rules = RulesOf(at.backwards, at.flying, RuleSettings::kMasterLevel);
        // The clock starts after parsing and rule setup, so only the search itself is timed.
        const auto start = Clock::now();
        const MasterAnswer answer =
            MasterMove(position.toMove, position.grid, rules, std::nullopt, {}, nullptr, Limits(budget));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        into.push_back({at.name, ms, answer.depth, answer.nodes});
        std::printf("%-18s %3s %3s %9.1f ms  depth %2d  %9llu nodes\n", at.name, at.backwards ? "yes" : "no",
                    at.flying ? "yes" : "no", ms, answer.depth,
                    static_cast<unsigned long long>(answer.nodes));
    };
    // Takes the samples by value, so sorting leaves the caller's list in table order. The list
    // must not be empty, since back() and the middle element are read.
    const auto summary = [](const char* set, std::vector<Sample> samples) {
        std::sort(samples.begin(), samples.end(),
                  [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
        const Sample& worst = samples.back();
        // The element at size / 2 is the true middle of an odd count and the upper of the two
        // middle ones of an even count: with six samples it is index 3, the fourth fastest.
        std::printf("%s: median %.1f ms, worst %.1f ms (%s)\n\n", set, samples[samples.size() / 2].ms,
                    worst.ms, worst.name);
    };
    std::vector<Sample> everyday;
    std::vector<Sample> worst;
    std::printf("Master's answer, bench positions\n");
    for (const bench::BenchPosition& at : bench::kEveryday) {
        measure(at, everyday);
    }
    summary("bench positions", everyday);
    std::printf("Master's answer, worst cases\n");
    for (const bench::BenchPosition& at : bench::kWorstCases) {
        measure(at, worst);
    }
    summary("worst cases", worst);
    return 0;
}

// --- Games -----------------------------------------------------------------------------------------------

enum class Player { kMaster, kHard };
// Wins are named by board side and not by player, so a caller has to know which side Master held
// to tell who won.
enum class Result { kBottomWins, kTopWins, kDraw };

// The turns field counts turns completed before the end, so a side found without a move on loop
// turn 12 gives 12. The why field points at string literals, which lets the struct be copied
// freely between threads.
struct GameEnd {
    Result result = Result::kDraw;
    int turns = 0;
    int quietAtEnd = 0;
    const char* why = "";
};

// One turn of player for side: every move of a capture chain, as the search's chain rule has it.
// Both players know the match so far, as in a match. Returns false when side has no move.
bool PlayTurn(Player player, BoardGrid& grid, Side side, const RuleSettings& base, const MatchHistory& match,
              std::uint64_t seed, std::uint64_t budget) {
    NullRulesLog log;
    // Empty for the first move of the turn. After a capture that goes on it holds the landing
    // square, and the next search is told to continue from there.
    std::optional<Square> chain;
    for (;;) {
        Movement move;
        if (player == Player::kMaster) {
            // Only the depth differs between the players, so it is set on a copy and base stays as
            // the caller gave it.
            RuleSettings rules = base;
            rules.depth = RuleSettings::kMasterLevel;
            const MasterAnswer answer = MasterMove(side, grid, rules, chain, &match, nullptr, Limits(budget));
            if (!answer.found) {
                // Finding no move means two different things. On the first move the side is stuck
                // and has lost, so this is false; in the middle of a chain the side has already
                // moved, so the turn simply ends and this is true.
                return chain.has_value();
            }
            move = answer.move;
        } else {
            RuleSettings rules = base;
            rules.depth = 4;
            const GridTileView view(grid);
            // Hard returns all its best moves, and one of them is drawn below. Master returns a
            // single move, so the seed has no effect on its turns.
            const BoardTemplate::BestMoves best =
                BoardTemplate::CollectBestMoves(side, view, rules, log, chain, &match);
            if (best.moves.empty()) {
                return chain.has_value();
            }
            // The generator is rebuilt from the seed for each move, so the same seed and board
            // give the same choice and a game can be repeated.
            MoveDraw draw(seed);
            move = best.moves[draw.Index(best.moves.size())];
        }
        // Has to be asked before ApplyMove, while the board still shows the position the move is
        // made from. SameSideMovesAgain then needs this answer together with the board after the
        // move.
        const bool captured = move.IsKill(grid, side);
        BoardTemplate::ApplyMove(grid, move, side);
        if (!SameSideMovesAgain(move, captured, grid, side, base)) {
            return true;
        }
        chain = Square{move._toI, move._toJ};
        // Steps the seed so the next move of the chain does not repeat this one's draw. The
        // unsigned product wraps modulo 2^64, and the added 1 keeps a seed of 0 from staying at 0.
        seed = seed * 6364136223846793005ULL + 1;
    }
}

GameEnd PlayGame(BoardGrid grid, Side toMove, Player bottom, Player top, const RuleSettings& rules,
                 std::uint64_t seed, std::uint64_t budget, bool show = false) {
    // The history is built from the starting position and its side to move, before any turn is
    // recorded.
    MatchHistory match(grid, toMove, rules.variant);
    for (int turn = 0; turn < kTurnCap; ++turn) {
        const int quiet = match.Current().quietTurns;
        // Draws are looked for before the side moves, so a draw reached by the previous turn ends
        // the game even if the side now to move has no move left.
        switch (match.DrawReached()) {
            case MatchHistory::Draw::Repetition:
                return {Result::kDraw, turn, quiet, "repetition"};
            case MatchHistory::Draw::QuietTurns:
                return {Result::kDraw, turn, quiet, "quiet turns"};
            case MatchHistory::Draw::Ending:
                return {Result::kDraw, turn, quiet, "ending not won in time"};
            case MatchHistory::Draw::None:
                break;
        }
        // The players are fixed to board sides for the whole game; toMove alone decides who is
        // asked.
        const Player player = toMove == Side::PlayerBottom ? bottom : top;
        // Adding the turn number gives each turn its own starting seed.
        if (!PlayTurn(player, grid, toMove, rules, match, seed + static_cast<std::uint64_t>(turn), budget)) {
            // A side that cannot move loses, whether it has pieces left or not.
            return {toMove == Side::PlayerBottom ? Result::kTopWins : Result::kBottomWins, turn, quiet,
                    "no move"};
        }
        // The side is switched before recording, because the history takes the position together
        // with the side that moves next.
        toMove = BoardTemplate::Opposite(toMove);
        match.Record(grid, toMove);
        if (show) {
            std::printf("%3d %s  quiet %d\n", turn, FormatFen(grid, toMove).c_str(),
                        match.Current().quietTurns);
        }
    }
    // The history is not asked again after the last turn, so a repetition completed on that very
    // turn is reported as the turn cap. The result is a draw either way.
    return {Result::kDraw, kTurnCap, match.Current().quietTurns, "turn cap"};
}

// Runs count jobs on every core.
template <class F>
void Parallel(int count, F&& job) {
    // Shared by all workers. Each next++ hands out one index exactly once, so a slow job holds up
    // only its own worker while the others take the rest.
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown, and at least one worker is
    // needed for the jobs to run.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < cores; ++w) {
        // Capturing by reference works because every worker is joined before this function
        // returns. Jobs run at the same time, so a job may write only to its own slot or under a
        // lock, and an exception leaving a job would end the program.
        workers.emplace_back([&] {
            for (int k = next++; k < count; k = next++) {
                job(k);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

// Three-move openings judged close to even, in a fixed order: every sequence of three turns from
// the start, kept when a search of six plies finds it within a quarter of a man, spread over the
// list.
std::vector<std::pair<BoardGrid, std::string>> BalancedOpenings(const RuleSettings& rules, int wanted) {
    std::vector<std::pair<BoardGrid, std::string>> all;
    NullRulesLog log;
    const Position start = StartPosition();
    const auto movesOf = [&](const BoardGrid& grid, Side side) {
        return BoardTemplate::EvalMoves(grid, side, rules, log);
    };
    // Row and column digits of both squares run together, so a move from row 6, column 1 to row 5,
    // column 2 reads 61-52.
    const auto name = [](const Movement& m) {
        return std::to_string(m._fromI) + std::to_string(m._fromJ) + "-" + std::to_string(m._toI) +
               std::to_string(m._toJ);
    };
    // Bottom, Top and Bottom move in turn, so every opening is left with Top to move. The judging
    // search below and RunMatch both rely on that.
    for (const Movement& a : movesOf(start.grid, Side::PlayerBottom)) {
        // Each level works on its own copy, so sibling moves start from the same parent board.
        BoardGrid g1 = start.grid;
        BoardTemplate::ApplyMove(g1, a, Side::PlayerBottom);
        for (const Movement& b : movesOf(g1, Side::PlayerTop)) {
            BoardGrid g2 = g1;
            BoardTemplate::ApplyMove(g2, b, Side::PlayerTop);
            for (const Movement& c : movesOf(g2, Side::PlayerBottom)) {
                BoardGrid g3 = g2;
                BoardTemplate::ApplyMove(g3, c, Side::PlayerBottom);
                // Openings that open a capture chain at once are left out: a chain belongs to one turn.
                if (a.IsKill(g1, Side::PlayerBottom) || c.IsKill(g2, Side::PlayerBottom)) {
                    continue;
                }
                // Duplicates are not removed: two move orders that lead to the same board stay
                // separate entries.
                all.push_back({g3, name(a) + " " + name(b) + " " + name(c)});
            }
        }
    }
    // Holds int and not bool because the jobs write their elements at the same time. A vector of
    // bool packs several elements into one word, and neighbouring writes would then race.
    std::vector<int> keep(all.size(), 0);
    // Judged by a fixed-depth search, so that a change to Master does not change the openings it is
    // measured from.
    Parallel(static_cast<int>(all.size()), [&](int k) {
        // Each job has its own rules copy and its own log, so the threads share nothing they write
        // to except separate elements of keep.
        RuleSettings deep = rules;
        deep.depth = 6;
        NullRulesLog quiet;
        const BoardTemplate::BestMoves best = BoardTemplate::CollectBestMoves(
            Side::PlayerTop, GridTileView(all[static_cast<std::size_t>(k)].first), deep, quiet);
        // The value may lean to either side by up to 5. An opening that leaves Top without a move
        // is dropped.
        keep[static_cast<std::size_t>(k)] = !best.moves.empty() && std::abs(best.value) <= 5 ? 1 : 0;
    });
    // Gathered on one thread in list order, so the outcome does not depend on which job finished
    // first.
    std::vector<std::pair<BoardGrid, std::string>> balanced;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (keep[k] != 0) {
            balanced.push_back(all[k]);
        }
    }
    std::vector<std::pair<BoardGrid, std::string>> chosen;
    // Picks evenly spaced entries: with 200 balanced and 40 wanted the indices are 0, 5, 10 up to
    // 195. With fewer balanced than wanted, entries repeat: 10 balanced and 40 wanted gives each
    // one four times.
    for (int k = 0; k < wanted && !balanced.empty(); ++k) {
        chosen.push_back(
            balanced[static_cast<std::size_t>(k) * balanced.size() / static_cast<std::size_t>(wanted)]);
    }
    std::printf("%zu three-move openings, %zu judged balanced, %zu played\n", all.size(), balanced.size(),
                chosen.size());
    return chosen;
}

int RunMatch(int openings, std::uint64_t budget, bool backwards, bool flying) {
    // The depth of 4 is only a starting value; PlayTurn and BalancedOpenings each set their own on
    // a copy.
    const RuleSettings rules = RulesOf(backwards, flying, 4);
    const auto chosen = BalancedOpenings(rules, openings);
    const int games = static_cast<int>(chosen.size()) * 2;
    // Sized before the threads start, so no element moves while each game writes to its own.
    std::vector<GameEnd> ends(static_cast<std::size_t>(games));
    std::mutex print;
    const auto start = Clock::now();
    Parallel(games, [&](int g) {
        // Games come in pairs on one opening: games 6 and 7 both play opening 3, the even one with
        // Master at the bottom and the odd one with Master at the top.
        const auto& [grid, name] = chosen[static_cast<std::size_t>(g / 2)];
        const bool masterBottom = g % 2 == 0;
        // Top moves first because the opening's three turns end with Bottom. Seeds of neighbouring
        // games lie 7919 apart, more than the 200 turns added to them, so no two games share a
        // turn's starting seed.
        const GameEnd end = PlayGame(grid, Side::PlayerTop, masterBottom ? Player::kMaster : Player::kHard,
                                     masterBottom ? Player::kHard : Player::kMaster, rules,
                                     static_cast<std::uint64_t>(g) * 7919 + 17, budget);
        ends[static_cast<std::size_t>(g)] = end;
        const bool draw = end.result == Result::kDraw;
        // Master won when the winning side is its own: bottom won and Master was bottom, or
        // neither. Draws must be ruled out first, since with Master at the top a draw would also
        // compare false with false and pass for a win.
        const bool masterWon = !draw && (end.result == Result::kBottomWins) == masterBottom;
        // Taken only after the game is over, so games run in parallel and just the printing waits.
        // Lines therefore appear in order of finishing, not of game number.
        const std::lock_guard<std::mutex> lock(print);
        std::printf("%-22s Master %-6s %-5s after %3d turns (%s)\n", name.c_str(),
                    masterBottom ? "bottom" : "top", draw ? "draw" : (masterWon ? "wins" : "LOSES"),
                    end.turns, end.why);
    });
    int wins = 0;
    int draws = 0;
    int losses = 0;
    // Counted after all workers are joined, so the three totals need no lock.
    for (int g = 0; g < games; ++g) {
        const GameEnd& end = ends[static_cast<std::size_t>(g)];
        const bool masterBottom = g % 2 == 0;
        if (end.result == Result::kDraw) {
            ++draws;
        } else if ((end.result == Result::kBottomWins) == masterBottom) {
            ++wins;
        } else {
            ++losses;
        }
    }
    // A draw is worth half a point: 50 wins, 20 draws and 10 losses make 60 points of 80, or
    // 75.0%.
    const double points = wins + 0.5 * draws;
    std::printf(
        "Master against Hard (backward captures %s, flying kings %s): %d wins, %d draws, %d losses, "
        "%.1f%% of the points, in %.0f s\n",
        backwards ? "on" : "off", flying ? "on" : "off", wins, draws, losses, 100.0 * points / games,
        std::chrono::duration<double>(Clock::now() - start).count());
    // The exit status is 1 as soon as Master loses one game; draws do not count against it.
    return losses == 0 ? 0 : 1;
}

// --- Won endings -----------------------------------------------------------------------------------------

struct Material {
    const char* name;
    // The strong side is Bottom and the weak side is Top; Place puts the pieces down that way.
    int strongKings;
    int strongMen;
    int weakKings;
    int weakMen;
};

// The numbers follow the field order strong kings, strong men, weak kings, weak men, so 2K+M v K
// is 2, 1, 1, 0.
constexpr Material kEndings[] = {
    {"2K v K", 2, 0, 1, 0}, {"3K v 2K", 3, 0, 2, 0},  {"K+M v K", 1, 1, 1, 0},
    {"3K v K", 3, 0, 1, 0}, {"2K+M v K", 2, 1, 1, 0}, {"2K v 2M", 2, 0, 0, 2},
};

// A random placement of material, strong side Bottom and to move; none when it came out with a
// capture at once for either side or a man on its crowning row.
std::optional<BoardGrid> Place(const Material& m, std::uint64_t& state, const RuleSettings& rules) {
    MoveDraw draw(state);
    // Moved on before any of the early returns below. A rejected placement would otherwise be
    // drawn again from the same state, and the caller's loop, which retries until it has enough,
    // would not end.
    state = draw.Next();
    BoardGrid grid = BoardTemplate::ClearBoard();
    std::vector<int> free;
    for (int n = 1; n <= 32; ++n) {
        free.push_back(n);
        // Marks the 32 playing squares as empty on the cleared board, while the same loop lists
        // them as available for pieces.
        grid[SquareOf(n).i][SquareOf(n).j] = BoardTemplate::_FREEPOSITION;
    }
    // Draws a square from those still free and takes it off the list, so no piece lands on
    // another. It returns the square so the caller can check a man's row.
    const auto put = [&](std::int32_t value) {
        const std::size_t k = draw.Index(free.size());
        const SquareAt at = SquareOf(free[k]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(k));
        grid[at.i][at.j] = value;
        return at;
    };
    for (int k = 0; k < m.strongKings; ++k) {
        put(BoardTemplate::_PIECEBOTTOMKING);
    }
    for (int k = 0; k < m.strongMen; ++k) {
        // Row 1 is where Bottom's men are crowned, and row 8 below is the same for Top's. The
        // whole placement is given up, not just the one piece.
        if (put(BoardTemplate::_PIECEBOTTOM).i == 1) {
            return std::nullopt;
        }
    }
    for (int k = 0; k < m.weakKings; ++k) {
        put(BoardTemplate::_PIECETOPKING);
    }
    for (int k = 0; k < m.weakMen; ++k) {
        if (put(BoardTemplate::_PIECETOP).i == 8) {
            return std::nullopt;
        }
    }
    // HasCapture works on the packed form, so the finished grid is converted once and asked for
    // both sides.
    const PackedBoard board = PackedBoard::FromGrid(grid);
    if (HasCapture(board, Side::PlayerBottom, rules) || HasCapture(board, Side::PlayerTop, rules)) {
        return std::nullopt;
    }
    return grid;
}

int RunEndings(int perKind, std::uint64_t budget) {
    int played = 0;
    int won = 0;
    for (int r = 0; r < 4; ++r) {
        // The two low bits of r run through the four settings: 0 has both switches on, 1 only
        // flying kings, 2 only backward captures, 3 neither.
        const bool backwards = (r & 1) == 0;
        const bool flying = (r & 2) == 0;
        const RuleSettings rules = RulesOf(backwards, flying, RuleSettings::kMasterLevel);
        for (const Material& m : kEndings) {
            // Candidates, proven won by a long search that knows the quiet-turn rule: a forced win
            // it sees within 80 quiet turns.
            std::vector<BoardGrid> candidates;
            // A fixed seed for each setting and ending, so every run draws the same candidates.
            // For r = 2 and the third ending it is 12345 + 2000 + 200000 = 214345. The index comes
            // from the address of m, which is why the loop must take m by reference.
            std::uint64_t state = 12345 + static_cast<std::uint64_t>(r) * 1000 +
                                  static_cast<std::uint64_t>(&m - kEndings) * 100000;
            // Draws four candidates for each ending wanted, 32 for the default of 8, because not
            // every placement can be proven won.
            while (candidates.size() < static_cast<std::size_t>(perKind) * 4) {
                if (const auto grid = Place(m, state, rules)) {
                    candidates.push_back(*grid);
                }
            }
            std::vector<int> proven(candidates.size(), 0);
            Parallel(static_cast<int>(candidates.size()), [&](int k) {
                // The proof has limits of its own instead of budget, so --nodes changes how the
                // endings are played and not how they are proven.
                MasterLimits proof;
                proof.nodes = 5'000'000;
                proof.seconds = 30;
                const MasterAnswer answer =
                    MasterMove(Side::PlayerBottom, candidates[static_cast<std::size_t>(k)], rules,
                               std::nullopt, {}, nullptr, proof);
                // Bottom is both the strong side and the side to move, so a value at or above the
                // floor is a win for the strong side.
                proven[static_cast<std::size_t>(k)] = answer.value >= kMasterWinFloor ? 1 : 0;
            });
            std::vector<BoardGrid> set;
            // Keeps the first proven candidates in drawing order and stops at perKind. Fewer may
            // be found, and the totals count only those played.
            for (std::size_t k = 0; k < candidates.size() && set.size() < static_cast<std::size_t>(perKind);
                 ++k) {
                if (proven[k] != 0) {
                    set.push_back(candidates[k]);
                }
            }
            std::vector<GameEnd> ends(set.size());
            Parallel(static_cast<int>(set.size()), [&](int k) {
                // Master plays both sides, so the defence is as strong as the attack. The seed of
                // 1 does not matter here, as only Hard draws from it.
                ends[static_cast<std::size_t>(k)] =
                    PlayGame(set[static_cast<std::size_t>(k)], Side::PlayerBottom, Player::kMaster,
                             Player::kMaster, rules, 1, budget);
            });
            int wins = 0;
            int longest = 0;
            for (std::size_t k = 0; k < set.size(); ++k) {
                // Anything but a win for Bottom is a failure, and its starting FEN is printed so
                // that it can be replayed with --play. The longest count covers won games only.
                if (ends[k].result == Result::kBottomWins) {
                    ++wins;
                    longest = std::max(longest, ends[k].turns);
                } else {
                    std::printf("  not won: %s (%s after %d turns)\n",
                                FormatFen(set[k], Side::PlayerBottom).c_str(), ends[k].why, ends[k].turns);
                }
            }
            std::printf(
                "backward %-3s flying %-3s %-9s %2d of %2d proven won (of %zu tried), %2d won, longest %d "
                "turns\n",
                backwards ? "yes" : "no", flying ? "yes" : "no", m.name, static_cast<int>(set.size()),
                perKind, candidates.size(), wins, longest);
            // A row can take minutes, so it is pushed out at once even when the output goes to a
            // file or a pipe.
            std::fflush(stdout);
            played += static_cast<int>(set.size());
            won += wins;
        }
    }
    std::printf("won endings: %d of %d won within the draw rules\n", won, played);
    return won == played ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "--times";
    int games = 40;
    int perKind = 8;
    std::uint64_t budget = 0;
    bool backwards = true;
    bool flying = true;
    // Options are read as name and value pairs after the mode. Unknown names are passed over with
    // their value, and a last name without a value is ignored. A value that is not a number reads
    // as 0, which for --nodes means the default budget.
    for (int k = 2; k + 1 < argc; k += 2) {
        const std::string option = argv[k];
        const long value = std::strtol(argv[k + 1], nullptr, 10);
        if (option == "--games") {
            games = static_cast<int>(value);
        } else if (option == "--per-kind") {
            perKind = static_cast<int>(value);
        } else if (option == "--nodes") {
            budget = static_cast<std::uint64_t>(value);
        } else if (option == "--backward") {
            backwards = value != 0;
        } else if (option == "--flying") {
            flying = value != 0;
        }
    }
    if (mode == "--times") {
        return RunTimes(budget);
    }
    if (mode == "--match") {
        return RunMatch(games, budget, backwards, flying);
    }
    // Without a FEN this falls through to the usage text.
    if (mode == "--play" && argc > 2) {
        // One ending played out, turn by turn: --play FEN [--backward 0|1] [--flying 0|1].
        std::string error;
        const std::optional<Position> position = ParseFen(argv[2], error);
        if (!position) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // The FEN sits at index 2, so the loop above paired it with the first flag's name and
        // matched none of the flags. They are read again here from index 3.
        for (int k = 3; k + 1 < argc; k += 2) {
            const long value = std::strtol(argv[k + 1], nullptr, 10);
            if (std::strcmp(argv[k], "--backward") == 0) {
                backwards = value != 0;
            } else if (std::strcmp(argv[k], "--flying") == 0) {
                flying = value != 0;
            }
        }
        // Master plays both sides, and the final true prints the position and quiet-turn count
        // after each turn.
        const GameEnd end = PlayGame(position->grid, position->toMove, Player::kMaster, Player::kMaster,
                                     RulesOf(backwards, flying, RuleSettings::kMasterLevel), 1, budget, true);
        std::printf(
            "%s after %d turns (%s)\n",
            end.result == Result::kDraw ? "draw" : (end.result == Result::kBottomWins ? "W wins" : "B wins"),
            end.turns, end.why);
        return 0;
    }
    if (mode == "--endings") {
        return RunEndings(perKind, budget);
    }
    std::fprintf(stderr,
                 "usage: checkers-master-bench --times|--match|--endings [--games N] [--per-kind N] "
                 "[--nodes N] [--backward 0|1] [--flying 0|1]\n");
    // Status 2 marks a wrong call, apart from the 1 that --match and --endings return for a lost
    // game or an ending not won.
    return 2;
}
