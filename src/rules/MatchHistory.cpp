/*
 * Keeps a match as a growing list of positions, each with the length of the quiet run that led to
 * it, and answers draw questions from that list. Recording a turn compares it with the last entry
 * to extend or zero the run, and the run then bounds how far back a repetition is looked for. The
 * list holds at least its starting entry, which recording and the current position rely on.
 */
#include "rules/MatchHistory.h"

#include <algorithm>

namespace checkers {

bool QuietTurn(const PackedBoard& before, const PackedBoard& after) {
    using squares::Count;
    for (int side = 0; side < 2; ++side) {
        // Crowning changes the set of men, so it is not quiet; the piece counts catch a king
        // taking a king, which leaves both sets of men alone.
        if ((before.pieces[side] & ~before.kings) != (after.pieces[side] & ~after.kings) ||
            Count(before.pieces[side]) != Count(after.pieces[side])) {
            return false;
        }
    }
    return true;
}

MatchHistory::MatchHistory(const BoardGrid& grid, Side toMove) {
    Reset(grid, toMove);
}

void MatchHistory::Reset(const BoardGrid& grid, Side toMove) {
    entries_.clear();
    entries_.push_back({{PackedBoard::FromGrid(grid), toMove}, {}, 0});
}

void MatchHistory::Record(const BoardGrid& grid, Side toMove, TurnMove move) {
    Entry entry{{PackedBoard::FromGrid(grid), toMove}, std::move(move), 0};
    // last refers into entries_, so it is read before push_back, which may reallocate.
    const Entry& last = entries_.back();
    entry.quietTurns = QuietTurn(last.position.board, entry.position.board) ? last.quietTurns + 1 : 0;
    entries_.push_back(std::move(entry));
}

bool MatchHistory::TakeBack() {
    if (entries_.size() < 2) {
        return false;
    }
    entries_.pop_back();
    return true;
}

BoardGrid MatchHistory::GridAt(std::size_t n) const {
    return entries_[n].position.board.ToGrid();
}

int MatchHistory::Repetitions() const {
    const std::span<const Entry> since = Reversible();
    const SeenPosition& now = Current().position;
    return static_cast<int>(
        std::count_if(since.begin(), since.end(), [&](const Entry& e) { return e.position == now; }));
}

MatchHistory::Draw MatchHistory::DrawReached() const {
    if (Repetitions() >= kRepetitionsForDraw) {
        return Draw::Repetition;
    }
    if (Current().quietTurns >= kQuietTurnsForDraw) {
        return Draw::QuietTurns;
    }
    return Draw::None;
}

std::span<const MatchHistory::Entry> MatchHistory::Reversible() const {
    // A run of 3 gives the last 4 entries, the run's starting position included. Each entry adds
    // at most one to a count that starts at 0, so the subtraction cannot wrap.
    const std::size_t count = static_cast<std::size_t>(Current().quietTurns) + 1;
    return std::span<const Entry>(entries_).subspan(entries_.size() - count);
}

}  // namespace checkers
