#pragma once

// The one seam through which the computer's turn gets its move. After its pause the routine hands a
// request over, polls Ready() once a step and takes the move. Both choosers read the squares into a
// grid once, in Begin, and search that grid. The synchronous chooser searches inside Take, within the
// routine's step, so scripts and tests repeat exactly; the threaded one searches on a worker while the
// engine goes on stepping and drawing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "rules/BoardTemplate.h"
#include "rules/MatchHistory.h"
#include "rules/Movement.h"
#include "rules/RulesLog.h"
#include "rules/SearchStop.h"
#include "rules/TileGridView.h"
#include "rules/Types.h"

namespace checkers {

struct MoveRequest {
    Side side = Side::PlayerBottom;
    RuleSettings rules;
    // Set while the side is in the middle of a capture chain with the piece on that square.
    std::optional<Square> chainFrom;
    // The match so far, so the search sees the draws ahead; a copy, since a worker reads it.
    std::shared_ptr<const MatchHistory> match;
};

// The move, with the grid it was chosen on while the squares still read as that grid, so the turn
// need not read them again. No grid when reading the squares wrote a diagnostic line: the turn reads
// them again then, and so writes that line again where it always has.
struct ChosenMove {
    Movement move;
    std::optional<BoardGrid> position;
};

// The search a chooser runs: StoppableBestMove, or a stand-in of the same shape. It ends soon after
// stop is raised, with an answer that is thrown away.
using MoveSearch = std::function<Movement(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                          std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                                          const SearchStop& stop, const MatchHistory* match)>;

class MoveChooser {
  public:
    virtual ~MoveChooser() = default;

    // A new request; an unanswered earlier one is dropped.
    virtual void Begin(const MoveRequest& request) = 0;
    // Forgets the request: a search under way is stopped and its answer thrown away.
    virtual void Drop() = 0;
    // Main thread: whether Take would answer without waiting.
    virtual bool Ready() const = 0;
    // Main thread: the chosen move; the diagnostic lines of its search go to `log` now, in their order.
    virtual ChosenMove Take(RulesLog& log) = 0;
};

// What a chooser is made with: the match's view of the tile grid (it outlives the chooser), the seed
// source (called on the main thread) and the search.
struct ChooserParts {
    const TileGridView& tiles;
    std::function<std::uint64_t()> seed;
    MoveSearch search;
};

// Searches in Take, with a seed drawn then, on the grid read in Begin; on the live squares instead when
// that reading wrote a line, so the search writes its lines as it reads them.
std::unique_ptr<MoveChooser> MakeSynchronousChooser(ChooserParts parts);
// Copies the tile grid and draws the seed in Begin, searches the copy on a worker thread and keeps its
// diagnostic lines until Take. Destroying it, or a new Begin, stops a search still under way, waits
// the moment it takes to end, and throws its answer away.
std::unique_ptr<MoveChooser> MakeThreadedChooser(ChooserParts parts);

}  // namespace checkers
