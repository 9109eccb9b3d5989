/*
 * Turns a search job and its answer into plain text and back, and runs a decoded job through the
 * rules engine's search. A job passes through EncodeSearchJob, DecodeSearchJob, RunSearchJob,
 * EncodeSearchAnswer and DecodeSearchAnswer, in that order. Each decoder reads fields in the order
 * its encoder writes them, so the two must change together. A decoder returns nothing at the first
 * field that does not fit.
 */
#include "frontend/SearchMessage.h"

#include <charconv>
#include <sstream>

#include "rules/Search.h"
#include "rules/SearchStop.h"
#include "rules/TileGridView.h"

namespace checkers {
namespace {

// Each value is preceded by a space, so the numbers can follow a keyword directly, as in "grid 0
// 0"; the caller adds the line end.
void PutGrid(std::ostringstream& out, const BoardGrid& grid) {
    for (const auto& row : grid)
        for (const std::int32_t v : row)
            out << ' ' << v;
}

// The grid's own size decides how many numbers are read. On failure the cells before the bad one
// are already overwritten, so callers drop the grid.
bool GetGrid(std::istringstream& in, BoardGrid& grid) {
    for (auto& row : grid)
        for (std::int32_t& v : row)
            if (!(in >> v))
                return false;
    return true;
}

// from_chars stops at the first character that cannot continue the number, so the end check is
// what refuses "3x"; an empty word or an overflow fails through the error.
bool Number(const std::string& word, std::int32_t& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc{} && end == word.data() + word.size();
}

bool GetSide(std::istringstream& in, Side& side) {
    int v = -1;
    if (!(in >> v) || (v != 0 && v != 1))
        return false;
    side = static_cast<Side>(v);
    return true;
}

// A collector of the search's lines.
class KeptLines final : public RulesLog {
  public:
    explicit KeptLines(std::vector<std::pair<Level, std::string>>& lines) : lines_(lines) {}

  private:
    void DoWrite(Level level, std::string_view text) override {
        lines_.emplace_back(level, std::string(text));
    }
    std::vector<std::pair<Level, std::string>>& lines_;
};

}  // namespace

std::string EncodeSearchJob(const SearchJob& job) {
    std::ostringstream out;
    out << "job " << static_cast<int>(job.side) << ' ' << static_cast<int>(job.rules._CanKillBackwards) << ' '
        << static_cast<int>(job.rules._CanKingMoveMultipleTiles) << ' ' << job.rules.depth << ' ';
    // Two words are written either way, so the decoder can read both before it knows whether there
    // is a chain: "3 4" for a square, "- -" for none.
    if (job.chainFrom)
        out << job.chainFrom->i << ' ' << job.chainFrom->j;
    else
        out << "- -";
    out << ' ' << job.seed << "\ngrid";
    PutGrid(out, job.position);
    // Entry 0 is the position the match began from, so a match of 3 turns has 4 entries. Without a
    // match the count is 0, and the decoder leaves `match` empty.
    const std::size_t entries = job.match ? job.match->Turns() + 1 : 0;
    out << "\nentries " << entries << '\n';
    for (std::size_t n = 0; n < entries; ++n) {
        const MatchHistory::Entry& entry = job.match->At(n);
        out << "entry " << static_cast<int>(entry.position.toMove) << ' ' << entry.move.path.size();
        for (const Square& s : entry.move.path)
            out << ' ' << s.i << ' ' << s.j;
        PutGrid(out, job.match->GridAt(n));
        out << '\n';
    }
    return out.str();
}

std::optional<SearchJob> DecodeSearchJob(std::string_view text) {
    std::istringstream in{std::string(text)};
    SearchJob job;
    std::string word;
    int backward = 0;
    int flying = 0;
    if (!(in >> word) || word != "job" || !GetSide(in, job.side) ||
        !(in >> backward >> flying >> job.rules.depth))
        return std::nullopt;
    if ((backward != 0 && backward != 1) || (flying != 0 && flying != 1))
        return std::nullopt;
    job.rules._CanKillBackwards = static_cast<RuleSettings::Switch>(backward);
    job.rules._CanKingMoveMultipleTiles = static_cast<RuleSettings::Switch>(flying);
    // Read as words, because "-" would fail as a number and stop the stream from reading anything
    // further.
    std::string chainI;
    std::string chainJ;
    if (!(in >> chainI >> chainJ))
        return std::nullopt;
    if (chainI != "-") {
        Square from;
        if (!Number(chainI, from.i) || !Number(chainJ, from.j))
            return std::nullopt;
        job.chainFrom = from;
    }
    std::size_t entries = 0;
    if (!(in >> job.seed >> word) || word != "grid" || !GetGrid(in, job.position) ||
        !(in >> word >> entries) || word != "entries")
        return std::nullopt;
    for (std::size_t n = 0; n < entries; ++n) {
        Side side{};
        std::size_t steps = 0;
        if (!(in >> word) || word != "entry" || !GetSide(in, side) || !(in >> steps) || steps > 64)
            return std::nullopt;
        TurnMove move;
        for (std::size_t k = 0; k < steps; ++k) {
            Square s;
            if (!(in >> s.i >> s.j))
                return std::nullopt;
            move.path.push_back(s);
        }
        BoardGrid grid{};
        if (!GetGrid(in, grid))
            return std::nullopt;
        // The first entry creates the history from its grid and side, and its move is dropped
        // because no turn led to it. Later entries are recorded on top, so they must come in the
        // match's order.
        if (n == 0)
            job.match.emplace(grid, side);
        else
            job.match->Record(grid, side, std::move(move));
    }
    return job;
}

std::string EncodeSearchAnswer(const SearchAnswer& answer) {
    std::ostringstream out;
    const Movement& m = answer.move;
    out << "move " << m._fromI << ' ' << m._fromJ << ' ' << m._toI << ' ' << m._toJ << ' ' << int{m._isKing}
        << ' ' << int{m._canContinueKill} << '\n';
    if (!answer.route.empty()) {
        out << "route";
        for (const Square& s : answer.route)
            out << ' ' << s.i << ' ' << s.j;
        out << '\n';
    }
    for (const auto& [level, text] : answer.lines) {
        std::string line = text;
        // The decoder splits these texts by lines, so a line end inside one would begin a new,
        // malformed line; it becomes a space.
        for (char& c : line)
            if (c == '\n')
                c = ' ';
        out << (level == RulesLog::Level::Error ? "E " : "W ") << line << '\n';
    }
    return out.str();
}

std::optional<SearchAnswer> DecodeSearchAnswer(std::string_view text) {
    std::istringstream in{std::string(text)};
    SearchAnswer answer;
    std::string word;
    int king = 0;
    int more = 0;
    Movement& m = answer.move;
    if (!(in >> word) || word != "move" || !(in >> m._fromI >> m._fromJ >> m._toI >> m._toJ >> king >> more))
        return std::nullopt;
    m._isKing = king != 0;
    m._canContinueKill = more != 0;
    std::string line;
    // The numbers leave their line end unread; this takes it, so the peek sees the next line's
    // first character. An 'r' there means a route, since log lines begin with E or W.
    std::getline(in, line);
    if (in.peek() == 'r') {
        std::getline(in, line);
        std::istringstream squares(line);
        if (!(squares >> word) || word != "route")
            return std::nullopt;
        std::vector<std::int32_t> numbers;
        for (std::int32_t n = 0; squares >> n;)
            numbers.push_back(n);
        // The loop stops at a word that is no number as well as at the end, and eof tells the two
        // apart. An odd count would leave a square without its second number.
        if (!squares.eof() || numbers.empty() || numbers.size() % 2 != 0)
            return std::nullopt;
        for (std::size_t k = 0; k < numbers.size(); k += 2) {
            if (numbers[k] < 1 || numbers[k] > 8 || numbers[k + 1] < 1 || numbers[k + 1] > 8)
                return std::nullopt;
            answer.route.push_back({numbers[k], numbers[k + 1]});
        }
    }
    while (std::getline(in, line)) {
        // The letter and the space are required, but the text may be empty: "W " gives a warning
        // with no words.
        if (line.size() < 2 || (line[0] != 'E' && line[0] != 'W') || line[1] != ' ')
            return std::nullopt;
        answer.lines.emplace_back(line[0] == 'E' ? RulesLog::Level::Error : RulesLog::Level::Warning,
                                  line.substr(2));
    }
    return answer;
}

SearchAnswer RunSearchJob(const SearchJob& job) {
    SearchAnswer answer;
    KeptLines lines(answer.lines);
    const GridTileView view(job.position);
    // Nothing here raises this flag, so the search is not cut short through it.
    const SearchStop never{false};
    ChosenMove chosen = StoppableBestChoice(job.side, view, job.rules, job.seed, lines, job.chainFrom, &never,
                                            job.match ? &*job.match : nullptr);
    answer.move = chosen.move;
    answer.route = std::move(chosen.route);
    return answer;
}

}  // namespace checkers
