#pragma once

#include <cstdint>
#include <optional>

#include "rules/BoardTemplate.h"
#include "rules/RulesLog.h"
#include "rules/TileGridView.h"
#include "rules/Types.h"

namespace checkers {

// The computer's search in its plain first form: full width, every node generating its moves
// with EvalMoves (and so logging every flying king it meets), a fresh grid copy per move, no
// pruning. Far too slow to ship; kept as the yardstick the fast search is checked and timed
// against.
class ReferenceSearch {
  public:
    // chainFrom: side is in the middle of a capture chain with the piece on that square, whose
    // captures are then the only moves.
    static std::int32_t NegaMax(Side side, const BoardGrid& grid, std::int32_t depth,
                                const RuleSettings& rules, RulesLog& log,
                                std::optional<Square> chainFrom = std::nullopt);
    static BoardTemplate::BestMoves CollectBestMoves(Side side, const TileGridView& tiles,
                                                     const RuleSettings& rules, RulesLog& log,
                                                     std::optional<Square> chainFrom = std::nullopt);
};

}  // namespace checkers
