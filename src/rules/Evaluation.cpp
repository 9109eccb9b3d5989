#include "rules/BoardTemplate.h"
#include "rules/Internals.h"

namespace checkers {

std::int32_t BoardTemplate::BoardScore(const BoardGrid& grid, Side side, const RuleSettings& rules) {
    std::int32_t score = 0;
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            score += SquareScore(grid, i, j, side, rules);
        }
    }
    return score;
}

bool BoardTemplate::CanBeKilled(const BoardGrid& grid, std::int32_t i, std::int32_t j, Side /*side*/,
                                const RuleSettings& rules) {
    return InDanger(grid, i, j, rules);
}

}  // namespace checkers
