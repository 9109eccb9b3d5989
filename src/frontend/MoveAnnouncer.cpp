/*
 * Puts into words what has changed in a match since the previous call. Next remembers which match
 * it saw, how many turns it had and whether the result was said; Said words each later turn by
 * comparing the grids before and after it. The first call for a match only records its state.
 */
#include "frontend/MoveAnnouncer.h"

#include "rules/Notation.h"
#include "texts/ReaderTexts.h"

namespace checkers {
namespace {

int Pieces(const BoardGrid& grid) {
    int n = 0;
    for (const auto& row : grid)
        for (const std::int32_t v : row)
            n += v >= 1 ? 1 : 0;
    return n;
}

// Needs n of at least 1, as it reads the grid of turn n - 1; a path of fewer than two squares
// gives an empty string, which Next skips.
std::string Said(const MatchHistory& history, std::size_t n, const ReaderTexts& said) {
    const MatchHistory::Entry& entry = history.At(n);
    const std::vector<Square>& path = entry.move.path;
    if (path.size() < 2)
        return {};
    const BoardGrid before = history.GridAt(n - 1);
    const BoardGrid after = history.GridAt(n);
    Turn turn;
    for (const Square& s : path)
        turn.squares.push_back(SquareNumber(s.i, s.j));
    // A capture shows as a lower piece count, for example 24 before and 23 after.
    turn.capture = Pieces(after) < Pieces(before);
    const Square& from = path.front();
    const Square& to = path.back();
    // The side that moved is the one whose piece left the first square.
    const bool white = before[from.i][from.j] % 2 == 1;
    std::string words = (white ? said.white : said.black) + ' ';
    if (turn.capture)
        words += said.takes + ' ';
    words += TurnText(turn);
    // Values up to 2 are men and higher ones kings, so a king that moves is not announced as
    // crowned again.
    if (before[from.i][from.j] <= 2 && after[to.i][to.j] > 2)
        words += ". " + said.crowned;
    return words;
}

}  // namespace

std::optional<std::string> MoveAnnouncer::Next(const Match* match, Language language) {
    if (match != match_) {
        // A new match (or none): what it holds already is not news.
        match_ = match;
        turns_ = match ? match->History().Turns() : 0;
        resultSaid_ = match && match->Over();
        return std::nullopt;
    }
    if (match == nullptr)
        return std::nullopt;
    const MatchHistory& history = match->History();
    const ReaderTexts& said = ReaderTextsIn(language);
    std::string words;
    // Lets the result be said again if the match ends a second time.
    if (history.Turns() < turns_)
        resultSaid_ = false;  // taken back: nothing to say
    for (std::size_t n = turns_ + 1; n <= history.Turns(); ++n) {
        const std::string move = Said(history, n, said);
        if (!move.empty())
            words += (words.empty() ? "" : ". ") + move;
    }
    // Also lowers the count after a move was taken back, so the move made in its place is
    // announced.
    turns_ = history.Turns();
    // Said once, after the move that ended the match, in the same string.
    if (match->Over() && !resultSaid_) {
        resultSaid_ = true;
        const MatchResult result = match->Result();
        words +=
            std::string(words.empty() ? "" : ". ") + (result == MatchResult::Drawn       ? said.draw
                                                      : result == MatchResult::BottomWon ? said.whiteWins
                                                                                         : said.blackWins);
    }
    if (words.empty())
        return std::nullopt;
    return words;
}

}  // namespace checkers
