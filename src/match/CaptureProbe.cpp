#include "match/CaptureProbe.h"

#include <algorithm>

#include "rules/Generate.h"

namespace checkers {

bool CaptureProbe::Empty(std::int32_t i, std::int32_t j) const {
    return generate::InArea(i, j) && grid_[i][j] == 0;
}

// A free square takes the mark; one marked already counts as reached.
bool CaptureProbe::TryMark(std::int32_t i, std::int32_t j, Mark mark) {
    if (!Empty(i, j))
        return false;
    if (marks_[i][j] == kNone) {
        marks_[i][j] = mark;
        return true;
    }
    return true;
}

// The jump over the square at the offset from (i, j) to the one behind it.
bool CaptureProbe::TryCapture(std::int32_t i, std::int32_t j, std::int32_t di, std::int32_t dj,
                              Answer& answer) {
    const std::int32_t ji = i + di;
    const std::int32_t jj = j + dj;
    const std::int32_t li = ji + (di >= 1 ? 1 : -1);
    const std::int32_t lj = jj + (dj >= 1 ? 1 : -1);
    if (!generate::InArea(ji, jj) || !generate::InArea(li, lj))
        return false;
    if (generate::IsOpponent(grid_[ji][jj], side_) && Empty(li, lj) && marks_[li][lj] == kNone) {
        marks_[li][lj] = kCapture;
        return true;
    }
    if (marks_[li][lj] == kCapture) {
        answer.markedBefore.push_back({li, lj});
        return true;
    }
    return false;
}

// A flying king's diagonal, `count` squares to the edge: its slides up to a capture, then the
// landings behind it.
bool CaptureProbe::Ray(std::int32_t count, std::int32_t i, std::int32_t j, std::int32_t fi, std::int32_t fj,
                       Answer& answer) {
    bool captured = false;
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t di = k * fi;
        const std::int32_t dj = k * fj;
        if (!captured) {
            if (TryMark(i + di, j + dj, kStep))
                continue;
            if (!TryCapture(i, j, di, dj, answer))
                return false;
            captured = true;
        } else if (!TryMark(i + di, j + dj, kCapture)) {
            return true;
        }
    }
    return captured;
}

CaptureProbe::Answer CaptureProbe::Ask(Square at) {
    Answer answer;
    const std::int32_t i = at.i;
    const std::int32_t j = at.j;
    const bool king = grid_[i][j] > 2;
    if (king && rules_.FlyingKings()) {
        // Every diagonal is walked, so all of the king's slides and landings get marked.
        const bool a = Ray(std::min(i - 1, j - 1), i, j, -1, -1, answer);
        const bool b = Ray(std::min(i - 1, 8 - j), i, j, -1, 1, answer);
        const bool c = Ray(std::min(8 - i, 8 - j), i, j, 1, 1, answer);
        const bool d = Ray(std::min(8 - i, j - 1), i, j, 1, -1, answer);
        answer.capture = a || b || c || d;
        return answer;
    }
    const std::int32_t f = generate::Forward(side_);
    const std::int32_t jumps[4][2] = {{f, -1}, {f, 1}, {-f, -1}, {-f, 1}};
    const int directions = king || rules_.KillBackwards() ? 4 : 2;
    for (int n = 0; n < directions; ++n) {
        if (TryCapture(i, j, jumps[n][0], jumps[n][1], answer))
            answer.capture = true;
    }
    return answer;
}

}  // namespace checkers
