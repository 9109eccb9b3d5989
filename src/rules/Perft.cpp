#include "rules/Perft.h"

#include "rules/Search.h"

namespace checkers {

std::uint64_t Perft(Side side, const BoardGrid& grid, std::int32_t depth, const RuleSettings& rules) {
    Searcher searcher(rules);
    return searcher.Perft(side, grid, depth);
}

}  // namespace checkers
