/*
 * Keeps a match as a list of entries, one for each position reached, and tells when it is drawn.
 * Each new entry is compared with the one before it to carry on two running counts, of quiet turns
 * and of turns that keep the balance of pieces. Draws are then judged from the last entry and the
 * run of quiet turns behind it. The list holds at least the starting position from construction
 * on, so the last entry can be read without a check.
 */
#include "rules/MatchHistory.h"

#include <algorithm>

namespace checkers {

bool QuietTurn(const PackedBoard& before, const PackedBoard& after) {
    using squares::Count;
    for (int side = 0; side < 2; ++side) {
        // A man's step, crowning or capture changes the set of men; a captured king shows only in
        // the count of pieces.
        if ((before.pieces[side] & ~before.kings) != (after.pieces[side] & ~after.kings) ||
            Count(before.pieces[side]) != Count(after.pieces[side])) {
            return false;
        }
    }
    return true;
}

namespace {

// Whether the pieces and kings of each side are as many after as before: no capture, no crowning.
bool SameBalance(const PackedBoard& before, const PackedBoard& after) {
    using squares::Count;
    for (int side = 0; side < 2; ++side) {
        if (Count(before.pieces[side]) != Count(after.pieces[side]) ||
            Count(before.pieces[side] & before.kings) != Count(after.pieces[side] & after.kings)) {
            return false;
        }
    }
    return true;
}

// The endings that draw when not won in time under the counts of Russian and Brazilian draughts.
bool EndingRunsOut(const PackedBoard& board, int steadyTurns) {
    using squares::Count;
    const int pieces[2] = {Count(board.pieces[0]), Count(board.pieces[1])};
    const int kings[2] = {Count(board.pieces[0] & board.kings), Count(board.pieces[1] & board.kings)};
    for (int strong = 0; strong < 2; ++strong) {
        const int lone = 1 - strong;
        // The strong side may have men beside its three kings.
        if (pieces[lone] == 1 && kings[lone] == 1 && kings[strong] >= 3 && steadyTurns >= 30) {
            return true;
        }
    }
    if (kings[0] == 0 || kings[1] == 0) {
        return false;
    }
    const int all = pieces[0] + pieces[1];
    // Two or three pieces, or eight and more, never run out here.
    return ((all == 4 || all == 5) && steadyTurns >= 60) || ((all == 6 || all == 7) && steadyTurns >= 120);
}

}  // namespace

MatchHistory::MatchHistory(const BoardGrid& grid, Side toMove, Variant variant) : variant_(variant) {
    Reset(grid, toMove);
}

void MatchHistory::Reset(const BoardGrid& grid, Side toMove) {
    entries_.clear();
    entries_.push_back({{PackedBoard::FromGrid(grid), toMove}, {}, 0});
}

void MatchHistory::Record(const BoardGrid& grid, Side toMove, TurnMove move) {
    Entry entry{{PackedBoard::FromGrid(grid), toMove}, std::move(move), 0};
    const Entry& last = entries_.back();
    entry.quietTurns = QuietTurn(last.position.board, entry.position.board) ? last.quietTurns + 1 : 0;
    entry.steadyTurns = SameBalance(last.position.board, entry.position.board) ? last.steadyTurns + 1 : 0;
    // Added last, since growing the list may invalidate the reference to the entry before.
    entries_.push_back(std::move(entry));
}

bool MatchHistory::TakeBack() {
    if (entries_.size() < 2) {
        return false;
    }
    // The counts are stored in each entry, so those of the turn before stand again at once.
    entries_.pop_back();
    return true;
}

BoardGrid MatchHistory::GridAt(std::size_t n) const {
    return entries_[n].position.board.ToGrid();
}

int MatchHistory::Repetitions() const {
    const std::span<const Entry> since = Reversible();
    const SeenPosition& now = Current().position;
    // The current position counts itself, so the result is at least 1.
    return static_cast<int>(
        std::count_if(since.begin(), since.end(), [&](const Entry& e) { return e.position == now; }));
}

MatchHistory::Draw MatchHistory::DrawReached() const {
    if (Repetitions() >= kRepetitionsForDraw) {
        return Draw::Repetition;
    }
    if (Current().quietTurns >= QuietTurnsForDraw(variant_)) {
        return Draw::QuietTurns;
    }
    if ((variant_ == Variant::Russian || variant_ == Variant::Brazilian) &&
        EndingRunsOut(Current().position.board, Current().steadyTurns)) {
        return Draw::Ending;
    }
    return Draw::None;
}

std::span<const MatchHistory::Entry> MatchHistory::Reversible() const {
    // With 10 entries and 3 quiet turns this gives the last 4, starting with the position the last
    // turn that was not quiet led to. The count grows by at most one an entry from 0, so it never
    // reaches past the start.
    const std::size_t count = static_cast<std::size_t>(Current().quietTurns) + 1;
    return std::span<const Entry>(entries_).subspan(entries_.size() - count);
}

}  // namespace checkers
